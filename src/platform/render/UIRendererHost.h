#pragma once

#include <memory>

#include "platform/Behaviour.h"

namespace qm {

class Engine;
class UIRenderer;

// Keeps an engine's UI renderer on a root object that survives scene loads, so the renderer
// goes (and frees its GL objects) while the engine tears its objects down, before the window.
class UIRendererHost : public Behaviour {
public:
    ~UIRendererHost() override;
    static void EnsureFor(Engine& engine);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<UIRenderer> renderer_;
};

}  // namespace qm
