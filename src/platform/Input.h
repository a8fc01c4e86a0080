#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <vector>

#include "platform/PointerEvent.h"
#include "platform/Vector2.h"

namespace qm {

// What the keyboard and a gamepad say, one name for both. Escape is also the Android back key
// and the pad's B; Hint (Space, the pad's Y) shows the hotspot hint while held; the directions
// (arrows, D-pad, left stick) and Confirm (Enter, A) move and tap the focus; NextItem (Tab, X)
// selects the next inventory item; Pause is the pad's Start.
enum class Key { Escape, Hint, Up, Down, Left, Right, Confirm, NextItem, Pause };

enum class Stick { Left, Right };

// This frame's input: pointer changes in order, the keys that went down and the keys held, the
// sticks' deflections. The engine fills it from SDL events (or tests inject), the UI event
// system consumes the pointers and the focus keys.
class Input {
public:
    static constexpr std::int64_t MousePointerId = -1;
    // The pointer the focus taps and drags with and the pad's free cursor moves.
    static constexpr std::int64_t PadPointerId = -2;
    static constexpr std::size_t KeyCount = 9;

    // Touch fingers have ids from 0; the mouse and the pad's pointer hover.
    static bool IsTouch(std::int64_t pointerId) { return pointerId >= 0; }

    void InjectPointer(const PointerEvent& event) { pending_.push_back(event); }
    void InjectKeyDown(Key key);
    void InjectKeyUp(Key key);
    // A stick's deflection, each axis -1..1 with y up; it stays until the next one.
    void InjectStick(Stick stick, Vector2 deflection);
    // Every key and stick let go: the window lost the keyboard, or the pad went away.
    void ReleaseAll();

    // Moves what arrived since the last frame into this frame's view.
    void BeginFrame();

    const std::vector<PointerEvent>& PointerEvents() const { return frameEvents_; }
    bool KeyWentDown(Key key) const { return wentDown_[Index(key)]; }
    bool KeyHeld(Key key) const { return held_[Index(key)]; }
    // Takes this frame's press away from whoever reads it later in the frame.
    void ConsumeKey(Key key) { wentDown_[Index(key)] = false; }
    Vector2 StickDeflection(Stick stick) const { return sticks_[StickIndex(stick)]; }
    // Fingers on the screen at the end of this frame's pointer changes (the mouse not counted).
    std::size_t TouchesDown() const { return touchesDown_.size(); }
    // The player steers with keys or a pad rather than a pointer: a focus key or a stick moved
    // last, not the mouse or a finger.
    bool Navigating() const { return navigating_; }

private:
    static constexpr float StickPush = 0.5f;
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static std::size_t StickIndex(Stick stick) { return static_cast<std::size_t>(stick); }
    void TrackTouches();
    void TrackNavigating();

    std::vector<PointerEvent> pending_;
    std::vector<PointerEvent> frameEvents_;
    std::array<bool, KeyCount> pendingDown_{};
    std::array<bool, KeyCount> pendingHeld_{};
    std::array<bool, KeyCount> wentDown_{};
    std::array<bool, KeyCount> held_{};
    std::array<Vector2, 2> pendingSticks_{};
    std::array<Vector2, 2> sticks_{};
    std::set<std::int64_t> touchesDown_;
    std::optional<Vector2> mousePosition_;
    bool navigating_ = false;
};

}  // namespace qm
