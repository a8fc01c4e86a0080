/*
 * Covers the rectangle with a grid of black vertices that differ only in alpha, and leaves the
 * gradient between them to interpolation.
 */
#include "artwork/GameplayVignetteGraphic.h"

#include <algorithm>
#include <cmath>

namespace qm {

// Distance is measured from the centre with each half-side as 1. The middle of an edge gives t =
// 0.52 / 0.87, about 0.6, and an alpha near 0.55; a corner, at 1.41, clamps to t = 1 and the full
// 0.86.
float GameplayVignetteGraphic::AlphaAt(float u, float v) {
    constexpr float ClearRadius = 0.48f;
    constexpr float FadeWidth = 0.87f;
    const float du = 2.0f * u - 1.0f;
    const float dv = 2.0f * v - 1.0f;
    const float distance = std::sqrt(du * du + dv * dv);
    const float t = std::clamp((distance - ClearRadius) / FadeWidth, 0.0f, 1.0f);
    return MaxAlpha * t * t * (3.0f - 2.0f * t);
}

void GameplayVignetteGraphic::FillMesh(UIMesh& mesh) {
    const Rect r = PixelAdjustedRect();
    mesh.vertices.reserve(static_cast<std::size_t>(Rows) * Columns);
    for (int i = 0; i < Rows; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(Rows - 1);
        for (int j = 0; j < Columns; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(Columns - 1);
            mesh.AddVertex({r.x + r.width * u, r.y + r.height * v, 0.0f},
                           Color32::From({0.0f, 0.0f, 0.0f, AlphaAt(u, v)}), {u, v});
        }
    }
    for (int i = 0; i < Rows - 1; ++i) {
        for (int j = 0; j < Columns - 1; ++j) {
            // Index of the cell's first vertex in the row-by-row order above; adding Columns moves
            // one row on. Indices count from zero, so the mesh has to be empty on entry.
            const auto k = static_cast<std::uint32_t>(i * Columns + j);
            constexpr auto Stride = static_cast<std::uint32_t>(Columns);
            mesh.AddTriangle(k, k + Stride, k + 1);
            mesh.AddTriangle(k + 1, k + Stride, k + Stride + 1);
        }
    }
}

}  // namespace qm
