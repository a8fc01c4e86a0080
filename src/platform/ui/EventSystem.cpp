/*
 * Turns the frame's pointer events into calls on the UI behaviours under the pointer, keeping one
 * record per pointer between frames. ProcessInput plays the engine's events first and the focus
 * navigator's second, both through Play, which updates the record and passes it to Press, Move or
 * Release. Those raycast for the hit element, climb its ancestors for one that handles the event,
 * and deliver through Send. Hover is a diff between the previous hit chain and the new one, so it
 * also follows a screen that changes under a resting pointer. Targets stay in handles and are
 * looked up again after handlers run, because a handler may destroy them.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Element.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace qm {
namespace {

// Returns a reference, so callers assign the current system through the same function that reads
// it.
EventSystem*& CurrentSystem() {
    static EventSystem* current = nullptr;
    return current;
}

template <typename Handler>
Handler* FirstHandler(const Element& element) {
    for (const auto& behaviour : element.Behaviours()) {
        if (behaviour->IsActiveAndEnabled()) {
            // The handler interfaces are separate bases beside Behaviour, as in Button, so it
            // takes a dynamic cast to get from one to the other.
            if (auto* handler = dynamic_cast<Handler*>(behaviour.get())) {
                return handler;
            }
        }
    }
    return nullptr;
}

// The element itself or the nearest ancestor with an enabled behaviour of that kind.
template <typename Handler>
Element* FindHandler(Element* element) {
    for (; element != nullptr; element = element->ParentElement()) {
        if (FirstHandler<Handler>(*element) != nullptr) {
            return element;
        }
    }
    return nullptr;
}

// Calls every enabled handler of that kind on the element. A handler may add behaviours or
// destroy the element meanwhile: the list is read afresh and destroyed behaviours are skipped.
template <typename Handler, typename Call>
void Send(Element* element, Call call) {
    // Null is ordinary here: a press on empty space has no target, and a held target may be gone
    // by the time it is sent to.
    if (element == nullptr) {
        return;
    }
    const auto& behaviours = element->Behaviours();
    // An index survives growth of the list where an iterator would not, and since the size is read
    // on each turn, a behaviour added by a handler is called in the same pass.
    for (std::size_t index = 0; index < behaviours.size(); ++index) {
        Behaviour* behaviour = behaviours[index].get();
        if (!behaviour->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* handler = dynamic_cast<Handler*>(behaviour)) {
            call(*handler);
        }
    }
}

bool Holds(const std::vector<Handle<Element>>& elements, const Element* element) {
    return std::any_of(elements.begin(), elements.end(),
                       [&](const Handle<Element>& held) { return held.Get() == element; });
}

}  // namespace

EventSystem::~EventSystem() {
    // A newer system may have taken over already; its entry must stay.
    if (CurrentSystem() == this) {
        CurrentSystem() = nullptr;
    }
}

EventSystem* EventSystem::Current() {
    return CurrentSystem();
}

void EventSystem::OnEnabled() {
    // Presses and hovers from before a disable are forgotten, so they get no late release or exit.
    pointers_.clear();
    // Made once and kept across disabling, so OnDisabled can use it without a check.
    if (!focus_) {
        focus_ = std::make_unique<FocusNavigator>(GetEngine());
    }
    GetEngine().AddSystem(*this);
    CurrentSystem() = this;
}

void EventSystem::OnDisabled() {
    focus_->Hide();
    GetEngine().RemoveSystem(*this);
    if (CurrentSystem() == this) {
        CurrentSystem() = nullptr;
    }
}

void EventSystem::SetSelected(Selectable* selectable) {
    selected_ = selectable;
}

bool EventSystem::Raycast(Vector2 screenPoint, RaycastHit& hit) {
    // Press reads the hit's camera even after a miss, so nothing old may remain in it.
    hit = {};
    return raycaster_.Raycast(GetEngine(), screenPoint, hit);
}

void EventSystem::ProcessInput() {
    if (CurrentSystem() != this) {
        return;
    }
    moved_.clear();
    for (const PointerEvent& event : GetEngine().GetInput().PointerEvents()) {
        // A handler may have switched this system off.
        if (CurrentSystem() != this) {
            return;
        }
        Play(event);
    }
    for (const PointerEvent& event : focus_->Process()) {
        if (CurrentSystem() != this) {
            return;
        }
        Play(event);
    }
    // Ended touches go only after both loops, so a touch that goes down and up within one frame
    // still gets its whole press and release. The mouse's record stays, as its last position is
    // needed for the next delta and for hover.
    std::erase_if(pointers_, [](const Pointer& pointer) {
        return Input::IsTouch(pointer.data.pointerId) && !pointer.down;
    });
    // What lies under a resting mouse (or the pad's pointer) changes when the screen is rebuilt.
    for (Pointer& pointer : pointers_) {
        if (!Input::IsTouch(pointer.data.pointerId) && pointer.known &&
            std::find(moved_.begin(), moved_.end(), pointer.data.pointerId) == moved_.end()) {
            RaycastHit hit;
            UpdateHover(pointer, Raycast(pointer.data.position, hit) ? hit.element : nullptr);
        }
    }
    ShowPointerShape();
}

void EventSystem::Play(const PointerEvent& event) {
    Pointer& pointer = PointerFor(event.pointerId);
    const Vector2 position{event.x, event.y};
    // The first event of a new record has no earlier position and gives a zero delta. After that,
    // going from (100, 50) to (104, 47) gives (4, -3).
    pointer.data.delta = pointer.known ? position - pointer.data.position : Vector2{};
    pointer.data.position = position;
    pointer.known = true;
    if (std::find(moved_.begin(), moved_.end(), event.pointerId) == moved_.end()) {
        moved_.push_back(event.pointerId);
    }
    switch (event.phase) {
        case PointerPhase::Down:
            // A second Down without an Up ends the earlier press as cancelled: its target gets the
            // release and any end of drag, but no click.
            if (pointer.down) {
                Release(pointer, true);
            }
            Press(pointer);
            // Must follow Press, which makes the new pointer eligible for a click again.
            EndTapsOfAGesture();
            break;
        case PointerPhase::Move:
            Move(pointer);
            break;
        case PointerPhase::Up:
            Release(pointer, false);
            break;
        case PointerPhase::Cancel:
            Release(pointer, true);
            break;
    }
}

// Two fingers down at once are a gesture (the hotspot hint), not taps: neither clicks.
void EventSystem::EndTapsOfAGesture() {
    const auto touchesDown =
        std::count_if(pointers_.begin(), pointers_.end(),
                      [](const Pointer& p) { return Input::IsTouch(p.data.pointerId) && p.down; });
    if (touchesDown < 2) {
        return;
    }
    // Eligibility returns only with a new press, so lifting one finger does not let the other
    // click.
    for (Pointer& pointer : pointers_) {
        if (Input::IsTouch(pointer.data.pointerId)) {
            pointer.eligibleForClick = false;
        }
    }
}

void EventSystem::ShowPointerShape() {
    bool overTapTarget = false;
    for (const Pointer& pointer : pointers_) {
        if (pointer.data.pointerId == Input::MousePointerId && !pointer.entered.empty()) {
            // The front entry is the hit element itself. If it has been destroyed, the handle
            // gives null and the arrow is shown.
            const Element* target = TapTargetAt(pointer.entered.front().Get());
            overTapTarget = target != nullptr && !IsBackdrop(*target);
        }
    }
    GetEngine().GetScreen().SetPointer(overTapTarget ? PointerShape::Hand : PointerShape::Arrow);
}

bool EventSystem::ActsOnTap(const Element& element) {
    const auto& behaviours = element.Behaviours();
    return std::any_of(behaviours.begin(), behaviours.end(), [](const auto& owned) {
        Behaviour* behaviour = owned.get();
        if (!behaviour->IsActiveAndEnabled()) {
            return false;
        }
        // A control that is not interactable does not count, but another behaviour on the same
        // element still can.
        if (const auto* selectable = dynamic_cast<const Selectable*>(behaviour);
            selectable != nullptr && !selectable->IsInteractable()) {
            return false;
        }
        return dynamic_cast<PointerClickHandler*>(behaviour) != nullptr ||
               dynamic_cast<DragHandler*>(behaviour) != nullptr;
    });
}

bool EventSystem::IsBackdrop(const Element& element) {
    // The page's own catch-all tap (clearing a selection) spans the play area, which may be
    // letterboxed inside the canvas.
    constexpr float BackdropShare = 0.7f;
    const Element* root = &element;
    while (root->ParentElement() != nullptr) {
        root = root->ParentElement();
    }
    // Compares areas in world units. Under a 1920x1080 root, a 1440x1080 element covers 75% and is
    // a backdrop; a 1200x1080 one covers 62.5% and is not.
    const Rect bounds = element.Transform().WorldBounds();
    const Rect whole = root->Transform().WorldBounds();
    return bounds.width * bounds.height >= BackdropShare * whole.width * whole.height;
}

const Element* EventSystem::TapTargetAt(const Element* hit) {
    for (; hit != nullptr; hit = hit->ParentElement()) {
        if (ActsOnTap(*hit)) {
            return hit;
        }
    }
    return nullptr;
}

EventSystem::Pointer& EventSystem::PointerFor(std::int64_t pointerId) {
    for (Pointer& pointer : pointers_) {
        if (pointer.data.pointerId == pointerId) {
            return pointer;
        }
    }
    // Growing the list can move the records, so a reference to another pointer must not be kept
    // across this call.
    Pointer& created = pointers_.emplace_back();
    created.data.pointerId = pointerId;
    return created;
}

void EventSystem::Press(Pointer& pointer) {
    RaycastHit hit;
    Element* target = Raycast(pointer.data.position, hit) ? hit.element : nullptr;
    pointer.down = true;
    pointer.data.pressPosition = pointer.data.position;
    pointer.data.pressCamera = hit.camera;
    pointer.data.dragging = false;
    UpdateHover(pointer, target);

    // The nearest element that handles a press wins, and one that handles clicks is the fallback.
    // Release clicks only if the click handler found under the pointer is this same element.
    Element* pressed = FindHandler<PointerDownHandler>(target);
    if (pressed == nullptr) {
        pressed = FindHandler<PointerClickHandler>(target);
    }
    pointer.pressed = pressed;
    pointer.dragged = FindHandler<DragHandler>(target);
    pointer.eligibleForClick = true;
    // Selection changes before the handlers run, so they already see the new one; with nothing
    // pressed it is cleared.
    SelectFrom(pressed);
    Send<PointerDownHandler>(
        pressed, [&](PointerDownHandler& handler) { handler.OnPointerDown(pointer.data); });
}

void EventSystem::Move(Pointer& pointer) {
    // A touch that is not down hovers over nothing, so its moves only update the position.
    if (pointer.down || !Input::IsTouch(pointer.data.pointerId)) {
        RaycastHit hit;
        UpdateHover(pointer, Raycast(pointer.data.position, hit) ? hit.element : nullptr);
    }
    if (!pointer.down) {
        return;
    }
    BeginDragIfMoved(pointer);
    if (pointer.data.dragging) {
        Send<DragHandler>(pointer.dragged.Get(),
                          [&](DragHandler& handler) { handler.OnDrag(pointer.data); });
    }
}

void EventSystem::BeginDragIfMoved(Pointer& pointer) {
    Element* dragged = pointer.dragged.Get();
    if (dragged == nullptr || pointer.data.dragging) {
        return;
    }
    const DragHandler* handler = FirstHandler<DragHandler>(*dragged);
    // Straight distance from the press, not the path travelled. With a threshold of 10, an offset
    // of (6, 8) is exactly 10 and starts the drag, while (6, 7) is about 9.2 and waits. A handler
    // that ignores the threshold starts on the first move event.
    const float moved = (pointer.data.position - pointer.data.pressPosition).Length();
    if (handler == nullptr || (handler->UsesDragThreshold() && moved < dragThreshold_)) {
        return;
    }
    pointer.data.dragging = true;
    Send<DragHandler>(dragged, [&](DragHandler& drag) { drag.OnBeginDrag(pointer.data); });
    // A drag of something other than what was pressed takes the press away: no click follows.
    if (Element* pressed = pointer.pressed.Get(); pressed != nullptr && pressed != dragged) {
        Send<PointerUpHandler>(pressed,
                               [&](PointerUpHandler& up) { up.OnPointerUp(pointer.data); });
        // With the handle cleared, Release sends no second pointer-up. If the pressed element is
        // also the dragged one, this branch is skipped and a click can still follow the drag.
        pointer.pressed.Reset();
        pointer.eligibleForClick = false;
    }
}

void EventSystem::Release(Pointer& pointer, bool cancelled) {
    if (!pointer.down) {
        return;
    }
    pointer.down = false;
    RaycastHit hit;
    // A cancelled release has no target, so it cannot click and the hover ends below.
    Element* target = !cancelled && Raycast(pointer.data.position, hit) ? hit.element : nullptr;
    Element* pressed = pointer.pressed.Get();
    Send<PointerUpHandler>(pressed, [&](PointerUpHandler& up) { up.OnPointerUp(pointer.data); });
    // The handle is read again because the pointer-up handlers may have destroyed the pressed
    // element, which would leave the raw pointer dangling.
    if (!cancelled && pointer.eligibleForClick && pressed != nullptr &&
        pointer.pressed.Get() == pressed && FindHandler<PointerClickHandler>(target) == pressed) {
        Send<PointerClickHandler>(
            pressed, [&](PointerClickHandler& click) { click.OnPointerClick(pointer.data); });
    }
    // The flag is cleared only after this, so the pointer-up, click and end-drag handlers can
    // still see that a drag was under way.
    if (pointer.data.dragging) {
        Send<DragHandler>(pointer.dragged.Get(),
                          [&](DragHandler& drag) { drag.OnEndDrag(pointer.data); });
    }
    pointer.data.dragging = false;
    pointer.pressed.Reset();
    pointer.dragged.Reset();
    UpdateHover(pointer, Input::IsTouch(pointer.data.pointerId) ? nullptr : target);
}

// Enter and exit for the elements between the hit and the root that changed.
void EventSystem::UpdateHover(Pointer& pointer, Element* hit) {
    chain_.clear();
    for (Element* element = hit; element != nullptr; element = element->ParentElement()) {
        chain_.emplace_back(element);
    }
    // Exits go out before enters. Moving from one child to its sibling exits the first and enters
    // the second; their shared parent is in both chains and hears nothing.
    for (const Handle<Element>& entered : pointer.entered) {
        if (Element* element = entered.Get(); element != nullptr && !Holds(chain_, element)) {
            Send<PointerExitHandler>(
                element, [&](PointerExitHandler& exit) { exit.OnPointerExit(pointer.data); });
        }
    }
    for (const Handle<Element>& now : chain_) {
        if (Element* element = now.Get(); element != nullptr && !Holds(pointer.entered, element)) {
            Send<PointerEnterHandler>(
                element, [&](PointerEnterHandler& enter) { enter.OnPointerEnter(pointer.data); });
        }
    }
    // Swapped only now because the loop above compares against the old chain. The old buffer is
    // left in chain_ for reuse.
    pointer.entered.swap(chain_);
}

void EventSystem::SelectFrom(Element* element) {
    SetSelected(element != nullptr ? FirstHandler<Selectable>(*element) : nullptr);
}

}  // namespace qm
