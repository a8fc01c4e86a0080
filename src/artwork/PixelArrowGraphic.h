#pragma once

#include <array>

#include "artwork/ShapeGraphic.h"

namespace qm {

// A 26 × 26 pixel-art arrow: white cells inside the outline, a one-cell black border and two
// sparkles, scaled to the element.
class PixelArrowGraphic : public ShapeGraphic {
public:
    static constexpr int GridSize = 26;
    // In grid cells, x to the right and y downwards from the top-left corner.
    static const std::array<Vector2, 8> Outline;

    // Even-odd test of a grid point against the outline.
    static bool Inside(Vector2 point);

protected:
    void FillMesh(UIMesh& mesh) override;

private:
    void DrawCell(UIMesh& mesh, int x, int y, const Color& colour) const;
    void DrawSparkles(UIMesh& mesh) const;
};

}  // namespace qm
