/*
 * Draws a tile in three layers: a fixed background, a group of rings and a flower that turns, and
 * fixed edge strips. The index chooses which part of the shared picture shows, and the turns
 * rotate the group's finished vertices rather than its shapes. Both setters normalize their value
 * before marking the mesh dirty.
 */
#include "artwork/TileIllustrationGraphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/Log.h"

namespace qm {

void TileIllustrationGraphic::SetIndex(int index) {
    const int clamped = std::clamp(index, 0, TileCount - 1);
    if (clamped != index) {
        Log::Warning("Bookcase tile index " + std::to_string(index) + " is out of range; using " +
                     std::to_string(clamped) + ".");
    }
    index_ = clamped;
    SetVerticesDirty();
}

void TileIllustrationGraphic::SetTurns(int turns) {
    constexpr int QuarterTurns = 4;
    // The remainder of a negative number is negative in C++, so four is added before the second
    // remainder: -1 becomes 3, and 5 becomes 1.
    turns_ = ((turns % QuarterTurns) + QuarterTurns) % QuarterTurns;
    SetVerticesDirty();
}

void TileIllustrationGraphic::FillMesh(UIMesh& mesh) {
    Box(mesh, 0.0f, 0.0f, 1.0f, 1.0f, C("#B6A17B"));
    const std::uint32_t turnedGroup = mesh.VertexCount();
    const float ringX = 0.37f + 0.2f * static_cast<float>(index_);
    Oval(mesh, ringX, 0.61f, 0.85f, 0.9f, C("#796652"));
    Oval(mesh, ringX, 0.61f, 0.72f, 0.77f, C("#A67860"));
    Oval(mesh, ringX, 0.61f, 0.52f, 0.62f, C("#BA9471"));
    DrawFlower(mesh);
    // Must run after the flower and before the edges, because it rotates every vertex from
    // turnedGroup to the current end of the mesh.
    Turn(mesh, turnedGroup);
    const Color edge = C("#4F4335");
    Box(mesh, 0.0f, 0.0f, 0.008f, 1.0f, edge);
    Box(mesh, 0.992f, 0.0f, 0.008f, 1.0f, edge);
}

void TileIllustrationGraphic::DrawFlower(UIMesh& mesh) const {
    // The flower's centre is (0.24, 0.75), (0.9, 0.75) or (0.24, 0.25) for index 0, 1 or 2.
    const float a = index_ == 1 ? 0.9f : 0.24f;
    const float b = index_ == 2 ? 0.25f : 0.75f;
    const Color petal = C("#E8DDC0");
    constexpr int Petals = 7;
    for (int k = 0; k < Petals; ++k) {
        const float theta =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(Petals);
        Oval(mesh, a + 0.17f * std::cos(theta), b + 0.17f * std::sin(theta), 0.15f, 0.22f, petal);
    }
    Oval(mesh, a, b, 0.12f, 0.12f, C("#8B956C"));
}

void TileIllustrationGraphic::Turn(UIMesh& mesh, std::uint32_t first) const {
    // The angle is negative because y points up, which makes positive turns clockwise: after one
    // turn a point to the right of the centre lies below it.
    const float phi = -static_cast<float>(turns_) * std::numbers::pi_v<float> * 0.5f;
    const float cosine = std::cos(phi);
    const float sine = std::sin(phi);
    const Vector2 centre = GetRect().Center();
    for (std::uint32_t i = first; i < mesh.VertexCount(); ++i) {
        Vector3& position = mesh.vertices[i].position;
        const float dx = position.x - centre.x;
        const float dy = position.y - centre.y;
        position.x = centre.x + cosine * dx - sine * dy;
        position.y = centre.y + cosine * dy + sine * dx;
    }
}

}  // namespace qm
