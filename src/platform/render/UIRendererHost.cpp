/*
 * Gives an engine one persistent object that carries its UI renderer, using a process-wide list of
 * hosts to see whether it already has one. The renderer is built on creation, is a system of the
 * engine while the host is enabled, and is freed on destruction.
 */
#include "platform/render/UIRendererHost.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/render/UIRenderer.h"

namespace qm {
namespace {

std::vector<Handle<UIRendererHost>>& Hosts() {
    static std::vector<Handle<UIRendererHost>> hosts;
    return hosts;
}

}  // namespace

// Defined here because destroying the unique_ptr needs the complete UIRenderer type, which the
// header only declares.
UIRendererHost::~UIRendererHost() = default;

void UIRendererHost::EnsureFor(Engine& engine) {
    // Empty handles must go first, since the loop below dereferences each one.
    std::erase_if(Hosts(), [](const Handle<UIRendererHost>& host) { return !host; });
    for (const Handle<UIRendererHost>& host : Hosts()) {
        if (&host->GetEngine() == &engine) {
            return;
        }
    }
    GameObject& object = engine.CreateObject("UI Renderer");
    object.KeepAcrossSceneLoads();
    Hosts().emplace_back(&object.AddBehaviour<UIRendererHost>());
}

void UIRendererHost::OnCreated() {
    renderer_ = std::make_unique<UIRenderer>(GetEngine());
}

void UIRendererHost::OnEnabled() {
    GetEngine().AddSystem(*renderer_);
}

void UIRendererHost::OnDisabled() {
    GetEngine().RemoveSystem(*renderer_);
}

void UIRendererHost::OnDestroyed() {
    renderer_.reset();
}

}  // namespace qm
