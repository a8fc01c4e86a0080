#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/ui/MeshGraphic.h"

namespace qm {

// Base of the vector illustrations. Shapes are given in coordinates normalized to the graphic's
// own rectangle (origin bottom-left, y up), so every picture scales with its element. The
// operations append to the mesh; the mesh arrives empty at each FillMesh.
class ShapeGraphic : public MeshGraphic {
public:
    // "#RRGGBB" as an opaque colour; anything else is (0, 0, 0, 0).
    static Color C(std::string_view hex);

    // The normalized point in the element's local units.
    Vector2 Point(float x, float y) const;
    Vector2 Point(Vector2 normalized) const { return Point(normalized.x, normalized.y); }

    // A triangle fan from the first point; correct for convex outlines listed in order.
    void Polygon(UIMesh& mesh, const Color& tint, std::span<const Vector2> points) const;
    void Polygon(UIMesh& mesh, const Color& tint, std::initializer_list<Vector2> points) const {
        Polygon(mesh, tint, std::span(points.begin(), points.size()));
    }
    void Box(UIMesh& mesh, float x, float y, float w, float h, const Color& tint) const;
    // An ellipse centred on (x, y); segments + 2 vertices, `segments` triangles.
    void Oval(UIMesh& mesh, float x, float y, float width, float height, const Color& tint,
              int segments = 24) const;
};

}  // namespace qm
