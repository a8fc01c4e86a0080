#pragma once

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

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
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
};

}  // namespace qm
