#pragma once

#include <cstdint>

namespace qm {

enum class PointerPhase { Down, Move, Up, Cancel };

// One pointer change in screen pixels, origin at the window's bottom-left.
// The mouse is pointer id -1; every touch finger has its own id from 0.
struct PointerEvent {
    std::int64_t pointerId = -1;
    PointerPhase phase = PointerPhase::Move;
    float x = 0.0f;
    float y = 0.0f;
};

}  // namespace qm
