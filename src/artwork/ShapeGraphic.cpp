/*
 * Turns normalized shapes into coloured triangles in the element's local units. Box goes through
 * Polygon, while Oval builds its own fan around a centre vertex. Both note the vertex count before
 * adding anything, since triangle indices must be offset past the shapes already in the mesh.
 */
#include "artwork/ShapeGraphic.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "platform/Color32.h"

namespace qm {

Color ShapeGraphic::C(std::string_view hex) {
    constexpr std::size_t DigitCount = 6;
    if (hex.size() != DigitCount + 1 || hex.front() != '#') {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    unsigned value = 0;
    const char* first = hex.data() + 1;
    const char* last = hex.data() + hex.size();
    const auto [end, error] = std::from_chars(first, last, value, 16);
    // Parsing stops at the first character that is not a hex digit, so "#12345G" reads five digits
    // without an error and is rejected only by the end check. "#FF8000" gives 1.0, about 0.502 and
    // 0.0.
    if (error != std::errc{} || end != last) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    const auto channel = [value](int shift) {
        return static_cast<float>((value >> shift) & 0xFFu) / 255.0f;
    };
    return {channel(16), channel(8), channel(0), 1.0f};
}

namespace {

Vector2 Map(const Rect& r, float x, float y) {
    return {r.x + r.width * x, r.y + r.height * y};
}

}  // namespace

Vector2 ShapeGraphic::Point(float x, float y) const {
    return Map(GetRect(), x, y);
}

void ShapeGraphic::Polygon(UIMesh& mesh, const Color& tint, std::span<const Vector2> points) const {
    const std::uint32_t start = mesh.VertexCount();
    const Color32 color = Color32::From(tint);
    const Rect r = GetRect();
    for (const Vector2 point : points) {
        const Vector2 local = Map(r, point.x, point.y);
        mesh.AddVertex({local.x, local.y, 0.0f}, color);
    }
    const auto count = static_cast<std::uint32_t>(points.size());
    // Written as i + 2 < count because count is unsigned: count - 2 would wrap for fewer than two
    // points. Such input adds vertices but no triangles.
    for (std::uint32_t i = 0; i + 2 < count; ++i) {
        mesh.AddTriangle(start, start + i + 1, start + i + 2);
    }
}

void ShapeGraphic::Box(UIMesh& mesh, float x, float y, float w, float h, const Color& tint) const {
    const std::array<Vector2, 4> corners{{{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}}};
    Polygon(mesh, tint, corners);
}

void ShapeGraphic::Oval(UIMesh& mesh, float x, float y, float width, float height,
                        const Color& tint, int segments) const {
    const std::uint32_t start = mesh.VertexCount();
    const Color32 color = Color32::From(tint);
    const Rect r = GetRect();
    const auto addVertex = [&](float px, float py) {
        const Vector2 local = Map(r, px, py);
        mesh.AddVertex({local.x, local.y, 0.0f}, color);
    };
    addVertex(x, y);
    // The inclusive bound repeats the first rim point at a full turn, which closes the ellipse.
    // Width and height are full diameters, hence the halves below.
    for (int i = 0; i <= segments; ++i) {
        const float angle =
            static_cast<float>(i) * std::numbers::pi_v<float> * 2.0f / static_cast<float>(segments);
        addVertex(x + std::cos(angle) * width * 0.5f, y + std::sin(angle) * height * 0.5f);
        if (i >= 1) {
            const auto rim = static_cast<std::uint32_t>(i);
            mesh.AddTriangle(start, start + rim, start + rim + 1);
        }
    }
}

}  // namespace qm
