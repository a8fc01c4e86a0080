/*
 * Merges a component's own enabled flag with its object's activity into one state, and calls
 * OnEnabled or OnDisabled only when that state changes. The engine is reached through the object,
 * so Attach must come before sequences or destruction.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace qm {

Behaviour::~Behaviour() {
    if (object_ != nullptr) {
        object_->GetEngine().Unregister(*this);
    }
}

Engine& Behaviour::GetEngine() const {
    return object_->GetEngine();
}

void Behaviour::Attach(GameObject& object) {
    object_ = &object;
    object.GetEngine().Register(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled || IsDestroyed()) {
        return;
    }
    enabled_ = enabled;
    NotifyActive(object_->ActiveInHierarchy());
}

double Behaviour::NextFrameDue() const {
    if (!IsActiveAndEnabled()) {
        return DueNever;
    }
    // An active behaviour that has not started asks for a frame at once, even if it has no updates
    // to run.
    if (!started_) {
        return DueNow;
    }
    return updatesNothing_ && lateUpdatesNothing_ ? DueNever : NextUpdateDue();
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && object_ != nullptr && object_->ActiveInHierarchy();
}

void Behaviour::NotifyActive(bool objectActive) {
    const bool shouldReceive = objectActive && enabled_ && !IsDestroyed();
    if (shouldReceive == receivingCalls_) {
        return;
    }
    // Stored before the callback, so a nested call that arrives at the same state returns early.
    receivingCalls_ = shouldReceive;
    if (shouldReceive) {
        OnEnabled();
    } else {
        OnDisabled();
    }
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    if (IsDestroyed()) {
        return {};
    }
    return GetEngine().Sequences().Start(std::move(sequence), this);
}

void Behaviour::StopSequence(const SequenceHandle& handle) {
    GetEngine().Sequences().Stop(handle);
}

void Behaviour::StopAllSequences() {
    GetEngine().Sequences().StopAll(this);
}

void Behaviour::Destroy() {
    if (IsDestroyed()) {
        return;
    }
    MarkDestroyed();
    GetEngine().ScheduleFree(*object_);
}

void Behaviour::MarkDestroyed() {
    if (IsDestroyed()) {
        return;
    }
    // OnDisabled runs before the destroyed mark is set, so it can still start sequences; StopAll
    // comes afterwards to cover those too.
    NotifyActive(false);
    Trackable::MarkDestroyed();
    GetEngine().Sequences().StopAll(this);
    OnDestroyed();
}

}  // namespace qm
