#include "platform/Input.h"

namespace qm {

void Input::InjectKeyDown(Key key) {
    pendingDown_[Index(key)] = true;
    // Held state lasts across frames until a key-up, while pendingDown_ is cleared by each
    // BeginFrame.
    pendingHeld_[Index(key)] = true;
}

void Input::InjectKeyUp(Key key) {
    pendingHeld_[Index(key)] = false;
}

void Input::InjectStick(Stick stick, Vector2 deflection) {
    pendingSticks_[StickIndex(stick)] = deflection;
}

void Input::ReleaseAll() {
    pendingHeld_ = {};
    pendingSticks_ = {};
}

void Input::BeginFrame() {
    frameEvents_.swap(pending_);
    pending_.clear();
    // A press and release within one frame still counts as held for that frame.
    for (std::size_t index = 0; index < KeyCount; ++index) {
        wentDown_[index] = pendingDown_[index];
        held_[index] = pendingHeld_[index] || pendingDown_[index];
    }
    pendingDown_ = {};
    sticks_ = pendingSticks_;
    TrackTouches();
    TrackNavigating();
}

void Input::TrackTouches() {
    for (const PointerEvent& event : frameEvents_) {
        if (!IsTouch(event.pointerId)) {
            continue;
        }
        if (event.phase == PointerPhase::Down) {
            touchesDown_.insert(event.pointerId);
        } else if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel) {
            touchesDown_.erase(event.pointerId);
        }
    }
}

// A key or a pushed stick turns the focus on; a mouse that really moves or clicks, or a finger
// that touches, turns it off. A mouse resting where it was (a window appearing under it) does
// not.
void Input::TrackNavigating() {
    for (const Key key : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Confirm}) {
        navigating_ = navigating_ || KeyWentDown(key);
    }
    for (const Vector2& stick : sticks_) {
        navigating_ = navigating_ || stick.Length() >= StickPush;
    }
    for (const PointerEvent& event : frameEvents_) {
        const Vector2 position{event.x, event.y};
        if (event.pointerId == MousePointerId) {
            const bool moved = mousePosition_ != position;
            mousePosition_ = position;
            navigating_ = navigating_ && !(moved || event.phase == PointerPhase::Down);
        } else if (IsTouch(event.pointerId) && event.phase == PointerPhase::Down) {
            navigating_ = false;
        }
    }
}

}  // namespace qm
