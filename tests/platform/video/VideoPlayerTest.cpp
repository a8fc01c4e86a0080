#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/audio/StreamingAudioSource.h"
#include "platform/video/FileVideoSource.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSource.h"
#include "support/ClipFolder.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

using Rgba = std::array<int, 4>;

constexpr Rgba Blue{51, 102, 204, 255};  // the 0x3366CC of the test clips
constexpr Rgba Red{255, 0, 0, 255};
constexpr Rgba PureBlue{0, 0, 255, 255};
constexpr Rgba Black{0, 0, 0, 255};
constexpr int ColourTolerance = 8;

// Stands for a stream that never arrives: opening waits until the player stops.
class NeverReadySource final : public VideoSource {
public:
    // The flag is shared because the player takes over the source, while the test still has to
    // read the flag after stopping the player.
    explicit NeverReadySource(std::shared_ptr<std::atomic<bool>> stopSeen)
        : stopSeen_(std::move(stopSeen)) {}

    // The predicate is constantly false, so the wait ends only when a stop is requested through
    // the token. This needs condition_variable_any, as the plain condition variable has no wait
    // that takes a stop token. The flag is set after the wait, so true proves that the request
    // arrived.
    bool Open(std::stop_token stop, std::string& failure) override {
        std::mutex mutex;
        std::condition_variable_any never;
        std::unique_lock lock(mutex);
        never.wait(lock, stop, [] { return false; });
        *stopSeen_ = true;
        failure = "stopped";
        return false;
    }
    std::size_t Read(std::span<std::uint8_t> /*buffer*/) override { return 0; }
    bool Seek(std::uint64_t /*position*/) override { return false; }
    std::uint64_t Size() const override { return 0; }
    std::string Name() const override { return "a stream that never arrives"; }

private:
    std::shared_ptr<std::atomic<bool>> stopSeen_;
};

// A clip read slowly, as on a loaded machine: each read of the decoder waits a while first.
class SlowSource final : public VideoSource {
public:
    SlowSource(const std::filesystem::path& file, std::chrono::microseconds delay)
        : file_(file), delay_(delay) {}

    bool Open(std::stop_token stop, std::string& failure) override {
        return file_.Open(std::move(stop), failure);
    }
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        // Sleeps in whichever thread does the reading; opening and seeking pass through without
        // the delay.
        std::this_thread::sleep_for(delay_);
        return file_.Read(buffer);
    }
    bool Seek(std::uint64_t position) override { return file_.Seek(position); }
    std::uint64_t Size() const override { return file_.Size(); }
    std::string Name() const override { return file_.Name(); }

private:
    FileVideoSource file_;
    std::chrono::microseconds delay_;
};

Rgba PixelAt(const Texture& texture, int x, int y) {
    // Pixels take four bytes and rows follow one another: in a texture 64 wide, (32, 18) starts at
    // (18 * 64 + 32) * 4 = 4736. The cast makes the product a size_t. The point must lie inside
    // the texture.
    const std::size_t offset = (static_cast<std::size_t>(y) * texture.Width() + x) * 4U;
    const auto& pixels = texture.Pixels();
    return {pixels[offset], pixels[offset + 1], pixels[offset + 2], pixels[offset + 3]};
}

void ExpectColour(const Texture& texture, int x, int y, const Rgba& expected) {
    const Rgba actual = PixelAt(texture, x, y);
    for (std::size_t channel = 0; channel < 4; ++channel) {
        EXPECT_NEAR(actual[channel], expected[channel], ColourTolerance)
            << "channel " << channel << " at " << x << "," << y;
    }
}

class VideoPlayerTest : public ::testing::Test {
protected:
    // A player that counts its end and error events.
    std::unique_ptr<VideoPlayer> Open(const std::string& clip) {
        // The callbacks write into the fixture, so a player made here must not be updated after
        // the test object is gone.
        auto player = std::make_unique<VideoPlayer>(clips_.Path(clip));
        player->OnEnd([this] { ++ends_; });
        player->OnError([this](const std::string& message) { errors_.push_back(message); });
        return player;
    }

    // Frames of `delta` until `done` holds, at most `limit` of them; the short sleep gives
    // the decoding thread time, as real frames would.
    static bool RunUntil(VideoPlayer& player, double delta, const std::function<bool()>& done,
                         int limit = 2000) {
        // The condition is tested before the first update too, so one that already holds costs no
        // frame. The limit keeps a stuck decoder from hanging the test: 2000 frames sleep for at
        // least 4 seconds in total.
        for (int frame = 0; frame < limit && !done(); ++frame) {
            player.Update(delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    static void RunFrames(VideoPlayer& player, double delta, int count) {
        // A condition that never holds makes RunUntil use up the whole count; its false result is
        // expected and dropped.
        RunUntil(
            player, delta, [] { return false; }, count);
    }

    bool RunToEnd(VideoPlayer& player) {
        // An error ends the run as well, so a failing clip is noticed without using up the limit.
        // True therefore means ended or failed, and the counters tell which.
        return RunUntil(player, 0.05, [this] { return ends_ > 0 || !errors_.empty(); });
    }

    const test::ClipFolder clips_{"one-second"};
    int ends_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(VideoPlayerTest, PreparesWithoutPlayingAndReportsTheClip) {
    struct Case {
        const char* clip;
        int audioTracks;
    };
    for (const Case& item :
         {Case{"sound.mp4", 1}, Case{"silent.mp4", 0}, Case{"two-tracks.mp4", 2}}) {
        SCOPED_TRACE(item.clip);
        auto player = Open(item.clip);
        EXPECT_EQ(player->Width(), 0);
        player->Prepare();
        ASSERT_TRUE(RunUntil(*player, 0.05, [&] { return player->IsPrepared(); }));
        EXPECT_EQ(player->Width(), 64);
        EXPECT_EQ(player->Height(), 36);
        EXPECT_EQ(player->AudioTrackCount(), item.audioTracks);
        EXPECT_FALSE(player->IsPlaying());
        // The updates passed 0.05 seconds each, but a player that is merely prepared must not move
        // its clock.
        EXPECT_EQ(player->Time(), 0.0);
    }
    EXPECT_TRUE(errors_.empty());
}

// FFmpeg and all it pulls in load with the first clip, not with the game; a player that never
// prepared does not need it even to go. Once loaded it stays, so the clips run in a process of
// their own, started afresh, whatever this program ran before.
TEST_F(VideoPlayerTest, FfmpegLoadsWhenTheFirstClipOpens) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto loaded = [] {
        return test::ReadFileText("/proc/self/maps").find("libavcodec.so") != std::string::npos;
    };
    const auto run = [&] {
        const auto fail = [](const char* why) {
            std::fputs(why, stderr);
            std::_Exit(1);
        };
        if (loaded()) {
            fail("loaded before any clip");
        }
        Open("sound.mp4").reset();
        if (loaded()) {
            fail("loaded by a player that never prepared");
        }
        auto player = Open("sound.mp4");
        player->Prepare();
        if (!RunUntil(*player, 0.05, [&] { return player->IsPrepared(); }) || !errors_.empty()) {
            fail("the clip did not prepare");
        }
        if (!loaded()) {
            fail("not loaded once a clip prepared");
        }
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST_F(VideoPlayerTest, TheBuildsEndingClipResolvesAndPrepares) {
    const Resources resources({QUILLMERE_DEFAULT_GENERATED_DIR});
    const auto file = resources.Resolve("BStage/Ending", ResourceKind::Video);
    ASSERT_TRUE(file.has_value());
    VideoPlayer player(*file);
    player.Prepare();
    // A delta of 0 is enough here: preparing needs updates, not clock time.
    ASSERT_TRUE(RunUntil(player, 0.0, [&] { return player.IsPrepared(); }));
    EXPECT_EQ(player.Width(), 1280);
    EXPECT_EQ(player.Height(), 720);
    EXPECT_EQ(player.AudioTrackCount(), 1);
}

// Frames that wait for the decoder, as a fixed-step run's do: the end then arrives at the
// clip's length however slowly the machine decodes.
TEST_F(VideoPlayerTest, PlaysToItsEndOnceWithOrWithoutSound) {
    EngineOptions fixedStep;
    fixedStep.fixedStep = 0.05;
    const Engine awaitingWorkers(fixedStep);
    for (const char* clip : {"sound.mp4", "silent.mp4"}) {
        SCOPED_TRACE(clip);
        ends_ = 0;
        auto player = Open(clip);
        player->Play();
        EXPECT_TRUE(player->IsPlaying());
        ASSERT_TRUE(RunToEnd(*player));
        EXPECT_NEAR(player->Time(), 1.0, 0.051);
        EXPECT_FALSE(player->IsPlaying());
        RunFrames(*player, 0.05, 10);
        EXPECT_EQ(ends_, 1);
    }
    EXPECT_TRUE(errors_.empty());
}

// On a fixed step every frame waits for the pictures due by its time, so two plays show the
// same pictures at the same frames, as two runs of the game show the same film.
TEST_F(VideoPlayerTest, AFixedStepShowsTheSamePicturesAtTheSameFramesEveryPlay) {
    constexpr double Step = 1.0 / 60.0;
    EngineOptions fixedStep;
    fixedStep.fixedStep = Step;
    const Engine awaitingWorkers(fixedStep);
    const auto play = [this] {
        ends_ = 0;
        auto player = Open("red-then-blue.mp4");
        auto target = std::make_shared<Texture>(64, 36, std::vector<std::uint8_t>{}, "frame");
        player->SetTargetTexture(target);
        player->Play();
        std::vector<Rgba> frames;
        for (int frame = 0; frame < 120 && ends_ == 0; ++frame) {
            player->Update(Step);
            frames.push_back(PixelAt(*target, 32, 18));
        }
        return frames;
    };
    const std::vector<Rgba> first = play();
    const std::vector<Rgba> second = play();
    ASSERT_GE(first.size(), 55U);
    EXPECT_NEAR(first[20][0], Red[0], ColourTolerance) << "red for the first half second";
    EXPECT_NEAR(first.back()[2], PureBlue[2], ColourTolerance) << "blue by the end";
    EXPECT_EQ(first, second);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(VideoPlayerTest, DrawsThePictureFittedInsideTheTarget) {
    struct Case {
        int width;
        int height;
        int barX;  // a pixel in a black bar, or -1 when the picture fills the target
        int barY;
    };
    // The clip is 64 x 36. In the target 128 wide it fills columns 32 to 95, so column 4 is bar;
    // in the one 72 high it fills rows 18 to 53, so row 4 is bar.
    for (const Case& item : {Case{64, 36, -1, -1}, Case{128, 36, 4, 18}, Case{64, 72, 32, 4}}) {
        SCOPED_TRACE(std::to_string(item.width) + "x" + std::to_string(item.height));
        auto player = Open("silent.mp4");
        auto target = std::make_shared<Texture>(item.width, item.height,
                                                std::vector<std::uint8_t>{}, "frame");
        player->SetTargetTexture(target);
        EXPECT_TRUE(target->IsRenderTarget());
        player->Play();
        ASSERT_TRUE(RunUntil(*player, 0.05, [&] { return player->Time() >= 0.5; }));
        ExpectColour(*target, item.width / 2, item.height / 2, Blue);
        if (item.barX >= 0) {
            ExpectColour(*target, item.barX, item.barY, Black);
        }
    }
}

TEST_F(VideoPlayerTest, SoundTrackReachesTheOutputAt48kStereoCutToTheClip) {
    // The clip's sound is 44.1 kHz mono with the encoder's priming and padding around it.
    auto output =
        std::make_shared<StreamingAudioSource>(VideoPlayer::SoundRate, VideoPlayer::SoundChannels);
    auto player = Open("sound.mp4");
    player->SetAudioOutput(output);
    player->Play();
    EXPECT_TRUE(output->IsPlaying());
    ASSERT_TRUE(RunToEnd(*player));
    // Sound already played and sound still queued both count, so the sum does not depend on how
    // much the output had used up by the end. The margin is half a percent of a second, 240 frames
    // at 48 kHz.
    const auto pushed = static_cast<double>(output->PlayedFrames() + output->QueuedFrames());
    EXPECT_NEAR(pushed, VideoPlayer::SoundRate * 1.0, VideoPlayer::SoundRate * 0.005);
}

TEST_F(VideoPlayerTest, PauseStopsTheClockAndResumeContinuesFromThere) {
    auto output =
        std::make_shared<StreamingAudioSource>(VideoPlayer::SoundRate, VideoPlayer::SoundChannels);
    auto player = Open("red-then-blue.mp4");
    auto target = std::make_shared<Texture>(64, 36, std::vector<std::uint8_t>{});
    player->SetTargetTexture(target);
    player->SetAudioOutput(output);
    player->Play();
    ASSERT_TRUE(RunUntil(*player, 0.05, [&] { return player->Time() >= 0.3; }));
    ExpectColour(*target, 32, 18, Red);

    player->Pause();
    const double pausedAt = player->Time();
    // Five updates of a whole second each would run past the end of the clip if the pause did not
    // hold the clock.
    RunFrames(*player, 1.0, 5);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(output->IsPlaying());
    EXPECT_EQ(player->Time(), pausedAt);
    ExpectColour(*target, 32, 18, Red);

    player->Play();
    ASSERT_TRUE(RunUntil(*player, 0.05, [&] { return player->Time() >= 0.7; }));
    // Had the paused seconds been added on resuming, the clock would be beyond this bound.
    EXPECT_LT(player->Time(), 0.8);
    ExpectColour(*target, 32, 18, PureBlue);
    EXPECT_EQ(ends_, 0);
}

TEST_F(VideoPlayerTest, BadInputEndsInOneErrorEvent) {
    struct Case {
        const char* clip;
        const char* reason;
    };
    for (const Case& item :
         {Case{"missing.mp4", "No such file"}, Case{"corrupt.mp4", "Invalid data"},
          Case{"sound-only.mp4", "has no picture track"}}) {
        SCOPED_TRACE(item.clip);
        errors_.clear();
        auto player = Open(item.clip);
        player->Play();
        ASSERT_TRUE(RunUntil(*player, 0.05, [this] { return !errors_.empty(); }));
        // Further updates give a second error event the chance to appear before the count is
        // checked.
        RunFrames(*player, 0.05, 5);
        ASSERT_EQ(errors_.size(), 1U);
        EXPECT_NE(errors_.front().find(item.reason), std::string::npos) << errors_.front();
        EXPECT_FALSE(player->IsPrepared());
        EXPECT_FALSE(player->IsPlaying());
    }
    EXPECT_EQ(ends_, 0);
}

// A film cut short (its index first, as the ending's) plays to the cut and ends as a whole one
// does, with one warning that it is cut short.
TEST_F(VideoPlayerTest, AClipCutShortPlaysToTheCutAndSaysSo) {
    const test::ClipFolder longer{"three-seconds"};
    const std::string whole = test::ReadFileText(longer.Path("index-first.mp4"));
    const test::TemporaryDirectory folder;
    const auto cut = folder.Path() / "cut.mp4";
    test::WriteFileText(cut, whole.substr(0, whole.size() / 2));
    const LogCapture log;
    for (const std::filesystem::path& file : {longer.Path("index-first.mp4"), cut}) {
        VideoPlayer player(file);
        player.OnEnd([this] { ++ends_; });
        player.OnError([this](const std::string& message) { errors_.push_back(message); });
        player.Play();
        ends_ = 0;
        ASSERT_TRUE(RunToEnd(player)) << file;
        EXPECT_EQ(ends_, 1) << file;
        EXPECT_NEAR(player.Time(), file == cut ? 1.5 : 3.0, 0.6) << file;
        EXPECT_EQ(log.Count(LogLevel::Warning), file == cut ? 1U : 0U) << file;
    }
    EXPECT_TRUE(errors_.empty());
    ASSERT_EQ(log.Count(LogLevel::Warning), 1U);
    EXPECT_NE(log.Entries().front().message.find("of the 3.0 s it declares: it is cut short"),
              std::string::npos)
        << log.Entries().front().message;
}

TEST_F(VideoPlayerTest, AnErrorNobodyHandlesGoesToTheLog) {
    const LogCapture log;
    // Built directly and not through Open(), which would attach an error handler.
    VideoPlayer player(clips_.Path("corrupt.mp4"));
    player.Prepare();
    ASSERT_TRUE(RunUntil(player, 0.05, [&] { return log.Count(LogLevel::Error) > 0; }));
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Error, "Video playback failed: Could not read video"));
}

TEST_F(VideoPlayerTest, SourceThatNeverOpensStaysUnpreparedAndStopsCleanly) {
    auto stopSeen = std::make_shared<std::atomic<bool>>(false);
    VideoPlayer player(std::make_unique<NeverReadySource>(stopSeen));
    player.OnError([this](const std::string& message) { errors_.push_back(message); });
    player.Play();
    // A full second of frames passes while opening blocks, yet the clock must stay at 0.
    RunFrames(player, 1.0 / 60.0, 60);
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_EQ(player.Time(), 0.0);

    player.Stop();
    // Read straight after Stop(), so Stop() has to wait until the blocked Open() has noticed the
    // request.
    EXPECT_TRUE(*stopSeen);
    EXPECT_FALSE(player.IsPlaying());
    // Gives an error from the interrupted opening the chance to surface; a stop that was asked for
    // must not count as a failure.
    player.Update(1.0 / 60.0);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(VideoPlayerTest, StopRewindsAndThePlayerPlaysAgainFromTheStart) {
    auto player = Open("sound.mp4");
    player->SetAudioOutput(
        std::make_shared<StreamingAudioSource>(VideoPlayer::SoundRate, VideoPlayer::SoundChannels));
    player->Play();
    ASSERT_TRUE(RunUntil(*player, 0.05, [&] { return player->Time() >= 0.4; }));
    player->Stop();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_EQ(player->Time(), 0.0);

    player->Play();
    ASSERT_TRUE(RunToEnd(*player));
    // The count was not cleared after Stop(), so 1 also shows that stopping raised no end event.
    EXPECT_EQ(ends_, 1);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(VideoPlayerTest, DestroyingAPlayerMidPlayOrMidPrepareJoinsItsThread) {
    // The decoder is blocked on a full queue here; destruction must still return.
    for (const double playFor : {0.0, 0.3}) {
        auto player = Open("sound.mp4");
        player->SetTargetTexture(std::make_shared<Texture>(64, 36, std::vector<std::uint8_t>{}));
        player->Play();
        // With 0.0 the condition holds at once and no update runs, so the player is destroyed
        // while preparing; with 0.3 it is destroyed in mid-play.
        RunUntil(*player, 0.05, [&] { return player->Time() >= playFor; });
        player.reset();
    }
    EXPECT_EQ(ends_, 0);
}

// On a fixed step a frame takes no time, however slow the decoder: each update waits for it,
// so the first picture shows on the first update and the same frames follow in every run.
TEST_F(VideoPlayerTest, OnAFixedStepEveryRunShowsTheSamePicturesOnTheSameFrames) {
    constexpr double Step = 1.0 / 60.0;
    std::vector<std::vector<int>> runs;
    for (const int delay : {0, 2000}) {
        VideoPlayer player(std::make_unique<SlowSource>(clips_.Path("red-then-blue.mp4"),
                                                        std::chrono::microseconds(delay)));
        player.SetAwaitsDecoder(true);
        player.OnEnd([this] { ++ends_; });
        auto target = std::make_shared<Texture>(64, 36, std::vector<std::uint8_t>{});
        player.SetTargetTexture(target);
        player.Play();
        std::vector<int> reds;
        // The bound of 120 is twice what a one-second clip needs at 60 steps a second, so the loop
        // is expected to leave because playing stops.
        for (int frame = 0; frame < 120 && player.IsPlaying(); ++frame) {
            player.Update(Step);
            // The red channel alone tells the two halves apart: near 255 in the red one and near 0
            // in the blue one.
            reds.push_back(PixelAt(*target, 32, 18)[0]);
        }
        runs.push_back(reds);
    }
    EXPECT_EQ(ends_, 2);
    // One second at 1/60 a step makes 60 updates. The check is fatal because front() and back()
    // below need recorded frames.
    ASSERT_EQ(runs[0].size(), 60U);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_GT(runs[0].front(), 200) << "red from the first update";
    EXPECT_LT(runs[0].back(), 50) << "blue at the end";
}

// A decoder slowed at random against frames of random length, with sound, every other run
// awaited as on a fixed step (how play scripts run the film): whoever runs ahead at the end of
// the clip, the end event comes exactly once and no frame waits out the decoder's limit.
TEST_F(VideoPlayerTest, EndsWhicheverSideRunsAheadAtTheEndOfTheClip) {
    // The fixed seed gives the same sequence each time. Three values are drawn per run, for delay,
    // step and pause, so adding or moving a draw changes the runs after it.
    std::mt19937 random(16);
    for (int run = 0; run < 40; ++run) {
        ends_ = 0;
        errors_.clear();
        const std::chrono::microseconds delay(random() % 400);
        const bool awaits = run % 2 == 1;
        VideoPlayer player(std::make_unique<SlowSource>(clips_.Path("sound.mp4"), delay));
        player.SetAwaitsDecoder(awaits);
        player.OnEnd([this] { ++ends_; });
        player.OnError([this](const std::string& message) { errors_.push_back(message); });
        player.SetTargetTexture(std::make_shared<Texture>(64, 36, std::vector<std::uint8_t>{}));
        player.SetAudioOutput(std::make_shared<StreamingAudioSource>(VideoPlayer::SoundRate,
                                                                     VideoPlayer::SoundChannels));
        player.Play();
        // Awaited steps run up to longer than the queue's pictures, which fills it past the clock.
        const double delta = 0.001 * static_cast<double>(1 + random() % (awaits ? 900 : 80));
        const std::chrono::microseconds pause(random() % 3000);
        // Leaves at the first end or error; the 20000 frames bound a run that gets neither.
        for (int frame = 0; frame < 20000 && ends_ == 0 && errors_.empty(); ++frame) {
            player.Update(delta);
            std::this_thread::sleep_for(pause);
        }
        // The message carries the drawn values, so a failure can be matched to its timing. Being
        // fatal, it also skips the remaining runs.
        ASSERT_EQ(ends_, 1) << "run " << run << (awaits ? " awaited" : "") << ": read delay "
                            << delay.count() << " us, step " << delta << " s, time "
                            << player.Time();
        // The streamed text is evaluated only if the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }
}

}  // namespace
}  // namespace qm
