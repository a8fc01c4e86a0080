#pragma once

#include <cstdint>
#include <vector>

#include "platform/Color32.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace qm {

// One vertex of a UI graphic, in the element's local units.
struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

// The triangles a graphic draws. Vertex colours are final: the renderer multiplies them only
// by canvas-group alpha and a button's tint.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(vertices.size()); }
    void AddVertex(Vector3 position, Color32 color, Vector2 uv = {}) {
        vertices.push_back({position, color, uv});
    }
    void AddTriangle(std::uint32_t first, std::uint32_t second, std::uint32_t third) {
        indices.insert(indices.end(), {first, second, third});
    }
};

}  // namespace qm
