#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Color32.h"
#include "platform/Vector2.h"

namespace qm {

class Material;
class Texture;

// One vertex as the GPU gets it: screen pixels (origin bottom-left), uv, 8-bit colour.
struct DrawVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

// Draw: triangles with one shader, texture and clip. StencilPush and StencilPop draw a turned
// mask's quad into the stencil buffer, around the batches it clips.
enum class BatchKind { Draw, StencilPush, StencilPop };
enum class BatchShader { Plain, Sdf, Material };

struct ScissorRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    ScissorRect Intersection(const ScissorRect& other) const {
        const int left = std::max(x, other.x);
        const int bottom = std::max(y, other.y);
        const int right = std::min(x + width, other.x + other.width);
        const int top = std::min(y + height, other.y + other.height);
        return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
    }
    bool operator==(const ScissorRect&) const = default;
};

struct DrawBatch {
    BatchKind kind = BatchKind::Draw;
    BatchShader shader = BatchShader::Plain;
    Texture* texture = nullptr;  // null: plain white
    const Material* material = nullptr;
    float sdfSpread = 0.0f;  // letters: atlas pixels from the outline to either end of the range
    ScissorRect scissor;
    int stencilDepth = 0;  // drawn where the stencil holds this value
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;

    bool SameState(const DrawBatch& other) const {
        return kind == other.kind && shader == other.shader && texture == other.texture &&
               material == other.material && sdfSpread == other.sdfSpread &&
               scissor == other.scissor && stencilDepth == other.stencilDepth;
    }
};

// What one graphic (a shadow, a page of letters, a mask's quad) draws: where on screen,
// clipped, and a hash of everything that decides its pixels but its texture's content.
struct DrawItem {
    ScissorRect bounds;
    std::size_t hash = 0;
    Texture* texture = nullptr;
    bool operator==(const DrawItem&) const = default;
};

// A frame of UI drawing, reused from frame to frame.
struct DrawList {
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawBatch> batches;
    std::vector<DrawItem> items;  // in drawing order
    // Pictures left out because they are still decoding.
    std::size_t picturesWaiting = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        items.clear();
        picturesWaiting = 0;
    }
};

}  // namespace qm
