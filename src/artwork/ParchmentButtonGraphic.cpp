/*
 * Builds the button face from back to front in one mesh: paper cells, then three frames, then the
 * corner rings, so later parts cover earlier ones. Every part ends as quads from AddQuadVertices,
 * with frames and rings passing through Line first. The inks are multiples of the graphic's
 * colour, so its tint and alpha carry through to all of them.
 */
#include "artwork/ParchmentButtonGraphic.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/Color32.h"

namespace qm {
namespace {

// The corners have to run round the quad in order, because the two triangles share the diagonal
// from the first to the third. Indices start at the current vertex count, which lets quads be
// appended to a mesh that already has content.
void AddQuadVertices(UIMesh& mesh, const std::array<Vector2, 4>& corners, const Color& ink) {
    const std::uint32_t start = mesh.VertexCount();
    const Color32 color = Color32::From(ink);
    for (const Vector2 corner : corners) {
        mesh.AddVertex({corner.x, corner.y, 0.0f}, color);
    }
    mesh.AddTriangle(start, start + 1, start + 2);
    mesh.AddTriangle(start, start + 2, start + 3);
}

Color Scaled(const Color& c, float r, float g, float b, float a) {
    return {c.r * r, c.g * g, c.b * b, c.a * a};
}

}  // namespace

void ParchmentButtonGraphic::Quad(UIMesh& mesh, const Rect& rect, const Color& ink) {
    AddQuadVertices(mesh,
                    {{{rect.x, rect.y},
                      {rect.x + rect.width, rect.y},
                      {rect.x + rect.width, rect.y + rect.height},
                      {rect.x, rect.y + rect.height}}},
                    ink);
}

void ParchmentButtonGraphic::Line(UIMesh& mesh, Vector2 a, Vector2 b, float weight,
                                  const Color& ink) {
    const Vector2 normal{-(b.y - a.y), b.x - a.x};
    const float length = normal.Length();
    // A segment of zero length would divide by zero; it gets a zero offset instead and becomes a
    // quad without area.
    const Vector2 unit = length > 0.0f ? normal / length : Vector2{};
    // Half the weight goes to each side: from (0, 0) to (10, 0) with weight 2 the offset is (0,
    // 1), and the stroke covers y from -1 to 1.
    const Vector2 d = unit * (weight * 0.5f);
    AddQuadVertices(mesh, {{a - d, a + d, b + d, b - d}}, ink);
}

// The points run round the outline from the bottom left, and the modulo joins the last to the
// first. Each side of the rectangle needs at least 2 × (inset + cut), which is 28 for the
// innermost frame, or the points on that side change places.
void ParchmentButtonGraphic::Frame(UIMesh& mesh, const Rect& rect, float inset, float cut,
                                   float weight, const Color& ink) {
    const float left = rect.x + inset;
    const float right = rect.x + rect.width - inset;
    const float bottom = rect.y + inset;
    const float top = rect.y + rect.height - inset;
    const std::array<Vector2, 8> points{{{left + cut, bottom},
                                         {right - cut, bottom},
                                         {right, bottom + cut},
                                         {right, top - cut},
                                         {right - cut, top},
                                         {left + cut, top},
                                         {left, top - cut},
                                         {left, bottom + cut}}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        Line(mesh, points[i], points[(i + 1) % points.size()], weight, ink);
    }
}

void ParchmentButtonGraphic::FillMesh(UIMesh& mesh) {
    const Rect r = PixelAdjustedRect();
    const Color& c = GetColor();
    DrawPaper(mesh, r, c);
    // Strokes are centred on the inset line, so an inset of 1 with a weight of 2 reaches exactly
    // to the rectangle's edge.
    Frame(mesh, r, 1.0f, 4.0f, 2.0f, Scaled(c, 0.88f, 0.81f, 0.61f, 1.0f));
    Frame(mesh, r, 5.0f, 5.0f, 1.0f, Scaled(c, 0.51f, 0.43f, 0.27f, 0.85f));
    Frame(mesh, r, 8.0f, 6.0f, 0.65f, Scaled(c, 0.69f, 0.59f, 0.39f, 0.65f));
    DrawCornerRings(mesh, r, Scaled(c, 0.55f, 0.46f, 0.29f, 0.85f));
}

void ParchmentButtonGraphic::DrawPaper(UIMesh& mesh, const Rect& r, const Color& c) {
    constexpr int Rows = 4;
    constexpr int Columns = 16;
    // RowHeight and ColumnWidth are 1 / Rows and 1 / Columns; change them together, or the cells
    // no longer fill the rectangle exactly.
    constexpr float RowHeight = 0.25f;
    constexpr float ColumnWidth = 0.0625f;
    for (int t = 0; t < Rows; ++t) {
        for (int v = 0; v < Columns; ++v) {
            const float ft = static_cast<float>(t);
            const float fv = static_cast<float>(v);
            // The grain depends only on the cell's row and column, so the pattern is the same at
            // each rebuild. It shifts the three colour factors by the same amount, at most 0.007,
            // and leaves alpha alone.
            const float grain = 0.007f * std::sin(ft * 7.19f + fv * 12.37f);
            const Rect cell{r.x + r.width * fv * ColumnWidth, r.y + r.height * ft * RowHeight,
                            r.width * ColumnWidth, r.height * RowHeight};
            Quad(mesh, cell,
                 {c.r * (0.93f + grain), c.g * (0.884f + grain), c.b * (0.769f + grain), c.a});
        }
    }
}

void ParchmentButtonGraphic::DrawCornerRings(UIMesh& mesh, const Rect& r, const Color& ink) {
    // Equal to the innermost frame's inset, so each ring is centred where that frame's corner
    // would be if it were not cut.
    constexpr float Inset = 8.0f;
    constexpr float Radius = 3.5f;
    constexpr int Strokes = 12;
    const std::array<Vector2, 4> centres{{{r.x + Inset, r.y + Inset},
                                          {r.x + Inset, r.y + r.height - Inset},
                                          {r.x + r.width - Inset, r.y + Inset},
                                          {r.x + r.width - Inset, r.y + r.height - Inset}}};
    const auto rim = [](Vector2 centre, int k) {
        // Each step is 30 degrees, so the twelfth stroke ends at a full turn and closes the ring.
        const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 6.0f;
        return centre + Vector2{Radius * std::cos(angle), Radius * std::sin(angle)};
    };
    for (const Vector2 centre : centres) {
        for (int k = 0; k < Strokes; ++k) {
            Line(mesh, rim(centre, k), rim(centre, k + 1), 0.65f, ink);
        }
    }
}

}  // namespace qm
