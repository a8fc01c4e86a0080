/*
 * Plays short clips through a headless engine and checks when the ending film starts, what it
 * shows and how its sequence ends. Apart from the one on choosing a clip, a test calls OpenEngine,
 * then BeginEnding, which puts a host and a player on one object and has the host await the
 * player's sequence. The test then steps the engine by hand and reads the outcome from host,
 * player, surface and log. Engine time carries the timing checks while decoding takes real time,
 * so there are separate helpers to advance the one and to wait for the other.
 */
#include "stage_b/EndingVideoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/Texture.h"
#include "platform/Wait.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/StreamingAudioSource.h"
#include "platform/ui/Element.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "platform/video/FileVideoSource.h"
#include "platform/video/VideoPlayer.h"
#include "support/ClipFolder.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

constexpr double Frame = 1.0 / 60.0;

// Holds a clip back until the test opens it; one never opened never gets ready.
class Gate {
public:
    // The flag stays set, so a source that starts waiting after this call passes straight through.
    // Notifying after the lock is released lets a woken waiter take the mutex at once.
    void Open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

    bool WaitOpen(std::stop_token stop) {
        std::unique_lock lock(mutex_);
        // Returns the flag's value: true once open, false when a stop is requested while still
        // closed. Without the stop token, a thread waiting on a gate that no test opens could not
        // be ended.
        return opened_.wait(lock, stop, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    // The _any variant is needed because std::condition_variable has no wait that takes a stop
    // token.
    std::condition_variable_any opened_;
    bool open_ = false;
};

// Delays only Open; the other calls go straight to the file source. The wait takes place on
// whichever thread calls Open.
class GatedSource final : public VideoSource {
public:
    GatedSource(const std::filesystem::path& file, std::shared_ptr<Gate> gate)
        : file_(file), gate_(std::move(gate)) {}

    bool Open(std::stop_token stop, std::string& failure) override {
        if (!gate_->WaitOpen(stop)) {
            failure = "stopped";
            return false;
        }
        return file_.Open(stop, failure);
    }
    std::size_t Read(std::span<std::uint8_t> buffer) override { return file_.Read(buffer); }
    bool Seek(std::uint64_t position) override { return file_.Seek(position); }
    std::uint64_t Size() const override { return file_.Size(); }
    std::string Name() const override { return file_.Name(); }

private:
    FileVideoSource file_;
    // Shared, because some tests create the gate as a temporary and keep no pointer to it; the
    // opener and its sources then keep it alive.
    std::shared_ptr<Gate> gate_;
};

// Stands in for the second stage's controller: awaits the film, then completes the game.
class EndingHost : public Behaviour {
public:
    void Begin(EndingVideoPlayer& player, RawImage& surface) {
        StartSequence(AwaitEnding(player.Play(&surface, [this] { ++starts; })));
    }

    int starts = 0;
    bool completed = false;

private:
    // The film is taken by value so that it lives in this coroutine's own frame across the await.
    // The flag says that the wait is over, not that the film was seen: it is also set after a
    // failure or once the player is destroyed.
    Sequence AwaitEnding(Sequence film) {
        co_await film;
        completed = true;
    }
};

bool IsOpaqueBlack(const Texture& texture) {
    const std::vector<std::uint8_t>& pixels = texture.Pixels();
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        // Bytes run in groups of four, so indexes 3, 7, 11 and so on are alpha and must be 255,
        // while the colour bytes must be exactly 0. A texture without pixels does not count as
        // black.
        if (pixels[index] != (index % 4 == 3 ? 255 : 0)) {
            return false;
        }
    }
    return !pixels.empty();
}

bool IsClipBlue(const Texture& texture, int x, int y) {
    // Four bytes a pixel, row by row: in a 64-wide frame, (32, 18) starts at byte (18 * 64 + 32) *
    // 4 = 4736. The caller must keep x and y inside the texture, as nothing here checks them.
    const std::size_t offset = (static_cast<std::size_t>(y) * texture.Width() + x) * 4U;
    const std::vector<std::uint8_t>& pixels = texture.Pixels();
    constexpr int Tolerance = 8;
    const auto near = [&](std::size_t channel, int expected) {
        return std::abs(pixels[offset + channel] - expected) <= Tolerance;
    };
    return near(0, 51) && near(1, 102) && near(2, 204) && near(3, 255);
}

class EndingVideoPlayerTest : public ::testing::Test {
protected:
    // A headless engine whose "BStage/Ending" is this clip, or none when empty.
    void OpenEngine(const std::string& clip) {
        // Tests that loop over cases call this again, so the old engine goes before the folder it
        // was given is replaced.
        player_ = nullptr;
        engine_.reset();
        assets_ = std::make_unique<test::TemporaryDirectory>();
        EngineOptions options;
        options.assetsDirectory = assets_->Path();
        options.dataDirectory = assets_->Path() / "data";
        options.generatedDirectory = assets_->Path() / "generated";
        if (!clip.empty()) {
            const std::filesystem::path target = assets_->Path() / "Resources/BStage/Ending.mp4";
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(clips_.Path(clip), target);
        }
        engine_ = std::make_unique<Engine>(options);
        AudioEngine::AddTo(*engine_);
        // Comes last, so that messages from setting up the engine do not enter the error counts
        // the tests check.
        log_.Clear();
    }

    // The ending screen as the controller has it when the ending starts.
    void BeginEnding(EndingVideoPlayer::SourceOpener openSource = {}) {
        GameObject& controller = engine_->CreateObject("BStage Controller");
        host_ = &controller.AddBehaviour<EndingHost>();
        // An empty opener selects the player's default constructor, so the clip is then opened the
        // way the player does it by itself.
        player_ = openSource ? &controller.AddBehaviour<EndingVideoPlayer>(std::move(openSource))
                             : &controller.AddBehaviour<EndingVideoPlayer>();
        Element& screen = engine_->CreateObject<Element>("Ending");
        surface_ = &screen.AddElement("Ending video").AddBehaviour<RawImage>();
        surface_->SetRaycastTarget(false);
        // Starts hidden, so a test that finds the surface enabled knows that the player did it.
        surface_->SetEnabled(false);
        // Read just before the request, making Elapsed() the time since the film was asked for.
        requestTime_ = engine_->RealtimeSinceStartup();
        host_->Begin(*player_, *surface_);
    }

    // Clips that wait for `gate` before they can be read.
    static EndingVideoPlayer::SourceOpener GatedBy(std::shared_ptr<Gate> gate) {
        return [gate](const std::filesystem::path& clip) {
            return std::make_unique<GatedSource>(clip, gate);
        };
    }

    double Elapsed() const { return engine_->RealtimeSinceStartup() - requestTime_; }

    // One frame; the short sleep gives the decoding thread time, as a real frame would.
    void Step(double delta = Frame) {
        engine_->Step(delta);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The limit counts from the film's request, not from this call: with 1.6 given at 1.5 s, about
    // 0.1 s is left. The condition is tested before the first frame, so one that already holds
    // costs no time, and again at the end, so one met in the last frame still counts.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds) {
        while (!done() && Elapsed() < maxSeconds) {
            Step();
        }
        return done();
    }

    void StepFor(double seconds) {
        const double until = Elapsed() + seconds;
        // The extra second keeps StepUntil's own limit from ending the wait first. Time moves in
        // whole frames, so the wait can overshoot by up to one.
        StepUntil([&] { return Elapsed() >= until; }, until + 1.0);
    }

    // Frames that take no game time, so a busy machine's slow decoding cannot move the film's
    // timing; gives up after a few real seconds.
    bool HoldClockUntil(const std::function<bool()>& done) {
        // Measured on the real clock because engine time stands still in this loop and could not
        // end it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Step(0.0);
        }
        return done();
    }

    bool Prepared() const { return player_->Player() && player_->Player()->IsPrepared(); }
    bool Playing() const { return player_->Player() && player_->Player()->IsPlaying(); }

    const test::ClipFolder clips_{"three-seconds"};
    LogCapture log_;
    std::unique_ptr<test::TemporaryDirectory> assets_;
    // Declared after the folder and the log capture, so it is destroyed before them. The raw
    // pointers below refer to objects created in this engine and are set anew by BeginEnding.
    std::unique_ptr<Engine> engine_;
    EndingHost* host_ = nullptr;
    EndingVideoPlayer* player_ = nullptr;
    RawImage* surface_ = nullptr;
    double requestTime_ = 0.0;
};

// The game's own film is played to its end by WholeGameTest, which holds it to the same.
TEST_F(EndingVideoPlayerTest, AFilmPlaysLetterboxedWithSoundToItsEnd) {
    OpenEngine("sound.mp4");
    BeginEnding();
    ASSERT_TRUE(StepUntil([&] { return host_->completed; }, 30.0));

    const std::shared_ptr<Texture>& frame = player_->Frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Name(), "Ending movie frame");
    EXPECT_EQ(frame->Width(), 64);
    EXPECT_EQ(frame->Height(), 36);
    EXPECT_TRUE(frame->IsRenderTarget());
    EXPECT_EQ(surface_->GetTexture(), frame);
    EXPECT_TRUE(surface_->Enabled());

    const auto* fitter = surface_->GetElement().GetBehaviour<RatioFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->Mode(), AspectMode::FitInParent);
    EXPECT_FLOAT_EQ(fitter->AspectRatio(), 64.0f / 36.0f);

    ASSERT_TRUE(player_->AudioSource());
    const StreamingAudioSource& audio = *player_->AudioSource();
    // Frames played plus frames still queued give all the sound handed over, however much of it
    // has been heard. The tolerance is a hundredth of a second of sound.
    const auto pushed = static_cast<double>(audio.PlayedFrames() + audio.QueuedFrames());
    constexpr double ClipSeconds = 3.0;
    EXPECT_NEAR(pushed, VideoPlayer::SoundRate * ClipSeconds, VideoPlayer::SoundRate * 0.01);
    EXPECT_EQ(host_->starts, 1);
    EXPECT_TRUE(player_->Finished());
    EXPECT_EQ(log_.Count(LogLevel::Error), 0U);
}

// The three-second clip with its credits from one second on, as the film tool writes it.
void WriteCreditsStart(const std::filesystem::path& assets, double seconds) {
    // Needs the folder made by OpenEngine, and is called before BeginEnding so that the file is
    // there when the film is requested.
    test::WriteFileText(
        assets / "Resources/BStage/EndingCredits.json",
        "{\"creditsStartSeconds\": " + std::to_string(seconds) + ", \"filmSeconds\": 3}");
}

TEST_F(EndingVideoPlayerTest, ATapDuringTheCreditsFadesTheFilmOutAndTheEndingGoesOn) {
    OpenEngine("sound.mp4");
    WriteCreditsStart(assets_->Path(), 1.0);
    BeginEnding();
    ASSERT_TRUE(StepUntil([&] { return Playing(); }, 10.0));
    // The story: taps are not taken.
    EXPECT_FALSE(player_->EndCredits());
    // 1.2 s is past the credits' start at 1.0 s and leaves well over a second of film, so an early
    // end can be told from a natural one.
    ASSERT_TRUE(StepUntil([&] { return player_->Player()->Time() >= 1.2; }, 10.0));
    EXPECT_FALSE(player_->EndingEarly());

    ASSERT_TRUE(player_->EndCredits());
    EXPECT_FALSE(player_->EndCredits()) << "a second tap changes nothing";
    const double tappedAt = Elapsed();
    Step();
    const Color dimmed = surface_->GetColor();
    // Strictly between the two ends after one frame, which shows a gradual fade and not a cut.
    EXPECT_LT(dimmed.r, 1.0f);
    EXPECT_GT(dimmed.r, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return host_->completed; }, 10.0));
    // Done with the fade, well before the clip's last second.
    EXPECT_NEAR(Elapsed() - tappedAt, EndingVideoPlayer::CreditsFadeSeconds, 0.1);
    EXPECT_FLOAT_EQ(surface_->GetColor().r, 0.0f);
    EXPECT_TRUE(player_->Finished());
    EXPECT_EQ(log_.Count(LogLevel::Error), 0U);
}

// No credits file is written here, so the tap is refused even at 2.0 s and the film runs on to its
// end.
TEST_F(EndingVideoPlayerTest, WithoutItsCreditsTimeAFilmCannotBeCutShort) {
    OpenEngine("sound.mp4");
    BeginEnding();
    ASSERT_TRUE(StepUntil([&] { return Playing() && player_->Player()->Time() >= 2.0; }, 10.0));
    EXPECT_FALSE(player_->EndCredits());
    ASSERT_TRUE(StepUntil([&] { return host_->completed; }, 10.0));
    EXPECT_GE(player_->Player()->Time(), 2.9);
}

TEST_F(EndingVideoPlayerTest, TheWingsEndingPlaysOnlyWhenSpreadAndPresent) {
    struct Case {
        bool wingsSpread;
        bool wingsClipThere;
        const char* clip;
    };
    // OpenEngine supplies just the default clip in a fresh folder, so the wings clip exists only
    // in the cases that copy it. Nothing is played, so that clip's content does not matter.
    for (const Case& c : {Case{false, true, EndingVideoPlayer::DefaultClip},
                          Case{true, true, EndingVideoPlayer::WingsClip},
                          Case{true, false, EndingVideoPlayer::DefaultClip}}) {
        OpenEngine("sound.mp4");
        if (c.wingsClipThere) {
            std::filesystem::copy_file(clips_.Path("silent.mp4"),
                                       assets_->Path() / "Resources/BStage/EndingWings.mp4");
        }
        EXPECT_EQ(EndingVideoPlayer::ClipFor(engine_->GetResources(), c.wingsSpread), c.clip)
            << c.wingsSpread << c.wingsClipThere;
    }
}

TEST_F(EndingVideoPlayerTest, QuickClipWaitsOnTheBlackScreenThenPlaysOnce) {
    OpenEngine("sound.mp4");
    BeginEnding();
    StepFor(0.2);
    // Engine time stays at about 0.2 s while the clip gets ready, so the rest of the black wait is
    // seen with a clip that could already play.
    ASSERT_TRUE(HoldClockUntil([&] { return Prepared(); }));
    // Stops half a frame early so that rounding cannot pull the starting frame into the loop: the
    // last check falls at 89 frames, about 1.483 s, and the next step reaches 1.5 s.
    while (Elapsed() < 1.5 - Frame / 2) {
        ASSERT_TRUE(player_->Frame());
        EXPECT_TRUE(IsOpaqueBlack(*player_->Frame()));
        EXPECT_FALSE(surface_->Enabled());
        EXPECT_FALSE(Playing());
        ASSERT_EQ(host_->starts, 0) << "started after " << Elapsed() << " s";
        Step();
    }
    ASSERT_TRUE(StepUntil([&] { return host_->starts > 0; }, 1.6));
    // Allows a start at 1.5 s or one frame later, about 1.517 s; two frames later, about 1.533 s,
    // is too late.
    EXPECT_LE(Elapsed(), 1.5 + Frame * 1.5);
    EXPECT_TRUE(surface_->Enabled());
    EXPECT_TRUE(Playing());

    StepFor(0.5);
    EXPECT_TRUE(IsClipBlue(*player_->Frame(), 32, 18));

    ASSERT_TRUE(StepUntil([&] { return host_->completed; }, 60.0));
    EXPECT_EQ(host_->starts, 1);
    // All of the clip's three seconds of sound, its first moments included.
    const StreamingAudioSource& audio = *player_->AudioSource();
    const auto pushed = static_cast<double>(audio.PlayedFrames() + audio.QueuedFrames());
    EXPECT_NEAR(pushed, VideoPlayer::SoundRate * 3.0, VideoPlayer::SoundRate * 0.01);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0U);
}

TEST_F(EndingVideoPlayerTest, SlowClipStartsAsSoonAsItIsPrepared) {
    OpenEngine("sound.mp4");
    auto gate = std::make_shared<Gate>();
    BeginEnding(GatedBy(gate));
    // Goes well past the 1.5 s black wait with the gate shut, so preparation is the one thing left
    // to wait for.
    StepFor(3.0);
    gate->Open();
    ASSERT_TRUE(HoldClockUntil([&] {
        if (Prepared()) {
            return true;
        }
        EXPECT_EQ(host_->starts, 0);
        return false;
    }));
    // No step lies between seeing the clip prepared and this check, so the film must start in the
    // very frame in which it becomes ready.
    EXPECT_EQ(host_->starts, 1);
    EXPECT_TRUE(surface_->Enabled());
    EXPECT_TRUE(Playing());
}

TEST_F(EndingVideoPlayerTest, FilmThatCannotPlayEndsTheSequenceWithOneError) {
    struct Case {
        const char* name;
        const char* clip;  // empty: no clip at all
        bool neverReady;
        const char* error;
        bool wholeMessage;  // else the error starts with it
        double earliestEnd;
        double latestEnd;
    };
    // The missing clip must end the sequence before any engine time passes, hence both limits at
    // 0.0. The one that is never ready must hold out for 20 s and end within three frames, by
    // 20.05 s.
    const Case cases[] = {
        {"missing", "", false, "Missing ending movie: BStage/Ending", true, 0.0, 0.0},
        {"unreadable", "corrupt.mp4", false, "Ending movie playback failed: Could not read video",
         false, 0.0, 20.0},
        {"never ready", "silent.mp4", true, "Ending movie playback failed: Preparation timed out",
         true, 20.0, 20.0 + 3 * Frame},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        OpenEngine(item.clip);
        BeginEnding(item.neverReady ? GatedBy(std::make_shared<Gate>())
                                    : EndingVideoPlayer::SourceOpener{});
        // Runs a second beyond the latest allowed end, so a late finish shows up as a failed time
        // check with the actual time.
        StepUntil([&] { return host_->completed; }, item.latestEnd + 1.0);
        ASSERT_TRUE(host_->completed);
        EXPECT_GE(Elapsed(), item.earliestEnd);
        EXPECT_LE(Elapsed(), item.latestEnd);

        ASSERT_EQ(log_.Count(LogLevel::Error), 1U);
        const std::string& logged = log_.Entries().back().message;
        EXPECT_EQ(item.wholeMessage ? logged : logged.substr(0, std::string(item.error).size()),
                  item.error);
        EXPECT_EQ(host_->starts, 0);
        EXPECT_FALSE(surface_->Enabled());
        EXPECT_FALSE(surface_->GetTexture());
        // Further frames after the end would bring out an error that is logged again and again.
        StepFor(0.5);
        EXPECT_EQ(log_.Count(LogLevel::Error), 1U);
    }
}

TEST_F(EndingVideoPlayerTest, AppPauseHoldsTheFilmAndResumePlaysOnFromThere) {
    OpenEngine("sound.mp4");
    BeginEnding();
    ASSERT_TRUE(StepUntil([&] { return Playing() && player_->Player()->Time() >= 0.5; }, 60.0));

    engine_->SetApplicationPaused(true);
    const double pausedAt = player_->Player()->Time();
    StepFor(1.0);
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(player_->AudioSource()->IsPlaying());
    // Compared exactly: a second of engine frames must not move the film at all. The check below,
    // after resuming, allows one and a half frames.
    EXPECT_EQ(player_->Player()->Time(), pausedAt);

    engine_->SetApplicationPaused(false);
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(player_->AudioSource()->IsPlaying());
    StepFor(0.2);
    EXPECT_NEAR(player_->Player()->Time(), pausedAt + 0.2, Frame * 1.5);
    ASSERT_TRUE(StepUntil([&] { return host_->completed; }, 60.0));
    EXPECT_EQ(host_->starts, 1);
}

TEST_F(EndingVideoPlayerTest, AppPauseBeforeThePictureStartsChangesNothing) {
    OpenEngine("sound.mp4");
    BeginEnding();
    StepFor(0.5);
    engine_->SetApplicationPaused(true);
    StepFor(0.5);
    engine_->SetApplicationPaused(false);
    // Resuming must not start a film that had not begun before the pause.
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(surface_->Enabled());

    ASSERT_TRUE(HoldClockUntil([&] { return Prepared(); }));
    ASSERT_TRUE(StepUntil([&] { return host_->starts > 0; }, 2.0));
    // The paused half second counts towards the black wait: the start is still due 1.5 s after the
    // request, not at 2.0 s.
    EXPECT_LE(Elapsed(), 1.5 + Frame * 1.5);
    EXPECT_TRUE(Playing());
}

TEST_F(EndingVideoPlayerTest, ClipWithoutSoundPlaysWithoutAnAudioSource) {
    OpenEngine("silent.mp4");
    BeginEnding();
    ASSERT_TRUE(StepUntil([&] { return host_->starts > 0; }, 60.0));
    EXPECT_FALSE(player_->AudioSource());
    ASSERT_TRUE(StepUntil([&] { return host_->completed; }, 60.0));
    // A clip without sound is a normal case and must not be logged as an error.
    EXPECT_EQ(log_.Count(LogLevel::Error), 0U);
}

TEST_F(EndingVideoPlayerTest, DestroyedMidWayItStopsAndTheAwaitingSequenceEnds) {
    struct Case {
        const char* name;
        bool neverReady;
    };
    for (const Case& item : {Case{"while preparing", true}, Case{"while playing", false}}) {
        SCOPED_TRACE(item.name);
        OpenEngine("sound.mp4");
        BeginEnding(item.neverReady ? GatedBy(std::make_shared<Gate>())
                                    : EndingVideoPlayer::SourceOpener{});
        // A gated clip would never be prepared, and waiting for it here would just use up the
        // helper's ten real seconds.
        if (!item.neverReady) {
            ASSERT_TRUE(HoldClockUntil([&] { return Prepared(); }));
        }
        // Two seconds is past the 1.5 s black wait, before the three-second clip can end, and far
        // short of the 20 s preparation limit.
        StepFor(2.0);
        EXPECT_EQ(Playing(), !item.neverReady);

        player_->Destroy();
        // Cleared at once because Prepared and Playing would otherwise go through a pointer to a
        // destroyed player.
        player_ = nullptr;
        StepFor(0.2);
        EXPECT_TRUE(host_->completed);
        EXPECT_EQ(log_.Count(LogLevel::Error), 0U);
        // The object itself must remain, since the host that awaits the film sits on it too.
        EXPECT_FALSE(engine_->FindObject("BStage Controller")->GetBehaviour<EndingVideoPlayer>());
    }
}

}  // namespace
}  // namespace qm
