// What really reaches the output, read back from SDL's disk driver: raw signed 16-bit stereo
// at 48 kHz, written as fast as it is mixed (the tests wait on the written length, not the
// clock).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/StreamingAudioSource.h"
#include "support/AudioTestEngine.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

constexpr int Rate = AudioDevice::SampleRate;
constexpr int Channels = AudioDevice::OutputChannels;

// Blocks until the disk driver has written this much more sound, so a busy machine that mixes
// late still mixes everything.
class MixedOutput {
public:
    explicit MixedOutput(std::filesystem::path file) : file_(std::move(file)) {}

    void WaitFor(std::chrono::milliseconds duration) const {
        const std::uintmax_t target = Size() + static_cast<std::uintmax_t>(duration.count()) *
                                                   Rate / 1000 * Channels * sizeof(std::int16_t);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (Size() < target && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
    }

private:
    std::uintmax_t Size() const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file_, error);
        return error ? 0 : size;
    }

    std::filesystem::path file_;
};

// Runs `play` with the output going to a file; returns the left channel of what was mixed.
template <typename Play>
std::vector<std::int16_t> MixToFile(Play play) {
    test::TemporaryDirectory directory;
    const auto file = directory.Path() / "mixed.raw";
    {
        const test::ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
        const test::ScopedEnvironment output("SDL_DISKAUDIOFILE", file.string());
        const test::ScopedEnvironment unpaced("SDL_DISKAUDIODELAY", "0");
        test::AudioTestEngine engine(std::filesystem::path{});  // the real bank and cues
        EXPECT_TRUE(engine.Get().Audio().IsInitialized());
        play(engine.Get(), MixedOutput(file));
    }
    const std::string bytes = test::ReadFileText(file);
    std::vector<std::int16_t> left(bytes.size() / sizeof(std::int16_t) / Channels);
    for (std::size_t frame = 0; frame < left.size(); ++frame) {
        std::memcpy(&left[frame], bytes.data() + frame * Channels * sizeof(std::int16_t),
                    sizeof(std::int16_t));
    }
    return left;
}

struct Burst {
    std::size_t start;
    std::size_t end;
    int peak;
};

// Stretches of sound separated by at least `gap` frames of silence.
std::vector<Burst> Bursts(const std::vector<std::int16_t>& samples, std::size_t gap) {
    constexpr int Silence = 8;
    std::vector<Burst> bursts;
    std::size_t quiet = gap;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const int level = std::abs(static_cast<int>(samples[index]));
        if (level <= Silence) {
            ++quiet;
            continue;
        }
        if (quiet >= gap) {
            bursts.push_back({index, index, 0});
        }
        quiet = 0;
        bursts.back().end = index;
        bursts.back().peak = std::max(bursts.back().peak, level);
    }
    return bursts;
}

TEST(AudioMixingTest, EveryCueOfTheBankAndThePlayersClipsAreReallyMixed) {
    std::vector<std::string> cues;
    const std::vector<std::int16_t> mixed =
        MixToFile([&](Engine& engine, const MixedOutput& output) {
            AudioEngine& audio = engine.Audio();
            GameObject& source = engine.CreateObject("Cue Source");
            cues = audio.Bank().EventNames();
            for (const std::string& name : cues) {
                const AudioEventReference event = audio.Event(name);
                ASSERT_NE(audio.PostEvent(event, source), 0u) << name;
                output.WaitFor(250ms);
                audio.StopEvent(event, source, 0, FadeCurve::Linear);
                output.WaitFor(250ms);
            }
            // The first stage's own clips, played outside the bank.
            AudioPlayer& player = source.AddBehaviour<AudioPlayer>();
            for (const std::string clip : {"Audio/Solved", "Audio/Transition"}) {
                const std::uint32_t playing = player.PlayOneShot(clip);
                ASSERT_NE(playing, 0u) << clip;
                output.WaitFor(250ms);
                audio.StopVoice(playing);
                output.WaitFor(250ms);
                cues.push_back(clip);
            }
        });
    ASSERT_GT(cues.size(), 2u);
    const std::vector<Burst> bursts = Bursts(mixed, Rate / 8);
    ASSERT_EQ(bursts.size(), cues.size());
    for (std::size_t cue = 0; cue < cues.size(); ++cue) {
        EXPECT_GT(bursts[cue].peak, 1000) << cues[cue];
        EXPECT_LT(bursts[cue].peak, 32767) << cues[cue] << " clips";
    }
}

TEST(AudioMixingTest, AStreamIsResampledIntoTheOutput) {
    constexpr int SourceRate = 22050;
    constexpr double Tone = 441.0;
    const std::vector<std::int16_t> mixed = MixToFile([&](Engine&, const MixedOutput& output) {
        std::vector<std::int16_t> tone(SourceRate);  // one second of mono sine
        for (std::size_t frame = 0; frame < tone.size(); ++frame) {
            tone[frame] = static_cast<std::int16_t>(
                8000.0 *
                std::sin(2.0 * std::numbers::pi * Tone * static_cast<double>(frame) / SourceRate));
        }
        StreamingAudioSource source(SourceRate, 1);
        source.Push(tone.data(), tone.size());
        source.Play();
        output.WaitFor(1500ms);
        EXPECT_EQ(source.QueuedFrames(), 0u);
        EXPECT_EQ(source.PlayedFrames(), static_cast<std::uint64_t>(SourceRate));
    });
    const std::vector<Burst> bursts = Bursts(mixed, Rate / 20);
    ASSERT_EQ(bursts.size(), 1u);
    const Burst& tone = bursts[0];
    // One second at the device's rate, whatever the source's, with the tone's pitch kept.
    EXPECT_NEAR(static_cast<double>(tone.end - tone.start), Rate, Rate / 100.0);
    int rising = 0;
    for (std::size_t index = tone.start; index < tone.end; ++index) {
        rising += mixed[index] < 0 && mixed[index + 1] >= 0 ? 1 : 0;
    }
    EXPECT_NEAR(rising, Tone, 2);
    EXPECT_NEAR(tone.peak, 8000, 100);
}

}  // namespace
}  // namespace qm
