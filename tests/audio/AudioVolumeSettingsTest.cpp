/*
 * Checks the two small helpers between game code and the audio engine: volume sliders that become
 * global parameters, and one-off events posted on a game object. Effects are read back from the
 * AudioEngine itself, as parameter values and counts of playing events. Both helpers must also do
 * nothing, without complaint, when there is nothing to act on.
 */
#include <gtest/gtest.h>

#include "audio/AudioVolumeSettings.h"
#include "audio/PostAudioEvent.h"
#include "audio/PuzzleBgmPlayer.h"
#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/audio/AudioEngine.h"
#include "support/AudioTestEngine.h"

namespace qm {
namespace {

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct VolumeCase {
    const char* name;
    float slider;
    float parameter;
};

class AudioVolumeSettingsTest : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(AudioVolumeSettingsTest, SlidersBecomeGameParametersFrom0To100) {
    const VolumeCase volume = GetParam();
    test::AudioTestEngine engine;
    AudioEngine& audio = engine.Get().Audio();

    AudioVolumeSettings::SetMusic(audio, volume.slider);
    EXPECT_FLOAT_EQ(*audio.GlobalParameter("MusicVolume"), volume.parameter);
    // Still at its starting value of 100, so setting the music leaves the effects alone.
    EXPECT_FLOAT_EQ(*audio.GlobalParameter("SFXVolume"), 100.0f);
    AudioVolumeSettings::SetEffects(audio, volume.slider);
    EXPECT_FLOAT_EQ(*audio.GlobalParameter("SFXVolume"), volume.parameter);

    // Music is held at 0.5 while effects vary, so swapped arguments would show.
    AudioVolumeSettings::Apply(audio, 0.5f, volume.slider);
    EXPECT_FLOAT_EQ(*audio.GlobalParameter("MusicVolume"), 50.0f);
    EXPECT_FLOAT_EQ(*audio.GlobalParameter("SFXVolume"), volume.parameter);
}

// The last two cases lie outside the slider's range: 1.4 would be 140 and -0.2 would be -20, but
// they are held to 100 and 0.
INSTANTIATE_TEST_SUITE_P(Sliders, AudioVolumeSettingsTest,
                         ::testing::Values(VolumeCase{"Partway", 0.37f, 37.0f},
                                           VolumeCase{"Silent", 0.0f, 0.0f},
                                           VolumeCase{"Full", 1.0f, 100.0f},
                                           VolumeCase{"AboveFull", 1.4f, 100.0f},
                                           VolumeCase{"BelowSilent", -0.2f, 0.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(AudioVolumeSettingsTest, NothingIsPushedBeforeTheEngineIsInitialised) {
    // Must be set before the engine is created, since that is when the audio driver is opened; the
    // bad name makes opening fail.
    const test::ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    test::AudioTestEngine engine;
    AudioEngine& audio = engine.Get().Audio();
    ASSERT_FALSE(audio.IsInitialized());
    AudioVolumeSettings::Apply(audio, 0.2f, 0.3f);
    AudioVolumeSettings::SetMusic(audio, 0.4f);
    AudioVolumeSettings::SetEffects(audio, 0.5f);
    // None of the three calls above got through: the parameters keep their starting values.
    EXPECT_FLOAT_EQ(*audio.GlobalParameter("MusicVolume"), 100.0f);
    EXPECT_FLOAT_EQ(*audio.GlobalParameter("SFXVolume"), 100.0f);
}

TEST(PostAudioEventTest, PostsOnTheControllersOwnObjectAndSkipsMissingEventsSilently) {
    test::AudioTestEngine engine;
    PuzzleBgmPlayer music;
    AudioEngine& audio = engine.Get().Audio();
    GameObject& controller = engine.Get().CreateObject("Controller");
    // Music plays on a host of its own, giving the clicks a wrong object they could land on.
    music.PlayIfNeeded(engine.Get(), audio.Event("Title"));
    const AudioEventReference click = audio.Event("Click");

    PostAudioEvent(controller, click);
    PostAudioEvent(controller, click);
    // Two posts sound side by side; unlike music requests, repeats are not merged.
    EXPECT_EQ(audio.PlayingCount(click, &controller), 2u);
    EXPECT_EQ(audio.PlayingCount(click, music.Host()), 0u);

    const LogCapture log;
    PostAudioEvent(controller, AudioEventReference());
    // An empty reference and a name the bank does not know are both skipped, and the count below
    // stays at 2.
    PostAudioEvent(controller, audio.Event("NotInTheBank"));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(audio.PlayingCount(click), 2u);
}

}  // namespace
}  // namespace qm
