#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Affine2D.h"

namespace qm {

class Camera;
class Canvas;
class Element;
class Engine;
class Graphic;

// Turns the enabled canvases into one draw list: elements in tree order, vertices moved to
// screen pixels, colours times canvas-group alpha and tint, masks as scissor rectangles (turned
// ones through the stencil), shadows beneath their graphic, fully transparent graphics left
// out, and neighbouring draws with the same texture, shader and clip merged into one batch.
// Never touches GL, so it runs headless.
class DrawListBuilder {
public:
    void Build(Engine& engine, DrawList& list);

private:
    struct State {
        float alpha = 1.0f;
        ScissorRect scissor;
        int stencilDepth = 0;
        const Camera* camera = nullptr;
    };
    // How a graphic's vertex colours become drawn ones: a shadow takes its own colour and
    // keeps the vertex alpha, then both are multiplied by the factor.
    struct Paint {
        Color factor;
        bool shadow = false;
        Color shadowColor;
        Vector2 offset;  // local units
        Color32 Apply(Color32 color) const;
    };

    void Visit(Element& element, State state);
    void EmitGraphic(Element& element, Graphic& graphic, const State& state);
    template <typename Source>
    void Emit(const Source& source, const Affine2D& toScreen, const Paint& paint, DrawBatch batch);
    template <typename Source>
    void EmitWithShadow(Element& element, const Source& source, const Paint& paint,
                        const DrawBatch& batch);
    bool PushMask(Element& element, State& state);
    void EmitStencil(Element& element, BatchKind kind, const State& state);
    void AddBatch(const DrawBatch& batch, std::uint32_t indexCount);
    void AddItem(const DrawBatch& batch, std::size_t firstVertex, std::size_t firstIndex);

    DrawList* list_ = nullptr;
    std::vector<Canvas*> canvases_;
};

}  // namespace qm
