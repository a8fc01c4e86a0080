#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/EngineSystem.h"
#include "platform/Handle.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerInfo.h"
#include "platform/ui/UIRaycaster.h"

namespace qm {

class Element;
class Selectable;

// Turns this frame's pointer changes into UI events: enter and exit (the mouse and the pad's
// pointer as they move, a touch while it is down), press, release, click on the element
// pressed and released, and begin drag, drag and end drag. Mouse, the pad's pointer and every
// touch are separate pointers; the pad's is played by the keyboard's and pad's focus. Targets
// are held by handle, so a handler may destroy the tree it sits in. Put it on an object of the
// scene; the newest enabled one is current and the only one working.
class EventSystem : public Behaviour, public EngineSystem {
public:
    static constexpr float DefaultDragThreshold = 10.0f;

    ~EventSystem() override;

    static EventSystem* Current();

    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // The selectable pressed last (its "selected" tint); pressing anything else clears it.
    Selectable* Selected() const { return selected_.Get(); }
    void SetSelected(Selectable* selectable);

    bool Raycast(Vector2 screenPoint, RaycastHit& hit);
    // Whether a tap on the element does something: an enabled, interactable click or drag.
    static bool ActsOnTap(const Element& element);
    // A target nearly as large as its canvas: a background tap, no thing to point at.
    static bool IsBackdrop(const Element& element);
    // The element a tap on `hit` acts on, from it upwards as events bubble; null for none.
    static const Element* TapTargetAt(const Element* hit);

    void ProcessInput() override;
    // The system's frames (the engine asks each behaviour for its own as a behaviour).
    double NextFrameDue() const override {
        return focus_ ? focus_->NextFrameDue() : EngineSystem::NextFrameDue();
    }

    // The keyboard's and pad's focus; none before the system is first enabled.
    const FocusNavigator* Focus() const { return focus_.get(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Pointer {
        PointerInfo data;
        bool known = false;  // a position has been seen
        bool down = false;
        bool eligibleForClick = false;
        Handle<Element> pressed;               // where the press and its release and click go
        Handle<Element> dragged;               // where the drag goes
        std::vector<Handle<Element>> entered;  // hit element and its ancestors, hit first
    };

    void Play(const PointerEvent& event);
    Pointer& PointerFor(std::int64_t pointerId);
    void Press(Pointer& pointer);
    void Move(Pointer& pointer);
    void Release(Pointer& pointer, bool cancelled);
    void UpdateHover(Pointer& pointer, Element* hit);
    void BeginDragIfMoved(Pointer& pointer);
    void SelectFrom(Element* element);
    void EndTapsOfAGesture();
    // A hand over what a click acts on, the arrow elsewhere.
    void ShowPointerShape();

    float dragThreshold_ = DefaultDragThreshold;
    Handle<Selectable> selected_;
    std::vector<Pointer> pointers_;
    std::vector<std::int64_t> moved_;  // pointers with an event this frame
    std::unique_ptr<FocusNavigator> focus_;
    std::vector<Handle<Element>> chain_;
    UIRaycaster raycaster_;
    bool registered_ = false;
};

}  // namespace qm
