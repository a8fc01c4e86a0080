/*
 * Starts coroutines on behaviours and steps the engine by hand to see when each one resumes. A
 * sequence runs up to its first wait inside StartSequence; after that, steps of the engine carry
 * it on. The behaviours note their progress in members, which the tests compare with the number of
 * steps taken. Each sequence belongs to the behaviour that started it, and stopping or destroying
 * that owner ends it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Wait.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

constexpr double Frame = 1.0 / 60.0;

class Recorder : public Behaviour {
public:
    std::vector<std::string> events;

    // Needs as many steps as it has frames: with 3, "frame 0" is noted at the start and "frames
    // done" in the third step.
    Sequence CountFrames(int frames) {
        for (int index = 0; index < frames; ++index) {
            events.push_back("frame " + std::to_string(index));
            co_await wait::NextFrame{};
        }
        events.push_back("frames done");
    }

    Sequence WaitReal(double seconds) {
        events.push_back("waiting");
        co_await wait::Seconds{seconds};
        events.push_back("waited");
    }

    // Awaits other sequences directly, so they run as part of this one and need no StartSequence
    // of their own.
    Sequence Outer() {
        events.push_back("outer start");
        co_await CountFrames(2);
        events.push_back("outer after inner");
        co_await WaitReal(0.1);
        events.push_back("outer end");
    }

    // The pointer is taken by value and so lives in the coroutine's own state; its use count tells
    // whether that state has been freed. The wait of 100 s is far longer than the tests run.
    Sequence HoldsResource(std::shared_ptr<int> resource) {
        co_await wait::Seconds{100.0};
        events.push_back("never " + std::to_string(*resource));
    }
};

class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() : engine_(Options()) {}

    EngineOptions Options() {
        EngineOptions options;
        options.dataDirectory = directory_.Path();
        return options;
    }

    void Frames(int count) {
        for (int index = 0; index < count; ++index) {
            engine_.Step(Frame);
        }
    }

    // Each call makes a separate object, so two recorders are two owners despite the shared name.
    Recorder& MakeRecorder() { return engine_.CreateObject("Owner").AddBehaviour<Recorder>(); }

    // Must come before engine_, whose construction reads this path through Options().
    test::TemporaryDirectory directory_;
    Engine engine_;
};

TEST_F(SequenceTest, FirstStepRunsAtOnceAndEachFrameWaitEndsAStep) {
    Recorder& recorder = MakeRecorder();
    SequenceHandle handle = recorder.StartSequence(recorder.CountFrames(3));
    EXPECT_EQ(recorder.events, std::vector<std::string>{"frame 0"});
    Frames(2);
    EXPECT_EQ(recorder.events.back(), "frame 2");
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_EQ(recorder.events.back(), "frames done");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine_.Sequences().RunningCount(), 0U);
}

TEST_F(SequenceTest, RealTimeWaitFollowsTheManualClock) {
    Recorder& recorder = MakeRecorder();
    recorder.StartSequence(recorder.WaitReal(0.5));
    Frames(29);  // 0.483 s
    EXPECT_EQ(recorder.events.back(), "waiting");
    // The step that brings the clock to the requested time also resumes the sequence; no further
    // frame is needed.
    Frames(1);  // 0.5 s
    EXPECT_EQ(recorder.events.back(), "waited");
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    Recorder& recorder = MakeRecorder();
    recorder.StartSequence(recorder.Outer());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"outer start", "frame 0"}));
    Frames(2);
    // The first step notes "frame 1". The second ends the inner sequence and, within the same
    // step, carries the outer one on into its next wait.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"outer start", "frame 0", "frame 1", "frames done",
                                        "outer after inner", "waiting"}));
    // Six frames of 1/60 s make up the 0.1 s wait.
    Frames(6);
    EXPECT_EQ(recorder.events.back(), "outer end");
}

TEST_F(SequenceTest, StopOneLeavesTheOthersRunning) {
    Recorder& recorder = MakeRecorder();
    SequenceHandle first = recorder.StartSequence(recorder.CountFrames(5));
    SequenceHandle second = recorder.StartSequence(recorder.WaitReal(0.05));
    recorder.StopSequence(first);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    // The wait of 0.05 s takes three frames, so five are enough for it to end, and would also have
    // let the stopped sequence note "frame 1".
    Frames(5);
    EXPECT_EQ(recorder.events.back(), "waited");
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "frame 1"), 0);
}

// The use count is 2 while the sequence holds its copy and falls to 1 as soon as StopAllSequences
// returns, with no step in between.
TEST_F(SequenceTest, StopAllEndsOnlyTheOwnersSequencesAndFreesTheirLocals) {
    Recorder& recorder = MakeRecorder();
    Recorder& other = MakeRecorder();
    auto resource = std::make_shared<int>(7);
    recorder.StartSequence(recorder.HoldsResource(resource));
    recorder.StartSequence(recorder.Outer());
    SequenceHandle survivor = other.StartSequence(other.CountFrames(3));
    EXPECT_EQ(resource.use_count(), 2);
    recorder.StopAllSequences();
    EXPECT_EQ(resource.use_count(), 1);
    EXPECT_TRUE(survivor.IsRunning());
    Frames(3);
    EXPECT_EQ(other.events.back(), "frames done");
}

TEST_F(SequenceTest, DestroyingTheOwnerMidWaitStopsItsSequences) {
    Recorder& recorder = MakeRecorder();
    auto resource = std::make_shared<int>(1);
    SequenceHandle handle = recorder.StartSequence(recorder.HoldsResource(resource));
    recorder.Object().Destroy();
    // The handle reports the end right after Destroy, before the frame in which the object is
    // freed.
    EXPECT_FALSE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(resource.use_count(), 1);
    EXPECT_EQ(engine_.Sequences().RunningCount(), 0U);
}

// Ends its own sequences from within their running steps. The increment after the last wait in
// each must not be reached.
class SelfStopper : public Behaviour {
public:
    int steps = 0;
    Sequence StopsItself() {
        ++steps;
        co_await wait::NextFrame{};
        ++steps;
        StopAllSequences();  // from inside a running step, as a restart does
        co_await wait::NextFrame{};
        ++steps;
    }
    Sequence DestroysOwner() {
        co_await wait::NextFrame{};
        Object().Destroy();
        co_await wait::NextFrame{};
        ++steps;
    }
};

TEST_F(SequenceTest, StoppingOrDestroyingFromInsideARunningStepIsSafe) {
    SelfStopper& stopper = engine_.CreateObject("Stopper").AddBehaviour<SelfStopper>();
    stopper.StartSequence(stopper.StopsItself());
    Frames(3);
    // One increment comes before the first wait and one after it; a value of 3 would mean the
    // stopped sequence had been resumed.
    EXPECT_EQ(stopper.steps, 2);

    SelfStopper& destroyer = engine_.CreateObject("Destroyer").AddBehaviour<SelfStopper>();
    destroyer.StartSequence(destroyer.DestroysOwner());
    Frames(3);
    EXPECT_EQ(engine_.FindObject("Destroyer"), nullptr);
    EXPECT_EQ(engine_.Sequences().RunningCount(), 0U);
}

class Flag : public Behaviour {
public:
    bool raised = false;
    bool passed = false;
    Sequence WaitForFlag() {
        // The condition reads a member through this, which works because the sequence ends with
        // its owner.
        co_await wait::Until{[this] { return raised; }};
        passed = true;
    }
};

TEST_F(SequenceTest, UntilIsCheckedOncePerFrame) {
    Flag& flag = engine_.CreateObject("Flag").AddBehaviour<Flag>();
    flag.StartSequence(flag.WaitForFlag());
    Frames(3);
    EXPECT_FALSE(flag.passed);
    flag.raised = true;
    // Raising the flag resumes nothing by itself; the condition is looked at again in the next
    // step.
    EXPECT_FALSE(flag.passed);
    Frames(1);
    EXPECT_TRUE(flag.passed);
}

}  // namespace
}  // namespace qm
