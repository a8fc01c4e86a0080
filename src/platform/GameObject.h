#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Trackable.h"

namespace qm {

class Engine;

// A named node of the scene: ordered children, an active flag, a layer and behaviours.
// Destroy() deactivates at once; the engine frees the node at the end of the frame.
class GameObject : public Trackable {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& GetEngine() const { return engine_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t index) const { return *children_.at(index); }

    template <typename T = GameObject, typename... Args>
    T& AddChild(std::string name, Args&&... args) {
        static_assert(std::is_base_of_v<GameObject, T>);
        auto child = std::make_unique<T>(engine_, std::move(name), std::forward<Args>(args)...);
        T& result = *child;
        Adopt(std::move(child));
        return result;
    }

    // Moves this object under another parent (nullptr: to the scene's roots), keeping it last.
    void SetParent(GameObject* parent);
    void SetAsLastSibling();
    int SiblingIndex() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Only scene roots can survive; a child follows its root.
    bool SurvivesSceneLoads() const { return survivesSceneLoads_; }
    void KeepAcrossSceneLoads() { survivesSceneLoads_ = true; }

    template <typename T, typename... Args>
    T& AddBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *behaviour;
        AttachBehaviour(std::move(behaviour));
        return result;
    }

    template <typename T>
    T* GetBehaviour() const {
        for (const auto& behaviour : behaviours_) {
            if (auto* typed = dynamic_cast<T*>(behaviour.get());
                typed != nullptr && !typed->IsDestroyed()) {
                return typed;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

    GameObject* FindChild(std::string_view name) const;
    // "Current Frame/NewGame": each segment names a direct child of the one before.
    GameObject* FindPath(std::string_view path) const;
    // Depth first, in drawing order.
    GameObject* FindDescendant(std::string_view name) const;
    // The names from the root down to this object, joined by '/'.
    std::string Path() const;

    void Destroy();

protected:
    // Called whenever the object's active-in-hierarchy state may have changed.
    virtual void OnActiveInHierarchyChanged(bool active);

private:
    friend class Engine;
    friend class Behaviour;

    void Adopt(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> Release(GameObject& child);
    void AttachBehaviour(std::unique_ptr<Behaviour> behaviour);
    void PropagateActive(bool wasActive);
    void MarkTreeDestroyed();

    Engine& engine_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    bool activeSelf_ = true;
    bool survivesSceneLoads_ = false;
    int layer_ = 0;
};

}  // namespace qm
