/*
 * Checks that 16-bit sound pushed into a stream comes out at the device's rate, channel count and
 * volume, and that the counts of played and queued frames agree with it. The parameterised cases
 * call MixInto on a buffer of their own, and the test after them hands the stream made-up time
 * points, so neither has to wait. The last two tests go through StreamingAudioSource with an
 * engine running; real time passes there, so they bound the counts instead of fixing them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio/AudioStream.h"
#include "platform/audio/StreamingAudioSource.h"
#include "support/AudioTestEngine.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct ConversionCase {
    const char* name;
    int sourceRate;
    int sourceChannels;
    std::vector<std::int16_t> pushed;
    int deviceRate;
    int deviceChannels;
    float volume;
    std::vector<std::int16_t> before;  // what the device buffer held already
    std::vector<std::int16_t> after;
    // Counted in source frames: StereoDownsampled fills 2 device frames but uses up 4.
    std::uint64_t played;
};

class AudioStreamConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(AudioStreamConversionTest, MixesConvertedFramesIntoTheDeviceBuffer) {
    const ConversionCase& conversion = GetParam();
    AudioStream stream(conversion.sourceRate, conversion.sourceChannels);
    // Push takes frames, not samples: 8 stereo samples are 4 frames.
    stream.Push(conversion.pushed.data(), conversion.pushed.size() / conversion.sourceChannels);
    stream.SetVolume(conversion.volume);
    stream.SetPlaying(true, Clock::now());

    std::vector<std::int16_t> buffer = conversion.before;
    stream.MixInto(buffer.data(), buffer.size() / conversion.deviceChannels, conversion.deviceRate,
                   conversion.deviceChannels);
    // Comparing the whole buffer also shows that samples past the end of the queue keep what they
    // held.
    EXPECT_EQ(buffer, conversion.after);
    EXPECT_EQ(stream.PlayedFrames(), conversion.played);
    EXPECT_EQ(stream.QueuedFrames(),
              conversion.pushed.size() / conversion.sourceChannels - conversion.played);
}

// In the first case device frame n lies at source position n / 2: frame 1 is (0 + 1000) / 2 = 500,
// frames 4 and 5 are both 2000, and from frame 6 the queue is empty. In the volume case 30000 +
// 20000 * 0.5 = 40000 is clamped to 32767 and -30000 - 10000 to -32768, while 100 + 10000 fits.
INSTANTIATE_TEST_SUITE_P(
    Formats, AudioStreamConversionTest,
    ::testing::Values(
        // Half the rate: every other frame is interpolated; the last one is held.
        ConversionCase{"MonoUpsampledToStereo",
                       24000,
                       1,
                       {0, 1000, 2000},
                       48000,
                       2,
                       1.0f,
                       std::vector<std::int16_t>(16, 0),
                       {0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2000, 2000, 0, 0, 0, 0},
                       3},
        ConversionCase{"StereoDownsampled",
                       48000,
                       2,
                       {10, -10, 20, -20, 30, -30, 40, -40},
                       24000,
                       2,
                       1.0f,
                       std::vector<std::int16_t>(4, 0),
                       {10, -10, 30, -30},
                       4},
        ConversionCase{"StereoToMonoAverages",
                       48000,
                       2,
                       {100, 300, -50, -150},
                       48000,
                       1,
                       1.0f,
                       {0, 0, 0},
                       {200, -100, 0},
                       2},
        ConversionCase{"SurroundKeepsFrontPair",
                       48000,
                       6,
                       {1, 2, 3, 4, 5, 6},
                       48000,
                       2,
                       1.0f,
                       {0, 0},
                       {1, 2},
                       1},
        ConversionCase{"AddsAtVolumeAndSaturates",
                       48000,
                       1,
                       {20000, -20000},
                       48000,
                       2,
                       0.5f,
                       {30000, 100, -30000, 0},
                       {32767, 10100, -32768, -10000},
                       2},
        ConversionCase{
            "StopsWhenTheQueueRunsDry", 48000, 1, {7}, 48000, 1, 1.0f, {1, 1, 1}, {8, 1, 1}, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AudioStreamTest, WithoutADeviceFramesGoAtThePlaybackRateOfTheWallClock) {
    // At 1000 frames a second, one frame lasts one millisecond, so the counts below read as
    // milliseconds played.
    AudioStream stream(1000, 1);
    const std::vector<std::int16_t> second(1000, 5);
    stream.Push(second.data(), second.size());
    const Clock::time_point start = Clock::now();

    stream.ConsumeInRealTime(start + 500ms);  // not playing yet
    EXPECT_EQ(stream.PlayedFrames(), 0u);
    stream.SetPlaying(true, start + 500ms);
    stream.ConsumeInRealTime(start + 750ms);
    EXPECT_EQ(stream.PlayedFrames(), 250u);
    // Takes the 50 frames up to the pause; the 1.2 s that follow it add nothing, which leaves 300.
    stream.ConsumeInRealTime(start + 800ms);
    stream.SetPlaying(false, start + 800ms);
    stream.ConsumeInRealTime(start + 2s);
    EXPECT_EQ(stream.PlayedFrames(), 300u);
    EXPECT_EQ(stream.QueuedFrames(), 700u);

    stream.SetPlaying(true, start + 2s);
    // Three seconds would be 3000 frames, but just 700 are left, so the count stops at 1000.
    stream.ConsumeInRealTime(start + 5s);  // more time than sound: the queue runs dry
    EXPECT_EQ(stream.PlayedFrames(), 1000u);
    EXPECT_EQ(stream.QueuedFrames(), 0u);
    stream.Clear();
    EXPECT_EQ(stream.PlayedFrames(), 0u);
}

TEST(StreamingAudioSourceTest, TheDeviceTakesFramesOnlyWhilePlaying) {
    test::AudioTestEngine engine;
    StreamingAudioSource source(44100, 2);
    EXPECT_EQ(source.SampleRate(), 44100);
    EXPECT_EQ(source.Channels(), 2);
    // 44100 frames * 2 seconds * 2 channels; far more than the short playing time below needs.
    const std::vector<std::int16_t> twoSeconds(44100 * 2 * 2, 100);
    source.Push(twoSeconds.data(), twoSeconds.size() / 2);
    EXPECT_FALSE(source.IsPlaying());
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(source.PlayedFrames(), 0u);

    source.Play();
    // The device's thread takes them when the system lets it run.
    const Clock::time_point limit = Clock::now() + 10s;
    // The limit turns a device that never takes a frame into a failed check instead of a hang.
    while (source.PlayedFrames() == 0 && Clock::now() < limit) {
        std::this_thread::sleep_for(1ms);
    }
    source.Pause();
    // Read after Pause, since the checks below need a count that no longer moves.
    const std::uint64_t played = source.PlayedFrames();
    EXPECT_GT(played, 0u);
    EXPECT_EQ(source.QueuedFrames(), 44100u * 2 - played);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(source.PlayedFrames(), played);

    source.Clear();
    EXPECT_EQ(source.PlayedFrames(), 0u);
    EXPECT_EQ(source.QueuedFrames(), 0u);
}

TEST(StreamingAudioSourceTest, WithoutADeviceTheClockStillMoves) {
    // Declared before the engine, so that the variable is set when the engine is built and
    // outlives it.
    const test::ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    test::AudioTestEngine engine;
    StreamingAudioSource source(48000, 1);
    const std::vector<std::int16_t> oneSecond(48000, 100);
    source.Push(oneSecond.data(), oneSecond.size());

    const Clock::time_point start = Clock::now();
    source.Play();
    std::this_thread::sleep_for(100ms);
    const std::uint64_t played = source.PlayedFrames();
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    // The sleep lasts at least 100 ms, and 48000 * 0.1 = 4800. The upper bound uses a time span
    // that begins before Play and ends after the count was read, so a late wake-up cannot break
    // it.
    EXPECT_GE(played, 4800u);
    EXPECT_LE(played, static_cast<std::uint64_t>(elapsed.count() * 48000) + 1);
}

}  // namespace
}  // namespace qm
