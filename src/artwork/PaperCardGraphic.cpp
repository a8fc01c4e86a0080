/*
 * Draws the surroundings of a card in two layers, leaving the card's face to whatever lies above.
 * The shadow goes in first, as a solid core with a fading band around it, and the rim follows so
 * that it covers the shadow. Both layers use Band, which joins two nested rectangles corner by
 * corner.
 */
#include "artwork/PaperCardGraphic.h"

#include <array>

namespace qm {
namespace {

Rect Grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2.0f * by, r.height + 2.0f * by};
}

// Band pairs corners by index, so inner and outer rectangles must both be listed in this order.
std::array<Vector2, 4> Corners(const Rect& r) {
    return {Vector2{r.XMin(), r.YMin()}, Vector2{r.XMin(), r.YMax()}, Vector2{r.XMax(), r.YMax()},
            Vector2{r.XMax(), r.YMin()}};
}

// The band between two nested rectangles, each corner coloured as its rectangle.
void Band(UIMesh& mesh, const Rect& inner, Color32 innerColor, const Rect& outer,
          Color32 outerColor) {
    const std::uint32_t first = mesh.VertexCount();
    for (const Vector2 corner : Corners(inner)) {
        mesh.AddVertex({corner.x, corner.y, 0.0f}, innerColor);
    }
    for (const Vector2 corner : Corners(outer)) {
        mesh.AddVertex({corner.x, corner.y, 0.0f}, outerColor);
    }
    for (std::uint32_t side = 0; side < 4; ++side) {
        // The last side wraps to the first corner: side 3 gives triangles 3, 7, 4 and 4, 0, 3,
        // counted from `first`.
        const std::uint32_t next = (side + 1) % 4;
        mesh.AddTriangle(first + side, first + 4 + side, first + 4 + next);
        mesh.AddTriangle(first + 4 + next, first + next, first + side);
    }
}

}  // namespace

void PaperCardGraphic::FillMesh(UIMesh& mesh) {
    // Margin must exceed the shadow's reach, at most 6 + 4.5 = 10.5 units, below the card.
    const Rect card = Grown(PixelAdjustedRect(), -Margin);
    const Rect cast{card.x + ShadowOffset.x, card.y + ShadowOffset.y, card.width, card.height};
    const Color32 dark = Color32::From(ShadowColor);
    // Keeps the shadow's colour at zero alpha, so only the opacity changes across the band.
    const Color32 clear = Color32::From(ShadowColor.WithAlpha(0.0f));
    // The shadow: solid under the card, fading out past its edges.
    const Rect core = Grown(cast, -ShadowFeather * 0.5f);
    const std::uint32_t first = mesh.VertexCount();
    for (const Vector2 corner : Corners(core)) {
        mesh.AddVertex({corner.x, corner.y, 0.0f}, dark);
    }
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first + 2, first + 3, first);
    // The fade is centred on the shadow's edge, from 4.5 units inside it to 4.5 outside.
    Band(mesh, core, dark, Grown(cast, ShadowFeather * 0.5f), clear);
    // The edge: a thin darker rim round the card.
    const Color32 edge = Color32::From(EdgeColor);
    Band(mesh, card, edge, Grown(card, EdgeWidth), edge);
}

}  // namespace qm
