#pragma once

#include <array>
#include <optional>

#include "platform/Vector2.h"
#include "platform/ui/MeshGraphic.h"

namespace qm {

// A smooth dark vignette over the whole play area: clear inside a central ellipse, darkening
// with a smoothstep towards the corners. Drawn as a fine vertex grid so no texture is needed.
// Text laid on the picture near an edge can ask for its ground to stay clear: the darkening
// then fades out over a short margin around that quadrilateral.
class GameplayVignetteGraphic : public MeshGraphic {
public:
    static constexpr int Rows = 37;
    static constexpr int Columns = 65;
    static constexpr float MaxAlpha = 0.86f;
    // How far from a kept-clear area the darkening is whole again, of the rectangle's height.
    static constexpr float ClearFade = 0.06f;

    // The alpha at normalized grid coordinates u, v in 0..1.
    static float AlphaAt(float u, float v);

    // A convex quadrilateral in local units, corners in order, left undarkened.
    void KeepClear(const std::array<Vector2, 4>& corners);

protected:
    void FillMesh(UIMesh& mesh) override;

private:
    // 0 inside the kept-clear area, rising to 1 at ClearFade from it; 1 without one.
    float Kept(Vector2 point, float fade) const;

    std::optional<std::array<Vector2, 4>> clear_;
};

}  // namespace qm
