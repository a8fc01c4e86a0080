#pragma once

#include <memory>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/GLProgram.h"
#include "platform/render/GLTextureCache.h"

namespace qm {

class Engine;
class Shader;

// Draws every enabled canvas with GL ES 3.0 in the engine's draw phase, before the screenshot
// and the swap, unless the frame's list fingerprints the same as the one on screen: clears the
// whole window with the camera's clear colour (the bands around the play area), then the batches of
// the frame's draw list. Needs the window's context current.
class UIRenderer : public EngineSystem {
public:
    explicit UIRenderer(Engine& engine);
    ~UIRenderer() override;
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Composes a renderer into a started, windowed engine, which keeps it until every object is
    // gone and lets it go before the window; a headless engine draws nothing and gets none.
    static void AddTo(Engine& engine);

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
    std::size_t presented_ = 0;  // the fingerprint of the list on screen
};

}  // namespace qm
