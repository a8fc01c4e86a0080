#pragma once

#include <memory>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/render/DamageTracker.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/GLProgram.h"
#include "platform/render/GLTextureCache.h"

namespace qm {

class Engine;
class Shader;

// Draws every enabled canvas with GL ES 3.0 in the engine's draw phase, before the screenshot
// and the swap, and only the part of the screen where the frame's draw list differs from the
// one drawn before: clears that rectangle with the camera's clear colour (the bands around the
// play area) and draws the batches of the list clipped to it, into a frame target that keeps
// the rest, then copies the target onto the window. Needs the window's context current.
class UIRenderer : public EngineSystem {
public:
    explicit UIRenderer(Engine& engine);
    ~UIRenderer() override;
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Composes a renderer into a started, windowed engine, which keeps it until every object is
    // gone and lets it go before the window; a headless engine draws nothing and gets none.
    static UIRenderer* AddTo(Engine& engine);
    // The next frame draws the whole screen, as after a lost context.
    void ForgetScreen() { damage_.Forget(); }

    void Render() override;
    // Pictures decoded ahead go up in frames that draw nothing, so they keep frames coming.
    double NextFrameDue() const override;

private:
    struct MaterialProgram {
        std::shared_ptr<const Shader> shader;
        GLProgram program;
    };

    void UploadAhead();
    bool UploadArrivedPicture();
    bool KeepsPreviousFrame(FrameTarget::Holds target);
    ScissorRect DamageToDraw(FrameTarget::Holds target);
    void DrawWithin(const ScissorRect& damage);
    void UploadGeometry();
    void Draw(const DrawBatch& batch);
    void DrawStencil(const DrawBatch& batch);
    void DrawTriangles(const DrawBatch& batch);
    void Use(const DrawBatch& batch);
    GLProgram& MaterialProgramFor(const std::shared_ptr<const Shader>& shader);

    Engine& engine_;
    DrawListBuilder builder_;
    DrawList list_;
    GLTextureCache textures_;
    GLProgram plain_;
    GLProgram sdf_;
    std::vector<MaterialProgram> materials_;
    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
    DamageTracker damage_;
    FrameTarget target_;
    int framesKept_ = 0;  // frames in a row that kept the previous one on screen
    bool drawPending_ = false;
};

}  // namespace qm
