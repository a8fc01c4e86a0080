/*
 * Runs the audio engine inside a whole game engine and judges it by voice numbers, counts, gains
 * and log entries rather than by the sound itself. An event is looked up by name in the bank,
 * posting it on an object gives a voice number or 0, and that number is then used to follow the
 * voice through stops, fades, volume changes and steps. Engine steps move the fades, and on the
 * game clock they also decide when one-shots end. The later tests build their own engines, to
 * start them with a faulty bank, without a device or beside a second engine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioPlayer.h"
#include "support/AudioTestEngine.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// The members depend on each other from top to bottom: the references are bound while the fixture
// is constructed, in the order of declaration, so test_ has to stay first and engine_ before
// audio_.
class AudioEngineTest : public ::testing::Test {
protected:
    test::AudioTestEngine test_;
    Engine& engine_ = test_.Get();
    AudioEngine& audio_ = engine_.Audio();
    GameObject& source_ = engine_.CreateObject("Source");
};

// A reference is set when it was made from a name, and valid only when the bank has that name too.
// An empty name gives the same unset state as a default reference, whose id is 0.
TEST_F(AudioEngineTest, EventReferencesAreValidWhenTheBankNamesThem) {
    const AudioEventReference loop = audio_.Event("Loop");
    EXPECT_TRUE(loop.IsSet());
    EXPECT_TRUE(loop.IsValid());
    EXPECT_EQ(loop.Id(), AudioEventReference::IdOf("Loop"));
    EXPECT_EQ(AudioEventReference::IdOf("a"), 0xe40c292cu);  // FNV-1a's published value

    const AudioEventReference unknown = audio_.Event("NotInTheBank");
    EXPECT_TRUE(unknown.IsSet());
    EXPECT_FALSE(unknown.IsValid());
    EXPECT_FALSE(audio_.Event("").IsSet());
    EXPECT_FALSE(AudioEventReference().IsValid());
    EXPECT_EQ(AudioEventReference().Id(), 0u);
}

TEST_F(AudioEngineTest, PostedEventsPlayOnTheirObjectUntilStoppedThere) {
    ASSERT_TRUE(audio_.IsInitialized());
    const AudioEventReference loop = audio_.Event("Loop");
    GameObject& other = engine_.CreateObject("Other");

    const std::uint32_t playing = audio_.PostEvent(loop, source_);
    ASSERT_NE(playing, 0u);
    EXPECT_TRUE(audio_.IsPlaying(playing));
    EXPECT_EQ(audio_.PlayingCount(loop, &source_), 1u);
    EXPECT_EQ(audio_.PlayingCount(loop, &other), 0u);

    // A stop reaches only the voices of the given object, so the one on source_ survives this
    // call. The next stop has a fade of 0 ms and ends the voice within the call, with no engine
    // step in between.
    audio_.StopEvent(loop, other, 0, FadeCurve::Linear);
    EXPECT_TRUE(audio_.IsPlaying(playing));
    audio_.StopEvent(loop, source_, 0, FadeCurve::Linear);
    EXPECT_FALSE(audio_.IsPlaying(playing));
}

TEST_F(AudioEngineTest, EventsThatCannotPlayGiveZeroAndWarnOncePerClip) {
    LogCapture log;
    // An unset reference and a name the bank lacks both give 0 without a log entry. Only an event
    // whose clip cannot be found is worth a warning.
    EXPECT_EQ(audio_.PostEvent(AudioEventReference(), source_), 0u);
    EXPECT_EQ(audio_.PostEvent(audio_.Event("NotInTheBank"), source_), 0u);
    EXPECT_TRUE(log.Entries().empty());

    const AudioEventReference lost = audio_.Event("Lost");
    // Valid means no more than that the bank names the event. That its clip is missing comes out
    // at the first post, and the second post of the same clip stays quiet.
    EXPECT_TRUE(lost.IsValid());
    EXPECT_EQ(audio_.PostEvent(lost, source_), 0u);
    EXPECT_EQ(audio_.PostEvent(lost, source_), 0u);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio clip \"Audio/Missing\" was not found."));
}

// A clip asked for ahead plays as one decoded on first use does, whether its decode is done,
// under way or not begun; a missing one warns once, when it is posted.
// Clips decoded ahead by the worker, and one decoded when it is first posted, play alike.
TEST_F(AudioEngineTest, ClipsAskedForAheadPlayAsOnesLoadedOnFirstUse) {
    LogCapture log;
    const AudioEventReference title = audio_.Event("Title");
    const AudioEventReference tone = audio_.Event("Tone");
    const AudioEventReference lost = audio_.Event("Lost");
    const AudioEventReference click = audio_.Event("Click");
    for (const AudioEventReference* event : {&title, &tone, &lost}) {
        audio_.Prefetch(*event);
    }
    // A second request for the same clip has to be harmless, whatever state the first one is in.
    audio_.Prefetch(title);
    audio_.AwaitPrefetches();
    // Click was not asked for ahead, so its post takes the path of decoding on first use beside
    // the two prefetched clips.
    for (const AudioEventReference* event : {&tone, &title, &click}) {
        const std::uint32_t playing = audio_.PostEvent(*event, source_);
        ASSERT_NE(playing, 0u);
        EXPECT_TRUE(audio_.IsPlaying(playing));
    }
    // The prefetch of the lost clip has already failed by now, yet nothing is logged: the warning
    // waits until the event is posted.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(audio_.PostEvent(lost, source_), 0u);
    EXPECT_EQ(audio_.PostEvent(lost, source_), 0u);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio clip \"Audio/Missing\" was not found."));
}

// On the game clock a one-shot ends after its length however the mixer keeps up.
TEST_F(AudioEngineTest, OneShotsOverlapAndEndWhileLoopsKeepPlaying) {
    audio_.SetFollowsGameClock(true);
    const AudioEventReference click = audio_.Event("Click");
    const AudioEventReference loop = audio_.Event("Loop");  // the same short clip, looped
    const std::uint32_t first = audio_.PostEvent(click, source_);
    const std::uint32_t second = audio_.PostEvent(click, source_);
    audio_.PostEvent(loop, source_);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    // Posting an event again does not restart or replace its earlier voice, so each post needs its
    // own number and both count.
    EXPECT_NE(first, second);
    EXPECT_EQ(audio_.PlayingCount(click), 2u);

    engine_.Step(0.3);  // the clip lasts 35 ms
    EXPECT_EQ(audio_.PlayingCount(click), 0u);
    EXPECT_EQ(audio_.PlayingCount(loop), 1u);
}

// A scene load lets go of the decoded sounds no voice plays; the music still playing stays,
// and a sound let go decodes again when it is next posted.
TEST_F(AudioEngineTest, ASceneLoadLetsGoOfTheSoundsNoVoicePlays) {
    const AudioEventReference title = audio_.Event("Title");
    const AudioEventReference opening = audio_.Event("Opening");
    const std::uint32_t music = audio_.PostEvent(title, source_);
    ASSERT_NE(audio_.PostEvent(opening, source_), 0u);
    audio_.StopEvent(opening, source_, 0, FadeCurve::Linear);
    // The stopped sound has no voice left but is still held decoded, so the count is 2. The unload
    // drops it to 1, as the title music still plays, and posting the opening again brings it back
    // to 2.
    EXPECT_EQ(audio_.DecodedClipCount(), 2u);
    audio_.SceneUnloaded();
    EXPECT_EQ(audio_.DecodedClipCount(), 1u);
    EXPECT_TRUE(audio_.IsPlaying(music));
    EXPECT_NE(audio_.PostEvent(opening, source_), 0u);
    EXPECT_EQ(audio_.DecodedClipCount(), 2u);
}

// A fixed step runs far ahead of the mixer: there a one-shot's channel comes back once its
// length has passed on the game clock, so a click a frame never runs out of channels.
TEST_F(AudioEngineTest, OnTheGameClockOneShotsFreeTheirChannelAfterTheirLength) {
    const AudioEventReference click = audio_.Event("Click");  // 45 ms long
    const AudioEventReference loop = audio_.Event("Loop");
    audio_.SetFollowsGameClock(true);
    audio_.PostEvent(loop, source_);
    LogCapture log;
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_NE(audio_.PostEvent(click, source_), 0u) << frame;
        engine_.Step(0.02);
    }
    EXPECT_TRUE(log.Entries().empty());
    // Posts are 20 ms apart, so after the last step the newest clicks are 20, 40 and 60 ms old. At
    // 45 ms long only the first two can still be counted.
    EXPECT_LE(audio_.PlayingCount(click), 2u);
    EXPECT_EQ(audio_.PlayingCount(loop), 1u);
}

// A slow frame lets the mixer finish a sound the game clock has barely started.
TEST_F(AudioEngineTest, OnTheGameClockAOneShotPlaysItsWholeLengthHoweverSlowTheFrames) {
    const AudioEventReference click = audio_.Event("Click");  // 45 ms long
    audio_.SetFollowsGameClock(true);
    audio_.PostEvent(click, source_);
    // The real wait is far longer than the clip, so the mixer can be done with it while the game
    // clock has not moved. After 20 ms of game time the voice must still count; after 20 + 40 = 60
    // ms it must be gone.
    std::this_thread::sleep_for(300ms);
    engine_.Step(0.02);
    EXPECT_EQ(audio_.PlayingCount(click), 1u);
    engine_.Step(0.04);
    EXPECT_EQ(audio_.PlayingCount(click), 0u);
}

TEST_F(AudioEngineTest, LoopsStopWithTheirObjectButOneShotsPlayOut) {
    GameObject& doomed = engine_.CreateObject("Doomed");
    const std::uint32_t loop = audio_.PostEvent(audio_.Event("Loop"), doomed);
    const std::uint32_t tone = audio_.PostEvent(audio_.Event("Tone"), doomed);
    doomed.Destroy();
    // A step of zero length lets the engine run a frame without passing game time, so the loop's
    // end comes from its object's destruction and not from time.
    engine_.Step(0.0);
    EXPECT_FALSE(audio_.IsPlaying(loop));
    EXPECT_TRUE(audio_.IsPlaying(tone));
}

// One fade to follow. frames and expected run in parallel, one gain for each step, and the frames
// must add up to less than milliseconds, because the test requires the voice to be alive after
// each of them.
struct FadeCase {
    const char* name;
    FadeCurve curve;
    int milliseconds;
    std::vector<double> frames;   // unscaled deltas after the stop
    std::vector<float> expected;  // the loop's gain after each frame (bank gain 0.5)
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class AudioFadeTest : public AudioEngineTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(AudioFadeTest, StoppingFadesTheGainAlongTheCurveThenFreesTheSound) {
    const FadeCase& fade = GetParam();
    const AudioEventReference loop = audio_.Event("Loop");
    const std::uint32_t playing = audio_.PostEvent(loop, source_);
    EXPECT_FLOAT_EQ(*audio_.PlayingGain(playing), 0.5f);

    audio_.StopEvent(loop, source_, fade.milliseconds, fade.curve);
    // The stop itself leaves the gain alone; the fade moves only with the engine's steps.
    EXPECT_FLOAT_EQ(*audio_.PlayingGain(playing), 0.5f);
    for (std::size_t frame = 0; frame < fade.frames.size(); ++frame) {
        engine_.Step(fade.frames[frame]);
        ASSERT_TRUE(audio_.IsPlaying(playing)) << "frame " << frame;
        EXPECT_NEAR(*audio_.PlayingGain(playing), fade.expected[frame], 1e-5) << frame;
    }
    // A step of the whole fade length, on top of the frames already run, is sure to pass the end
    // whatever the curve.
    engine_.Step(fade.milliseconds / 1000.0);
    EXPECT_FALSE(audio_.IsPlaying(playing));
    EXPECT_EQ(audio_.PlayingCount(loop), 0u);
}

// Linear gains are the bank's 0.5 times the share of time left. For Linear300, 0.1 s leaves 2/3
// and gives 1/3, and 0.2 s leaves 1/3 and gives 1/6. For Linear1000, 0.25 s leaves 0.75 and gives
// 0.375, and 0.75 s leaves 0.25 and gives 0.125.
INSTANTIATE_TEST_SUITE_P(
    Curves, AudioFadeTest,
    ::testing::Values(
        FadeCase{"Linear300", FadeCurve::Linear, 300, {0.1, 0.1}, {1 / 3.0f, 1 / 6.0f}},
        FadeCase{"Linear1000", FadeCurve::Linear, 1000, {0.25, 0.5}, {0.375f, 0.125f}},
        // smoothstep of the remaining time: 0.75 → 0.84375, 0.25 → 0.15625
        FadeCase{"SCurve", FadeCurve::SCurve, 400, {0.1, 0.2}, {0.421875f, 0.078125f}}),
    [](const auto& test) { return std::string(test.param.name); });

// Halfway through the first fade the gain is 0.5 × 0.5 = 0.25. The second stop fades from there
// over 100 ms, so 50 ms later half is left, 0.125. Starting again from the full gain would give
// 0.25 and a jump in loudness.
TEST_F(AudioEngineTest, ASecondStopFadesOnFromWhereTheFirstGotTo) {
    const AudioEventReference loop = audio_.Event("Loop");
    const std::uint32_t playing = audio_.PostEvent(loop, source_);
    audio_.StopEvent(loop, source_, 1000, FadeCurve::Linear);
    engine_.Step(0.5);
    audio_.StopEvent(loop, source_, 100, FadeCurve::Linear);
    engine_.Step(0.05);
    EXPECT_FLOAT_EQ(*audio_.PlayingGain(playing), 0.125f);
}

// A voice's gain is its bank gain times its bus volume in percent: 0.5 × 50 % = 0.25 for the music
// and 0.8 × 25 % = 0.2 for the effect. Each parameter moves its own bus alone, and without a step.
TEST_F(AudioEngineTest, GameParametersSetTheirBusAtOnceForPlayingSounds) {
    const std::uint32_t music = audio_.PostEvent(audio_.Event("Loop"), source_);   // gain 0.5
    const std::uint32_t effect = audio_.PostEvent(audio_.Event("Tone"), source_);  // gain 0.8
    EXPECT_FLOAT_EQ(*audio_.GlobalParameter("MusicVolume"), 100.0f);

    EXPECT_TRUE(audio_.SetGlobalParameter("MusicVolume", 50.0f));
    EXPECT_FLOAT_EQ(*audio_.PlayingGain(music), 0.25f);
    EXPECT_FLOAT_EQ(*audio_.PlayingGain(effect), 0.8f);
    EXPECT_TRUE(audio_.SetGlobalParameter("SFXVolume", 25.0f));
    EXPECT_FLOAT_EQ(*audio_.PlayingGain(effect), 0.2f);
    // A sound posted after the change starts at the bus volume already set.
    EXPECT_FLOAT_EQ(*audio_.PlayingGain(audio_.PostEvent(audio_.Event("Click"), source_)), 0.25f);

    // Values outside 0 to 100 are clamped, not refused: 150 is kept as 100 and -3 as 0.
    audio_.SetGlobalParameter("MusicVolume", 150.0f);
    EXPECT_FLOAT_EQ(*audio_.GlobalParameter("MusicVolume"), 100.0f);
    audio_.SetGlobalParameter("SFXVolume", -3.0f);
    EXPECT_FLOAT_EQ(*audio_.GlobalParameter("SFXVolume"), 0.0f);

    LogCapture log;
    EXPECT_FALSE(audio_.SetGlobalParameter("Volume", 10.0f));
    EXPECT_FALSE(audio_.GlobalParameter("Volume").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown audio game parameter: Volume"));
}

TEST_F(AudioEngineTest, AudioPlayerPlaysClipsAtItsVolumeUntilDestroyed) {
    GameObject& holder = engine_.CreateObject("Holder");
    AudioPlayer& player = holder.AddBehaviour<AudioPlayer>(0.6f);
    EXPECT_FALSE(player.IsPlaying());

    const std::uint32_t first = player.PlayOneShot("Audio/Effects/Petal1");
    const std::uint32_t second = player.PlayOneShot("Audio/Effects/Petal2");
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FLOAT_EQ(*audio_.PlayingGain(first), 0.6f);
    audio_.SetGlobalParameter("SFXVolume", 0.0f);  // players are on no bus
    // The new volume reaches clips that are already playing, both of them, and not just later
    // ones. It replaces the 0.6, so the gain is 0.3 and not a product of the two.
    player.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(*audio_.PlayingGain(first), 0.3f);
    EXPECT_FLOAT_EQ(*audio_.PlayingGain(second), 0.3f);

    LogCapture log;
    // An empty path means nothing to play and is silent, while a path with no clip behind it
    // warns. Both give 0.
    EXPECT_EQ(player.PlayOneShot(""), 0u);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(player.PlayOneShot("Audio/Nothing"), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    holder.Destroy();
    // No engine step comes between: destroying the holder stops the player's voices at once,
    // unlike one-shots posted as events, which play on after their object.
    EXPECT_FALSE(audio_.IsPlaying(first));
    EXPECT_FALSE(audio_.IsPlaying(second));
}

// A bank file and the fault it should be refused for. reason is the text in parentheses in the
// warning, so it must match word for word.
struct BrokenBank {
    const char* name;
    std::optional<std::string> text;  // none: no bank file at all
    const char* reason;
};

class BrokenBankTest : public ::testing::TestWithParam<BrokenBank> {};

TEST_P(BrokenBankTest, LogsOneWarningAndLeavesEveryEventInvalid) {
    const BrokenBank& bank = GetParam();
    test::TemporaryDirectory assets;
    const auto file = assets.Path() / "Audio" / "bank.json";
    if (bank.text) {
        test::WriteFileText(file, *bank.text);
    }
    test::AudioTestEngine engine(assets.Path());
    AudioEngine& audio = engine.Get().Audio();
    GameObject& source = engine.Get().CreateObject("Source");

    // The capture opens only after the engine is built and still gets the warning, so the bank
    // must not be read before an event is first asked for. The later calls add no entry, which
    // shows that a failed read is not reported again.
    LogCapture log;
    const AudioEventReference loop = audio.Event("Loop");
    EXPECT_FALSE(loop.IsValid());
    EXPECT_FALSE(audio.Event("Tone").IsValid());
    EXPECT_EQ(audio.PostEvent(loop, source), 0u);
    EXPECT_TRUE(audio.Bank().EventNames().empty());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Audio bank " + file.string() + " is not usable (" +
                                            bank.reason + "); every audio event is off.");
}

// Each bank has a single fault, so the expected reason does not hang on the order of the checks.
// An array at the top is valid JSON and therefore fails for its missing "events" object, not as
// bad JSON.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenBankTest,
    ::testing::Values(
        BrokenBank{"Missing", std::nullopt, "the file is missing"},
        BrokenBank{"NotJson", "{\"events\": {", "it is not valid JSON"},
        BrokenBank{"NoEvents", "[]", "it has no \"events\" object"},
        BrokenBank{"EventsNotAnObject", R"({"events": []})", "it has no \"events\" object"},
        BrokenBank{"NoClip", R"({"events": {"Loop": {"bus": "music"}}})",
                   "event \"Loop\" needs a \"clip\" resource path"},
        BrokenBank{"UnknownBus",
                   R"({"events": {"Tone": {"clip": "Audio/Effects/Petal1", "bus": "voice"}}})",
                   "event \"Tone\" needs a \"bus\" of \"music\" or \"sfx\""},
        // One bad event spoils the whole bank, good ones before it included.
        BrokenBank{"BadLoop",
                   R"({"events": {"Tone": {"clip": "Audio/Effects/Petal1", "bus": "sfx"},
                                  "Loop": {"clip": "a", "bus": "sfx", "loop": "yes"}}})",
                   "event \"Loop\" has a \"loop\" that is not true or false"},
        BrokenBank{"LoudGain", R"({"events": {"Loop": {"clip": "a", "bus": "sfx", "gain": 2}}})",
                   "event \"Loop\" has a \"gain\" outside 0..1"},
        BrokenBank{"EmptyName", R"({"events": {"": {"clip": "a", "bus": "sfx"}}})",
                   "an event has an empty name"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AudioDeviceTest, WithoutADeviceTheGameRunsSilentAfterOneWarning) {
    // The driver has to be set before the engine opens its device, and the capture has to be open
    // by then as well, so both are declared ahead of the engine.
    const test::ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    test::AudioTestEngine engine;
    AudioEngine& audio = engine.Get().Audio();
    EXPECT_FALSE(audio.IsInitialized());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, "Audio is off, the game runs silent: "));

    GameObject& source = engine.Get().CreateObject("Source");
    const AudioEventReference loop = audio.Event("Loop");
    EXPECT_TRUE(loop.IsValid());  // the bank is still read
    EXPECT_EQ(audio.PostEvent(loop, source), 0u);
    EXPECT_EQ(source.AddBehaviour<AudioPlayer>().PlayOneShot("Audio/Effects/Petal1"), 0u);
    engine.Get().Step(0.1);
    // Posting an event, playing a clip and stepping all go on without a device and add nothing to
    // the one warning from the start.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(AudioDeviceTest, ASecondEngineInTheProcessRunsSilentAndTheFirstKeepsTheDevice) {
    test::AudioTestEngine first;
    // Opened after the first engine, so that only the second one's messages are captured.
    LogCapture log;
    {
        test::AudioTestEngine second;
        EXPECT_FALSE(second.Get().Audio().IsInitialized());
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "Audio is off, the game runs silent: another engine of this "
                                 "process holds the audio device"));
    }
    // The second engine is gone by now. Its end must not close the device the first one holds, so
    // a post there still has to give a voice.
    EXPECT_TRUE(first.Get().Audio().IsInitialized());
    GameObject& source = first.Get().CreateObject("Source");
    EXPECT_NE(first.Get().Audio().PostEvent(first.Get().Audio().Event("Loop"), source), 0u);
}

}  // namespace
}  // namespace qm
