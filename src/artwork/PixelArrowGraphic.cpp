/*
 * Turns the outline into cells each time the mesh is filled: first it marks the cells inside, then
 * it draws a box for each marked cell and each cell bordering one, and the sparkles last.
 */
#include "artwork/PixelArrowGraphic.h"

namespace qm {
namespace {

constexpr float Cell = 1.0f / static_cast<float>(PixelArrowGraphic::GridSize);
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

const std::array<Vector2, 8> PixelArrowGraphic::Outline{
    {{12, 7}, {23, 23}, {6, 23}, {10, 19}, {3, 12}, {6, 9}, {13, 16}, {14, 14}}};

bool PixelArrowGraphic::Inside(Vector2 point) {
    bool inside = false;
    std::size_t previous = Outline.size() - 1;
    for (std::size_t i = 0; i < Outline.size(); previous = i++) {
        const Vector2 a = Outline[i];
        const Vector2 b = Outline[previous];
        // An edge counts only when its ends lie on different sides of the point's row. Horizontal
        // edges, such as (23, 23) to (6, 23), never do, so the division below cannot be by zero.
        if ((point.y < b.y) != (point.y < a.y) &&
            point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

void PixelArrowGraphic::FillMesh(UIMesh& mesh) {
    std::array<std::array<bool, GridSize>, GridSize> grid{};
    for (int y = 0; y < GridSize; ++y) {
        for (int x = 0; x < GridSize; ++x) {
            // Samples the cell's centre; the half offsets keep it off the outline's whole-number
            // corners.
            grid[y][x] = Inside({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        }
    }
    // The border row and column are never drawn, so every neighbour exists.
    for (int y = 1; y < GridSize - 1; ++y) {
        for (int x = 1; x < GridSize - 1; ++x) {
            const bool self = grid[y][x];
            // Diagonal neighbours do not count, so the border stays thin at corners.
            const bool touches =
                self || grid[y][x - 1] || grid[y][x + 1] || grid[y - 1][x] || grid[y + 1][x];
            if (touches) {
                DrawCell(mesh, x, y, self ? White : Black);
            }
        }
    }
    DrawSparkles(mesh);
}

void PixelArrowGraphic::DrawCell(UIMesh& mesh, int x, int y, const Color& colour) const {
    // Grid rows count downwards but boxes are placed from the bottom: row 25 starts at 0 and row 0
    // at 25/26.
    Box(mesh, static_cast<float>(x) * Cell, 1.0f - static_cast<float>(y + 1) * Cell, Cell, Cell,
        colour);
}

void PixelArrowGraphic::DrawSparkles(UIMesh& mesh) const {
    // These positions already count from the bottom, unlike DrawCell's; each white cell covers the
    // upper right quarter of its black square.
    Box(mesh, 1 * Cell, 20 * Cell, 2 * Cell, 2 * Cell, Black);
    Box(mesh, 2 * Cell, 21 * Cell, 1 * Cell, 1 * Cell, White);
    Box(mesh, 4 * Cell, 18 * Cell, 2 * Cell, 2 * Cell, Black);
    Box(mesh, 5 * Cell, 19 * Cell, 1 * Cell, 1 * Cell, White);
}

}  // namespace qm
