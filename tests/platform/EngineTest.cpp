/*
 * Drives an Engine and checks behaviour lifecycle, the object tree, scene loads, input, the clock,
 * drawing and the waiting between frames. Probe and JournalSystem append to one shared Journal, so
 * the order of calls can be compared as a list of strings. The EngineTest fixture supplies an
 * engine with its own data directory that its tests advance through Step. The window tests build
 * their own engine and call Start first; the last two then hand control to Run, which returns
 * after a behaviour calls Quit.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineSystem.h"
#include "platform/Handle.h"
#include "platform/LogCapture.h"
#include "platform/Wait.h"
#include "platform/sdl/SdlEventPump.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

constexpr double Frame = 1.0 / 60.0;

// One list for the whole process, so entries from an earlier test stay until someone clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records each callback it receives as its name and a word, for example "p update". The name tells
// probes apart when they share the journal.
class Probe : public Behaviour {
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}

protected:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override { Note("disabled"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "paused" : "resumed"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const std::string& what) { Journal().push_back(name_ + " " + what); }
    std::string name_;
};

// Notes its phases, as the audio engine and the renderer receive them.
class JournalSystem : public EngineSystem {
public:
    ~JournalSystem() override { Journal().push_back("system gone"); }
    void EngineStarted() override { Journal().push_back("system started"); }
    void BeginFrame(double unscaledDelta) override {
        Journal().push_back("system frame of " + std::to_string(unscaledDelta));
    }
};

// The directory is declared before the engine because Options reads its path while the engine is
// being constructed. The reverse order of destruction also keeps the folder in place until the
// engine is gone.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine_(Options()) { Journal().clear(); }

    EngineOptions Options() {
        EngineOptions options;
        options.dataDirectory = directory_.Path();
        return options;
    }

    test::TemporaryDirectory directory_;
    Engine engine_;
};

// Adding the behaviour notes created and enabled before any frame runs; start waits for the first
// step. Switching the object off and on repeats disabled and enabled but not start. The last step
// adds no update, because the object was already marked for destruction.
TEST_F(EngineTest, BehaviourLifecycleFollowsTheFrameOrder) {
    GameObject& object = engine_.CreateObject("Object");
    object.AddBehaviour<Probe>("p");
    engine_.Step(Frame);
    object.SetActive(false);
    engine_.Step(Frame);  // inactive: no calls
    object.SetActive(true);
    engine_.SetApplicationPaused(true);
    engine_.SetApplicationPaused(false);
    object.Destroy();
    engine_.Step(Frame);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p created", "p enabled", "p start", "p update",
                                                   "p late", "p disabled", "p enabled", "p paused",
                                                   "p resumed", "p disabled", "p destroyed"}));
}

TEST(EngineCompositionTest, AnAdoptedSystemLeadsEachFrameAndOutlivesEveryObject) {
    Journal().clear();
    test::TemporaryDirectory directory;
    EngineOptions options;
    options.dataDirectory = directory.Path();
    {
        // The inner scope destroys the engine before the journal is compared, so the entries from
        // its teardown are part of the expected list.
        Engine engine(options);
        // Adopt takes ownership, so the system's destructor runs with the engine and writes
        // "system gone" after the probe's last entry.
        engine.Adopt(std::make_unique<JournalSystem>());
        engine.CreateObject("Object").AddBehaviour<Probe>("p");
        std::string failure;
        ASSERT_TRUE(engine.Start(failure)) << failure;
        engine.Step(0.5);
    }
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"p created", "p enabled", "system started",
                                        "system frame of 0.500000", "p start", "p update", "p late",
                                        "p disabled", "p destroyed", "system gone"}));
}

TEST_F(EngineTest, DisabledBehaviourGetsNoFrameCalls) {
    Probe& probe = engine_.CreateObject("Object").AddBehaviour<Probe>("p");
    probe.SetEnabled(false);
    // Drops the entries made by adding and disabling the probe, so that anything left comes from
    // the step.
    Journal().clear();
    engine_.Step(Frame);
    EXPECT_TRUE(Journal().empty());
}

// Destroying the parent takes effect on the child too: its handle turns null and it counts as
// inactive at once, while the memory stays until the step ends.
TEST_F(EngineTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesSeeItAtOnce) {
    GameObject& parent = engine_.CreateObject("Parent");
    GameObject& child = parent.AddChild("Child");
    Handle<GameObject> handle(&child);
    parent.Destroy();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(engine_.FindObject("Parent"), nullptr);
    EXPECT_EQ(engine_.Roots().size(), 1U);  // still allocated until the frame ends
    engine_.Step(Frame);
    EXPECT_TRUE(engine_.Roots().empty());
}

// A click that rebuilds the tree holding the button: the pattern every screen uses.
class Rebuilder : public Behaviour {
public:
    // The first call has no old screen to destroy. Later calls mark the old one and build its
    // successor in the same frame, so both exist until the frame ends.
    void Rebuild() {
        if (root_ != nullptr) {
            root_->Destroy();
        }
        root_ = &GetEngine().CreateObject("Screen");
        button_ = &root_->AddChild("Button");
    }
    void ClickButton() {
        // Rebuild overwrites button_, so the pressed button has to be remembered first.
        GameObject* pressed = button_;
        Rebuild();  // destroys the pressed button while its click is running
        EXPECT_TRUE(pressed->IsDestroyed());
        EXPECT_EQ(pressed->Name(), "Button");  // still readable until the frame ends
    }

protected:
    void Update() override { ClickButton(); }

private:
    GameObject* root_ = nullptr;
    GameObject* button_ = nullptr;
};

// Each step replaces the screen once from inside Update. After three steps the roots are the
// controller and the newest screen, hence 2; a larger number would mean old screens were not
// freed.
TEST_F(EngineTest, DestroyingTheTreeOfARunningClickIsSafe) {
    Rebuilder& rebuilder = engine_.CreateObject("Controller").AddBehaviour<Rebuilder>();
    rebuilder.Rebuild();
    for (int frame = 0; frame < 3; ++frame) {
        engine_.Step(Frame);
    }
    EXPECT_EQ(engine_.Roots().size(), 2U);
}

// FindPath starts below the object it is called on and leaves out that object's name, while Path
// begins with the root's. FindDescendant finds the button by name alone, two levels down.
TEST_F(EngineTest, FindByPathFollowsChildNames) {
    GameObject& root = engine_.CreateObject("Canvas");
    GameObject& frame = root.AddChild("Current Frame");
    GameObject& button = frame.AddChild("NewGame");
    EXPECT_EQ(root.FindPath("Current Frame/NewGame"), &button);
    EXPECT_EQ(root.FindPath("Current Frame/Missing"), nullptr);
    EXPECT_EQ(root.FindDescendant("NewGame"), &button);
    EXPECT_EQ(button.Path(), "Canvas/Current Frame/NewGame");
}

// Moving First to the end turns the order into Second, First, so its index goes from 0 to 1. A
// null parent makes an object a root again, placed after the existing roots.
TEST_F(EngineTest, SiblingOrderAndReparenting) {
    GameObject& root = engine_.CreateObject("Root");
    GameObject& first = root.AddChild("First");
    GameObject& second = root.AddChild("Second");
    first.SetAsLastSibling();
    EXPECT_EQ(&root.Child(0), &second);
    EXPECT_EQ(first.SiblingIndex(), 1);
    GameObject& other = engine_.CreateObject("Other");
    second.SetParent(&other);
    EXPECT_EQ(second.Parent(), &other);
    EXPECT_EQ(root.ChildCount(), 1U);
    second.SetParent(nullptr);
    EXPECT_EQ(engine_.Roots().back().get(), &second);
}

TEST_F(EngineTest, SceneLoadKeepsSurvivorsAndDestroysTheRest) {
    engine_.Scenes().Register("First", [](Engine& engine) { engine.CreateObject("First Object"); });
    engine_.Scenes().Register("Second",
                              [](Engine& engine) { engine.CreateObject("Second Object"); });
    ASSERT_TRUE(engine_.Scenes().LoadNow("First"));
    GameObject& music = engine_.CreateObject("Music Host");
    // Set on the host alone; the check for "Voice" shows that its children survive with it.
    music.KeepAcrossSceneLoads();
    music.AddChild("Voice");

    // Load only queues the scene, unlike LoadNow above, so the old objects can still be found
    // until the step.
    EXPECT_TRUE(engine_.Scenes().Load("Second"));
    EXPECT_NE(engine_.FindObject("First Object"), nullptr);  // loads at the frame's end
    engine_.Step(Frame);
    EXPECT_EQ(engine_.FindObject("First Object"), nullptr);
    EXPECT_NE(engine_.FindObject("Second Object"), nullptr);
    EXPECT_NE(engine_.FindObject("Voice"), nullptr);
    EXPECT_EQ(engine_.Scenes().ActiveScene(), "Second");
}

TEST_F(EngineTest, UnknownSceneLogsAndChangesNothing) {
    LogCapture log;
    engine_.Scenes().Register("AStage", [](Engine& engine) { engine.CreateObject("Room"); });
    engine_.Scenes().LoadNow("AStage");
    EXPECT_FALSE(engine_.Scenes().Load("BStage"));
    // A step would carry out a queued load, so this shows the refused one left nothing pending.
    engine_.Step(Frame);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown scene: BStage"));
    EXPECT_NE(engine_.FindObject("Room"), nullptr);
    EXPECT_EQ(engine_.Scenes().ActiveScene(), "AStage");
}

// The key is injected between frames, becomes visible in the next step and is gone in the one
// after, even though no key-up was sent.
TEST_F(EngineTest, EscapeIsSeenForExactlyOneFrame) {
    engine_.GetInput().InjectKeyDown(Key::Escape);
    engine_.Step(Frame);
    EXPECT_TRUE(engine_.GetInput().KeyWentDown(Key::Escape));
    engine_.Step(Frame);
    EXPECT_FALSE(engine_.GetInput().KeyWentDown(Key::Escape));
}

// Held and went down are separate: after two steps the key is still held, but its press belongs to
// the first. A press and release between two steps must still show as held for one frame, or a
// quick tap would be lost.
TEST_F(EngineTest, AHeldKeyLastsUntilReleasedAndATapWithinAFrameStillCounts) {
    Input& input = engine_.GetInput();
    input.InjectKeyDown(Key::Hint);
    engine_.Step(Frame);
    engine_.Step(Frame);
    EXPECT_TRUE(input.KeyHeld(Key::Hint));
    EXPECT_FALSE(input.KeyWentDown(Key::Hint));
    input.InjectKeyUp(Key::Hint);
    engine_.Step(Frame);
    EXPECT_FALSE(input.KeyHeld(Key::Hint));
    input.InjectKeyDown(Key::Hint);
    input.InjectKeyUp(Key::Hint);
    engine_.Step(Frame);
    EXPECT_TRUE(input.KeyHeld(Key::Hint)) << "down and up within one frame";
    engine_.Step(Frame);
    EXPECT_FALSE(input.KeyHeld(Key::Hint));
}

// Three pointers go down, but the mouse is left out, which gives 2. Cancel ends a touch just as Up
// does, and the mouse, still down, doesn't keep the count above 0.
TEST_F(EngineTest, TouchesDownCountFingersButNotTheMouse) {
    Input& input = engine_.GetInput();
    input.InjectPointer({Input::MousePointerId, PointerPhase::Down, 1.0f, 1.0f});
    input.InjectPointer({0, PointerPhase::Down, 1.0f, 1.0f});
    input.InjectPointer({1, PointerPhase::Down, 2.0f, 1.0f});
    engine_.Step(Frame);
    EXPECT_EQ(input.TouchesDown(), 2U);
    input.InjectPointer({0, PointerPhase::Up, 1.0f, 1.0f});
    input.InjectPointer({1, PointerPhase::Cancel, 2.0f, 1.0f});
    engine_.Step(Frame);
    EXPECT_EQ(input.TouchesDown(), 0U);
}

// The total is 0.25 + 0 + 0.5 = 0.75. The step with the negative delta adds no time but still
// counts as a frame, hence 3.
TEST_F(EngineTest, ClockAdvancesByTheGivenDeltas) {
    engine_.Step(0.25);
    engine_.Step(-1.0);  // a negative delta counts as none
    engine_.Step(0.5);
    EXPECT_DOUBLE_EQ(engine_.UnscaledDeltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(engine_.RealtimeSinceStartup(), 0.75);
    EXPECT_EQ(engine_.FrameCount(), 3U);
}

TEST_F(EngineTest, UrlOpenerReceivesTheAddress) {
    std::vector<std::string> opened;
    engine_.SetUrlOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    EXPECT_TRUE(engine_.OpenURL("https://example.org/"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
}

// Counts the frames the engine has its systems draw.
class DrawCounter : public EngineSystem {
public:
    void Render() override { ++draws; }
    int draws = 0;
};

TEST(WindowedEngineTest, DrawingOnlyScreenshotsSkipsTheFramesInBetween) {
    test::TemporaryDirectory directory;
    EngineOptions options;
    options.headless = false;
    options.dataDirectory = directory.Path();
    Engine engine(options);
    std::string failure;
    ASSERT_TRUE(engine.Start(failure)) << failure;
    DrawCounter counter;
    engine.AddSystem(counter);
    engine.DrawOnlyScreenshots(true);
    engine.Step(Frame);
    engine.Step(Frame);
    EXPECT_EQ(counter.draws, 0);
    const std::filesystem::path shot = directory.Path() / "shot.png";
    // The request is served by the next step, which draws once and writes the file before it
    // returns.
    engine.RequestScreenshot(shot);
    engine.Step(Frame);
    EXPECT_EQ(counter.draws, 1);
    EXPECT_TRUE(std::filesystem::exists(shot));
    engine.DrawOnlyScreenshots(false);
    engine.Step(Frame);
    EXPECT_EQ(counter.draws, 2);
    // The engine refers to the counter without owning it, and the counter, declared later, is
    // destroyed first. It has to be taken out before the scope ends.
    engine.RemoveSystem(counter);
}

// A behaviour that asks for frames only at the time it is told, and can quit the engine.
class Timed : public Behaviour {
public:
    // An absolute time on the engine's clock, not a delay.
    double due = DueNever;
    std::function<void()> onUpdate;
    double NextUpdateDue() const override { return due; }
    // A sequence that suspends for the given seconds and then ends Run.
    Sequence QuitAfter(double seconds) {
        co_await wait::Seconds{seconds};
        GetEngine().Quit();
    }

protected:
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
};

// Overrides nothing, so it stands for a behaviour that needs no frames.
class Idle : public Behaviour {};

// The earliest of what asks for a frame: behaviours that update, sequences, a redraw.
TEST_F(EngineTest, NextWorkIsDueAtTheEarliestThingAskedFor) {
    constexpr double never = std::numeric_limits<double>::infinity();
    engine_.CreateObject("idle").AddBehaviour<Idle>();
    engine_.Step(Frame);
    engine_.Step(Frame);
    // Taken once and not updated: after the next step the clock is one Frame further, which is why
    // later checks ask the engine for the time again.
    const double now = engine_.RealtimeSinceStartup();
    EXPECT_EQ(engine_.NextWorkDue(), never) << "a behaviour without updates asks for nothing";

    Timed& timed = engine_.CreateObject("timed").AddBehaviour<Timed>();
    EXPECT_EQ(engine_.NextWorkDue(), now) << "a behaviour's first frame is due at once";
    engine_.Step(Frame);
    EXPECT_EQ(engine_.NextWorkDue(), never);
    timed.due = now + 5.0;
    EXPECT_DOUBLE_EQ(engine_.NextWorkDue(), now + 5.0);

    // The sequence is due about 2 seconds from here and the behaviour about 5, so the answer moves
    // to the earlier one.
    timed.StartSequence(timed.QuitAfter(2.0));
    EXPECT_DOUBLE_EQ(engine_.NextWorkDue(), engine_.RealtimeSinceStartup() + 2.0)
        << "a sequence's wait for seconds ends at its time";
    timed.due = 0.0;
    EXPECT_EQ(engine_.NextWorkDue(), engine_.RealtimeSinceStartup())
        << "a time already past is now";
    // Clears the other requests, the due time and the sequence, before expecting nothing to be
    // due.
    timed.due = never;
    timed.Object().SetActive(false);
    timed.StopAllSequences();
    EXPECT_EQ(engine_.NextWorkDue(), never) << "an inactive behaviour asks for nothing";
    // A redraw is due now even though no behaviour or sequence asks for a frame.
    engine_.ForceRedraw();
    EXPECT_EQ(engine_.NextWorkDue(), engine_.RealtimeSinceStartup());
}

EngineOptions WindowOptions(const test::TemporaryDirectory& directory) {
    EngineOptions options;
    options.headless = false;
    options.windowWidth = 160;
    options.windowHeight = 90;
    options.dataDirectory = directory.Path();
    return options;
}

// A free-running window whose screen is still steps no frames while it waits: the first frame,
// the one after it (a presented frame is followed by one more), then the frame that is due.
TEST(WindowedEngineTest, AStillScreenSleepsUntilItsSequenceIsDue) {
    test::TemporaryDirectory directory;
    Engine engine(WindowOptions(directory));
    std::string failure;
    ASSERT_TRUE(engine.Start(failure)) << failure;
    Timed& timed = engine.CreateObject("timed").AddBehaviour<Timed>();
    timed.StartSequence(timed.QuitAfter(0.5));
    engine.Run();
    // Allows one frame beyond the three described above. Stepping at 60 frames a second would take
    // about 30 in this half second.
    EXPECT_LE(engine.Stats().FramesStepped(), 4U);
    EXPECT_GE(engine.RealtimeSinceStartup(), 0.5);
}

// A worker's result wakes a sleeping window at once; its next due time is far away.
TEST(WindowedEngineTest, AWorkerWakesASleepingScreen) {
    test::TemporaryDirectory directory;
    Engine engine(WindowOptions(directory));
    std::string failure;
    ASSERT_TRUE(engine.Start(failure)) << failure;
    constexpr double fallback = 60.0;
    // Written by the worker and read by the update on the engine's thread, hence atomic.
    std::atomic<bool> finished{false};
    Timed& timed = engine.CreateObject("timed").AddBehaviour<Timed>();
    // Also ends the test if the wake is lost: the update at 60 seconds finds the flag set and
    // quits, and the time check below then fails instead of the test hanging.
    timed.due = fallback;
    timed.onUpdate = [&] {
        if (finished) {
            engine.Quit();
        }
    };
    // Declared after everything it refers to, so it is joined before those objects are destroyed.
    // The delay gives the window time to go to sleep first.
    std::jthread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The flag is set before the wake. In the other order the woken frame could still read
        // false and the window would sleep on until its due time.
        finished = true;
        SdlEventPump::WakeFromWorker();
    });
    engine.Run();
    EXPECT_TRUE(finished);
    EXPECT_LT(engine.RealtimeSinceStartup(), fallback) << "it slept until its due time";
    EXPECT_LE(engine.Stats().FramesStepped(), 4U);
}

}  // namespace
}  // namespace qm
