#pragma once

#include <coroutine>
#include <functional>

#include "platform/Sequence.h"
#include "platform/SequenceRun.h"

namespace qm {

// The awaitables of a Sequence. Each one parks the run's innermost coroutine with the
// condition the scheduler checks in the frame's sequence phase.
namespace wait {

void Park(Sequence::CoroutineHandle waiting, SequenceWait kind, double seconds = 0.0,
          std::function<bool()> predicate = {});

// Resumes in the next frame's sequence phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::CoroutineHandle waiting) const {
        Park(waiting, SequenceWait::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first sequence phase at least this many real (unscaled) seconds later.
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::CoroutineHandle waiting) const {
        Park(waiting, SequenceWait::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Checked once per frame, from the next frame on. When the predicate's captures own memory
// (handles, shared pointers), await a named Until: GCC 12 destroys the temporaries of a
// co_await expression twice, the lambda among them.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::CoroutineHandle waiting) const {
        Park(waiting, SequenceWait::Until, 0.0, predicate);
    }
    void await_resume() const noexcept {}
};

// Resumes after this frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::CoroutineHandle waiting) const {
        Park(waiting, SequenceWait::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

}  // namespace wait
}  // namespace qm
