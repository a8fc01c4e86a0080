#pragma once

#include <limits>

#include "platform/Sequence.h"
#include "platform/Trackable.h"

namespace qm {

class Engine;
class GameObject;

// Base of every engine component of the game. A disabled behaviour, or one on an inactive
// object, gets no frame calls. Sequences started on a behaviour stop when it is destroyed.
class Behaviour : public Trackable {
public:
    Behaviour() = default;
    ~Behaviour() override;

    GameObject& Object() const { return *object_; }
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs the sequence's first step now; later steps run in the engine's sequence phase.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

    void Destroy();

    // When Update or LateUpdate next has work of its own, on the clock's real time, so that a
    // still screen can sleep until then: DueNow (the default) asks for every frame, DueNever
    // for none but those that input, sequences and workers bring. A behaviour that overrides
    // neither never keeps the loop awake.
    static constexpr double DueNow = 0.0;
    static constexpr double DueNever = std::numeric_limits<double>::infinity();
    virtual double NextUpdateDue() const { return DueNow; }
    // When the loop must step a frame for this behaviour: its first, then NextUpdateDue unless
    // it updates nothing; DueNever while it gets no frame calls.
    double NextFrameDue() const;

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void Start() {}
    // The base versions note that they were not overridden.
    virtual void Update() { updatesNothing_ = true; }
    virtual void LateUpdate() { lateUpdatesNothing_ = true; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroyed() {}

private:
    friend class Engine;
    friend class GameObject;

    void Attach(GameObject& object);
    void NotifyActive(bool active);
    void MarkDestroyed();

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool receivingCalls_ = false;  // the last OnEnabled/OnDisabled state delivered
    bool started_ = false;
    bool updatesNothing_ = false;
    bool lateUpdatesNothing_ = false;
};

}  // namespace qm
