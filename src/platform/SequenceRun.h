#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "platform/Handle.h"
#include "platform/Sequence.h"

namespace qm {

class Behaviour;
class SequenceScheduler;

enum class SequenceWait { None, NextFrame, Seconds, Until, EndOfFrame };

// The state of one started sequence, shared by every coroutine nested inside it.
struct SequenceRun {
    SequenceScheduler* scheduler = nullptr;
    Sequence task;
    Handle<Behaviour> owner;
    std::coroutine_handle<> leaf;  // the innermost coroutine, resumed when its wait is over
    SequenceWait wait = SequenceWait::None;
    std::uint64_t wakeFrame = 0;
    double wakeTime = 0.0;
    std::function<bool()> predicate;
    bool executing = false;
    bool stopRequested = false;
    bool finished = false;
};

}  // namespace qm
