/*
 * Keeps the scene tree: each node owns its children and behaviours, and points back to its parent.
 * Changes of flag or parent follow one pattern: note whether the node was active in the hierarchy,
 * make the change, then let PropagateActive tell the behaviours and subtree if the answer differs.
 * Destroy marks the whole subtree at once but leaves it in place until the engine frees it, so the
 * searches by name skip destroyed nodes.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"

namespace qm {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first, then this object's behaviours, as a destroyed tree unwinds.
    children_.clear();
    // Left to the members' own destructors the behaviours would go first, since they are declared
    // after children_.
    behaviours_.clear();
}

bool GameObject::ActiveInHierarchy() const {
    if (IsDestroyed()) {
        return false;
    }
    for (const GameObject* node = this; node != nullptr; node = node->parent_) {
        if (!node->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) {
        return;
    }
    // Read before the flag changes; afterwards the old state could not be told.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    PropagateActive(wasActive);
}

// Expects the state from before the change. Under an inactive parent, switching a node on leaves
// both states false, and nobody is notified.
void GameObject::PropagateActive(bool wasActive) {
    const bool nowActive = ActiveInHierarchy();
    if (wasActive == nowActive) {
        return;
    }
    for (const auto& behaviour : behaviours_) {
        behaviour->NotifyActive(nowActive);
    }
    OnActiveInHierarchyChanged(nowActive);
    for (const auto& child : children_) {
        // A child whose own flag is off was inactive before and still is, so its subtree is
        // skipped. Any other child had the same state as this node, so `wasActive` holds for it
        // too.
        if (child->activeSelf_) {
            child->PropagateActive(wasActive);
        }
    }
}

void GameObject::OnActiveInHierarchyChanged(bool /*active*/) {}

void GameObject::Adopt(std::unique_ptr<GameObject> child) {
    // The child has no parent yet, so this is its own flag. Added under an inactive node, it goes
    // from true to false and its behaviours are told.
    const bool wasActive = child->ActiveInHierarchy();
    child->parent_ = this;
    GameObject& adopted = *child;
    children_.push_back(std::move(child));
    adopted.PropagateActive(wasActive);
}

std::unique_ptr<GameObject> GameObject::Release(GameObject& child) {
    auto found = std::find_if(children_.begin(), children_.end(),
                              [&](const auto& owned) { return owned.get() == &child; });
    if (found == children_.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> released = std::move(*found);
    children_.erase(found);
    released->parent_ = nullptr;
    return released;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ || parent == this) {
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    // `self` owns this object while it belongs to no list; without it, leaving the old parent
    // would delete the object in the middle of this call.
    std::unique_ptr<GameObject> self =
        parent_ != nullptr ? parent_->Release(*this) : engine_.ReleaseRoot(*this);
    // No owner gave it up, so nothing has changed and there is nothing to undo.
    if (!self) {
        return;
    }
    if (parent != nullptr) {
        self->parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        engine_.AdoptRoot(std::move(self));
    }
    PropagateActive(wasActive);
}

void GameObject::SetAsLastSibling() {
    if (parent_ == nullptr) {
        engine_.MoveRootLast(*this);
        return;
    }
    auto& siblings = parent_->children_;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [&](const auto& owned) { return owned.get() == this; });
    if (found != siblings.end()) {
        // Moves this one to the end and keeps the others in order: A B C becomes B C A for A.
        std::rotate(found, found + 1, siblings.end());
    }
}

// Counts destroyed siblings that are not freed yet; -1 when the owner's list does not hold this
// object.
int GameObject::SiblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : engine_.Roots();
    for (std::size_t index = 0; index < siblings.size(); ++index) {
        if (siblings[index].get() == this) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void GameObject::AttachBehaviour(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& attached = *behaviour;
    // Stored before OnCreated runs, so GetBehaviour can already find it. The reference stays good
    // when the vector grows, as only the pointers move.
    behaviours_.push_back(std::move(behaviour));
    attached.Attach(*this);
    attached.OnCreated();
    // OnCreated may destroy the behaviour, which then must not be activated. The active state is
    // read afterwards, so changes made by OnCreated count.
    if (!attached.IsDestroyed()) {
        attached.NotifyActive(ActiveInHierarchy());
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (!child->IsDestroyed() && child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* node = this;
    while (node != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        // For "A/B" this looks up "A" and leaves "B" for the next turn. An empty path gives this
        // object itself, and a missing segment ends the loop with null.
        node = node->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->IsDestroyed()) {
            continue;
        }
        if (child->name_ == name) {
            return child.get();
        }
        // A child's whole subtree is searched before its next sibling, so a deep match can win
        // over a later direct child.
        if (GameObject* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ != nullptr ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::Destroy() {
    if (IsDestroyed()) {
        return;
    }
    // Has to come before the marking, since a destroyed object always reports itself inactive.
    const bool wasActive = ActiveInHierarchy();
    MarkTreeDestroyed();
    if (wasActive) {
        OnActiveInHierarchyChanged(false);
    }
    // Only the top of the subtree is scheduled; the descendants are freed with it through their
    // owning pointers.
    engine_.ScheduleFree(*this);
}

// Descendants are marked first, then the behaviours, and this node last, so while its behaviours
// are being marked the node does not yet count as destroyed.
void GameObject::MarkTreeDestroyed() {
    for (const auto& child : children_) {
        child->MarkTreeDestroyed();
    }
    for (const auto& behaviour : behaviours_) {
        behaviour->MarkDestroyed();
    }
    Trackable::MarkDestroyed();
}

}  // namespace qm
