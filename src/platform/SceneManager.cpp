/*
 * Keeps scene builders by name and changes scene in two steps: a request only records the name,
 * and applying it tears the old scene down before the new builder runs. A later valid request
 * replaces one still pending.
 */
#include "platform/SceneManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace qm {

void SceneManager::Register(const std::string& name, Builder builder, Prefetcher prefetch) {
    builders_[name] = std::move(builder);
    if (prefetch) {
        prefetchers_[name] = std::move(prefetch);
    }
}

void SceneManager::Prefetch(const std::string& name) {
    const auto found = prefetchers_.find(name);
    if (found != prefetchers_.end() && prefetched_.insert(name).second) {
        found->second(engine_);
    }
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
    // Cleared before the builder runs, so a load the builder itself requests stays pending for the
    // next call.
    pending_.reset();
    prefetched_.clear();
    // Objects go first, since a picture they still hold would not count as unused.
    engine_.DestroySceneObjects();
    engine_.GetResources().ReleaseUnusedPictures();
    engine_.TellSystemsSceneUnloaded();
    active_ = name;
    builders_.at(name)(engine_);
}

}  // namespace qm
