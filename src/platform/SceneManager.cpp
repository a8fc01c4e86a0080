#include "platform/SceneManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace qm {

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::Load(const std::string& name) {
    history_.push_back(name);
    if (!IsRegistered(name)) {
        Log::Error("Unknown scene: " + name);
        return false;
    }
    pending_ = name;
    return true;
}

bool SceneManager::LoadNow(const std::string& name) {
    if (!Load(name)) {
        return false;
    }
    ApplyPendingLoad();
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) {
        return;
    }
    const std::string name = *pending_;
    pending_.reset();
    engine_.DestroySceneObjects();
    engine_.GetResources().ReleaseUnusedPictures();
    active_ = name;
    builders_.at(name)(engine_);
}

}  // namespace qm
