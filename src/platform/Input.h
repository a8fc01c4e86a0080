#pragma once

#include <vector>

#include "platform/PointerEvent.h"

namespace qm {

enum class Key { Escape };

// This frame's input: pointer changes in order and the keys that went down. The engine fills
// it from SDL events (or tests inject), the UI event system consumes the pointers.
class Input {
public:
    static constexpr std::int64_t MousePointerId = -1;

    void InjectPointer(const PointerEvent& event) { pending_.push_back(event); }
    void InjectKeyDown(Key key);

    // Moves what arrived since the last frame into this frame's view.
    void BeginFrame();

    const std::vector<PointerEvent>& PointerEvents() const { return frameEvents_; }
    bool KeyWentDown(Key key) const;
    bool HasKeyboard() const { return true; }

private:
    std::vector<PointerEvent> pending_;
    std::vector<PointerEvent> frameEvents_;
    bool pendingEscape_ = false;
    bool escapeDown_ = false;
};

}  // namespace qm
