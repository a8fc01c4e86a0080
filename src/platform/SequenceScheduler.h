#pragma once

#include <memory>
#include <vector>

#include "platform/FrameClock.h"
#include "platform/Sequence.h"
#include "platform/SequenceRun.h"

namespace qm {

class Behaviour;

// Runs the engine's timed sequences: started runs, their waits, and stopping them safely even
// from inside a running step.
class SequenceScheduler {
public:
    explicit SequenceScheduler(const FrameClock& clock) : clock_(clock) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle Start(Sequence sequence, Behaviour* owner);
    void Stop(const SequenceHandle& handle);
    void StopAll(const Behaviour* owner);
    void StopEverything();

    void ResumeFrameWaits();
    void ResumeEndOfFrameWaits();

    std::size_t RunningCount() const;
    // The clock's real time at which a sequence next resumes: now for one waiting a frame or
    // a condition (checked every frame), its wake time for one waiting seconds, infinity for none.
    double NextDue() const;
    const FrameClock& Clock() const { return clock_; }

private:
    bool IsDue(const SequenceRun& run) const;
    void Resume(SequenceRun& run);
    void RequestStop(SequenceRun& run);
    void Purge();

    const FrameClock& clock_;
    std::vector<std::shared_ptr<SequenceRun>> runs_;
};

}  // namespace qm
