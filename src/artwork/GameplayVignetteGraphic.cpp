/*
 * Builds the vignette as a grid of black vertices whose alpha alone varies. FillMesh multiplies
 * two factors at each vertex: the radial darkening from AlphaAt and the local fade from Kept. Both
 * are baked into the mesh, so a change of the kept-clear area shows only once the mesh is filled
 * again.
 */
#include "artwork/GameplayVignetteGraphic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm {

// At the middle of a side the distance is 1, so t is 0.52 / 0.87, about 0.6, and the alpha about
// 0.55. At a corner the distance is about 1.41, t clamps to 1 and the alpha is MaxAlpha.
float GameplayVignetteGraphic::AlphaAt(float u, float v) {
    constexpr float ClearRadius = 0.48f;
    constexpr float FadeWidth = 0.87f;
    const float du = 2.0f * u - 1.0f;
    const float dv = 2.0f * v - 1.0f;
    const float distance = std::sqrt(du * du + dv * dv);
    const float t = std::clamp((distance - ClearRadius) / FadeWidth, 0.0f, 1.0f);
    return MaxAlpha * t * t * (3.0f - 2.0f * t);
}

void GameplayVignetteGraphic::KeepClear(const std::array<Vector2, 4>& corners) {
    clear_ = corners;
    SetVerticesDirty();
}

// A point is inside when no two edges have it on opposite sides, so the corners may run either way
// round. A point on the border gives a zero cross product there and counts as inside.
float GameplayVignetteGraphic::Kept(Vector2 point, float fade) const {
    if (!clear_) {
        return 1.0f;
    }
    const std::array<Vector2, 4>& quad = *clear_;
    bool left = false;
    bool right = false;
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const Vector2 a = quad[i];
        const Vector2 edge = quad[(i + 1) % quad.size()] - a;
        const Vector2 to = point - a;
        const float side = edge.x * to.y - edge.y * to.x;
        left = left || side > 0.0f;
        right = right || side < 0.0f;
        // This is the squared length, which is what the projection divides by; it is 0 when two
        // neighbouring corners coincide.
        const float length = edge.x * edge.x + edge.y * edge.y;
        const float along =
            length > 0.0f ? std::clamp((to.x * edge.x + to.y * edge.y) / length, 0.0f, 1.0f) : 0.0f;
        const Vector2 off = to - edge * along;
        nearest = std::min(nearest, std::sqrt(off.x * off.x + off.y * off.y));
    }
    if (!(left && right)) {
        return 0.0f;  // inside
    }
    const float t = std::clamp(nearest / fade, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void GameplayVignetteGraphic::FillMesh(UIMesh& mesh) {
    const Rect r = PixelAdjustedRect();
    // The floor of 1 keeps the division in Kept away from zero for a flat rectangle; a height of
    // 1080 gives 64.8.
    const float fade = std::max(1.0f, r.height * ClearFade);
    mesh.vertices.reserve(static_cast<std::size_t>(Rows) * Columns);
    for (int i = 0; i < Rows; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(Rows - 1);
        for (int j = 0; j < Columns; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(Columns - 1);
            const Vector2 at{r.x + r.width * u, r.y + r.height * v};
            mesh.AddVertex({at.x, at.y, 0.0f},
                           Color32::From({0.0f, 0.0f, 0.0f, AlphaAt(u, v) * Kept(at, fade)}),
                           {u, v});
        }
    }
    for (int i = 0; i < Rows - 1; ++i) {
        for (int j = 0; j < Columns - 1; ++j) {
            // Row 1, column 2 gives k = 67, with 132 in the next row. Indices count from 0, so the
            // mesh must arrive empty.
            const auto k = static_cast<std::uint32_t>(i * Columns + j);
            constexpr auto Stride = static_cast<std::uint32_t>(Columns);
            mesh.AddTriangle(k, k + Stride, k + 1);
            mesh.AddTriangle(k + 1, k + Stride, k + Stride + 1);
        }
    }
}

}  // namespace qm
