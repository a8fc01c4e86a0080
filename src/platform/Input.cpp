/*
 * Gathers key and pointer changes as they are injected and publishes them once a frame. BeginFrame
 * must run before the game reads input, as the getters see only what it last moved over.
 */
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

void Input::BeginFrame() {
    frameEvents_.swap(pending_);
    pending_.clear();
    // A press and release within one frame still counts as held for that frame.
    for (std::size_t index = 0; index < KeyCount; ++index) {
        wentDown_[index] = pendingDown_[index];
        held_[index] = pendingHeld_[index] || pendingDown_[index];
    }
    pendingDown_ = {};
    TrackTouches();
}

void Input::TrackTouches() {
    for (const PointerEvent& event : frameEvents_) {
        if (event.pointerId == MousePointerId) {
            continue;
        }
        if (event.phase == PointerPhase::Down) {
            touchesDown_.insert(event.pointerId);
        } else if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel) {
            touchesDown_.erase(event.pointerId);
        }
    }
}

}  // namespace qm
