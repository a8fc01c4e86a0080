#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qm {

class Engine;

// Scenes by name. A load requested during a frame happens at the frame's end, because the
// request usually comes from a click inside the tree the load destroys.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;
    using Prefetcher = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // `prefetch` asks for what the scene plays or shows first, so that it decodes before the
    // scene loads.
    void Register(const std::string& name, Builder builder, Prefetcher prefetch = {});
    bool IsRegistered(const std::string& name) const { return builders_.contains(name); }

    // Logs "Unknown scene: NAME" and changes nothing when the name is not registered.
    bool Load(const std::string& name);
    // Loads at once; for the first scene and for tests.
    bool LoadNow(const std::string& name);

    const std::string& ActiveScene() const { return active_; }
    const std::optional<std::string>& PendingLoad() const { return pending_; }
    // Every load the game asked for, in order; tests read it.
    const std::vector<std::string>& LoadHistory() const { return history_; }

    void ApplyPendingLoad();
    // A scene the player can reach next: its prefetcher runs once until a scene loads.
    void Prefetch(const std::string& name);

private:
    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::map<std::string, Prefetcher> prefetchers_;
    std::set<std::string> prefetched_;
    std::optional<std::string> pending_;
    std::string active_;
    std::vector<std::string> history_;
};

}  // namespace qm
