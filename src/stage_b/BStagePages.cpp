#include "stage_b/BStagePages.h"

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Texture.h"
#include "platform/Wait.h"

namespace qm {

BStagePages::BStagePages(Behaviour& owner) : owner_(owner) {}

std::shared_ptr<Texture> BStagePages::Shown(const std::string& name) {
    wanted_.insert(name);
    const auto found = held_.find(name);
    // One asked ahead for may still be decoding: asked for again, a fixed step waits for it.
    if (found != held_.end() && (!found->second || found->second->IsReady())) {
        return found->second;
    }
    Resources& resources = owner_.GetEngine().GetResources();
    const std::string path = Folder + name;
    std::shared_ptr<Texture> texture =
        resources.Exists(path, ResourceKind::Texture) ? resources.LoadTexture(path) : nullptr;
    held_[name] = texture;
    return texture;
}

void BStagePages::AskAhead(const std::vector<std::string>& names) {
    Resources& resources = owner_.GetEngine().GetResources();
    if (!resources.PrefetchHelps()) {
        return;
    }
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        if (wanted_.insert(name).second && !held_.contains(name)) {
            paths.push_back(Folder + name);
        }
    }
    for (std::shared_ptr<Texture>& texture : resources.Prefetch(paths)) {
        held_[texture->Name().substr(std::string_view(Folder).size())] = std::move(texture);
    }
}

void BStagePages::KeepShownAndAhead() {
    for (auto entry = held_.begin(); entry != held_.end();) {
        if (wanted_.contains(entry->first)) {
            ++entry;
            continue;
        }
        if (entry->second) {
            owner_.StartSequence(UnloadLater(entry->first, std::move(entry->second)));
        }
        entry = held_.erase(entry);
    }
    wanted_.clear();
}

// The old screen may still be drawn this frame, so its pages go two frames later, unless one
// is held again by then.
Sequence BStagePages::UnloadLater(std::string name, std::shared_ptr<Texture> texture) {
    co_await wait::EndOfFrame{};
    co_await wait::NextFrame{};
    const auto found = held_.find(name);
    if (found != held_.end() && found->second == texture) {
        co_return;
    }
    texture.reset();
    owner_.GetEngine().GetResources().Unload(Folder + name);
}

}  // namespace qm
