/*
 * Keeps started coroutine runs in runs_ and resumes a run's innermost coroutine once its wait is
 * over. A coroutine suspends through Park, which writes what it waits for into the shared run;
 * ResumeFrameWaits and ResumeEndOfFrameWaits read that later and hand the due runs to Resume.
 * Stopping takes two stages, because a coroutine frame must not be destroyed while its own code
 * executes: RequestStop marks the run, and Purge destroys and drops it once the step has returned.
 */
#include "platform/SequenceScheduler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/Wait.h"

namespace qm {
namespace {
// Sums of frame deltas drift by a few ulps; a wait of 0.5 s must end on the 30th 1/60 s frame.
constexpr double ClockTolerance = 1e-9;
}  // namespace

namespace wait {
// The wait goes into the run, so a coroutine nested several levels deep becomes the leaf that
// Resume continues directly. Parked in frame 10, it gets wakeFrame 11, which keeps a next-frame
// wait from ending in the frame that began it.
void Park(Sequence::CoroutineHandle waiting, SequenceWait kind, double seconds,
          std::function<bool()> predicate) {
    SequenceRun* run = waiting.promise().run;
    const FrameClock& clock = run->scheduler->Clock();
    run->leaf = waiting;
    run->wait = kind;
    run->wakeFrame = clock.FrameCount() + 1;
    run->wakeTime = clock.RealtimeSinceStartup() + seconds;
    run->predicate = std::move(predicate);
}
}  // namespace wait

SequenceScheduler::~SequenceScheduler() {
    StopEverything();
}

SequenceHandle SequenceScheduler::Start(Sequence sequence, Behaviour* owner) {
    if (!sequence.Valid() || sequence.Done()) {
        return {};
    }
    auto run = std::make_shared<SequenceRun>();
    run->scheduler = this;
    run->owner = owner;
    run->leaf = sequence.Coroutine();
    // The first step may already park, and Park reaches the scheduler through this pointer, so it
    // is set before Resume.
    sequence.Coroutine().promise().run = run.get();
    run->task = std::move(sequence);
    runs_.push_back(run);
    // The first step runs before Start returns; a sequence that finishes in it is purged at once,
    // and its handle then refers to an expired run.
    Resume(*run);
    Purge();
    return SequenceHandle(run);
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    if (const std::shared_ptr<SequenceRun> run = handle.Run()) {
        RequestStop(*run);
        Purge();
    }
}

void SequenceScheduler::StopAll(const Behaviour* owner) {
    for (const auto& run : runs_) {
        // Runs whose owner no longer exists are stopped too, whichever owner was asked for.
        if (run->owner.Get() == owner || run->owner.Get() == nullptr) {
            RequestStop(*run);
        }
    }
    Purge();
}

void SequenceScheduler::StopEverything() {
    for (const auto& run : runs_) {
        RequestStop(*run);
    }
    Purge();
}

bool SequenceScheduler::IsDue(const SequenceRun& run) const {
    switch (run.wait) {
        case SequenceWait::NextFrame:
            return clock_.FrameCount() >= run.wakeFrame;
        case SequenceWait::Seconds:
            return clock_.RealtimeSinceStartup() + ClockTolerance >= run.wakeTime;
        case SequenceWait::Until:
            // The frame test comes first, so the predicate is not called in the frame that parked
            // it; an empty predicate never becomes due.
            return clock_.FrameCount() >= run.wakeFrame && run.predicate && run.predicate();
        case SequenceWait::None:
        case SequenceWait::EndOfFrame:
            return false;
    }
    return false;
}

double SequenceScheduler::NextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& run : runs_) {
        if (run->stopRequested || run->finished) {
            continue;
        }
        // One run waiting for anything but seconds settles the answer; otherwise wake times 2.0
        // and 1.5 give 1.5.
        if (run->wait != SequenceWait::Seconds) {
            return 0.0;
        }
        due = std::min(due, run->wakeTime);
    }
    return due;
}

void SequenceScheduler::ResumeFrameWaits() {
    // A step may start or stop sequences, which changes runs_, so the loop walks a copy that also
    // keeps its runs alive. Runs started meanwhile are not visited in this pass, and those stopped
    // meanwhile are skipped by their flag.
    const std::vector<std::shared_ptr<SequenceRun>> snapshot = runs_;
    for (const auto& run : snapshot) {
        if (run->stopRequested || run->finished) {
            continue;
        }
        if (!run->owner) {
            RequestStop(*run);
            continue;
        }
        if (IsDue(*run)) {
            Resume(*run);
        }
    }
    Purge();
}

void SequenceScheduler::ResumeEndOfFrameWaits() {
    const std::vector<std::shared_ptr<SequenceRun>> snapshot = runs_;
    for (const auto& run : snapshot) {
        if (!run->stopRequested && !run->finished && run->owner &&
            run->wait == SequenceWait::EndOfFrame) {
            Resume(*run);
        }
    }
    Purge();
}

void SequenceScheduler::Resume(SequenceRun& run) {
    // Cleared before resuming, so that whatever wait is set afterwards comes from this step's own
    // Park.
    run.wait = SequenceWait::None;
    run.executing = true;
    run.leaf.resume();
    run.executing = false;
    if (run.finished) {
        // An exception that escaped the outermost coroutine is kept in its promise; it is logged
        // here and does not reach the other runs.
        if (const std::exception_ptr failure = run.task.Coroutine().promise().exception) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                Log::Error(std::string("Sequence failed: ") + error.what());
            } catch (...) {
                Log::Error("Sequence failed.");
            }
        }
    }
}

void SequenceScheduler::RequestStop(SequenceRun& run) {
    run.stopRequested = true;
    if (!run.executing) {
        run.task = Sequence();  // destroys every nested frame and its locals
    }
}

void SequenceScheduler::Purge() {
    for (const auto& run : runs_) {
        // Catches runs that were stopped from inside their own step, when RequestStop could only
        // set the flag.
        if (run->stopRequested && !run->executing && run->task.Valid()) {
            run->task = Sequence();
        }
    }
    std::erase_if(runs_, [](const std::shared_ptr<SequenceRun>& run) {
        return !run->executing && (run->finished || run->stopRequested);
    });
}

std::size_t SequenceScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(runs_.begin(), runs_.end(), [](const auto& run) {
        return !run->finished && !run->stopRequested;
    }));
}

}  // namespace qm
