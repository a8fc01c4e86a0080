#pragma once

#include <array>
#include <cstddef>
#include <set>
#include <vector>

#include "platform/PointerEvent.h"

namespace qm {

// Escape is also the Android back key; Screenshot is the key that took one (the window
// captures the frame itself, this only tells the game it happened).
enum class Key { Escape, Space };

// This frame's input: pointer changes in order, the keys that went down and the keys held.
// The engine fills it from SDL events (or tests inject), the UI event system consumes the
// pointers.
class Input {
public:
    static constexpr std::int64_t MousePointerId = -1;

    void InjectPointer(const PointerEvent& event) { pending_.push_back(event); }
    void InjectKeyDown(Key key);
    void InjectKeyUp(Key key);

    // Moves what arrived since the last frame into this frame's view.
    void BeginFrame();

    const std::vector<PointerEvent>& PointerEvents() const { return frameEvents_; }
    bool KeyWentDown(Key key) const { return wentDown_[Index(key)]; }
    bool KeyHeld(Key key) const { return held_[Index(key)]; }
    // Fingers on the screen at the end of this frame's pointer changes (the mouse not counted).
    std::size_t TouchesDown() const { return touchesDown_.size(); }
    bool HasKeyboard() const { return true; }

private:
    static constexpr std::size_t KeyCount = 2;
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    void TrackTouches();

    std::vector<PointerEvent> pending_;
    std::vector<PointerEvent> frameEvents_;
    std::array<bool, KeyCount> pendingDown_{};
    std::array<bool, KeyCount> pendingHeld_{};
    std::array<bool, KeyCount> wentDown_{};
    std::array<bool, KeyCount> held_{};
    std::set<std::int64_t> touchesDown_;
};

}  // namespace qm
