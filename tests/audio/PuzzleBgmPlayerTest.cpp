/*
 * Follows PuzzleBgmPlayer through requests, changes, failures and stops, comparing what it says is
 * current with what the AudioEngine is really playing. The two differ during a fade: the player
 * has moved on to the new event while the old one still sounds for 0.3 s. Tests step the engine by
 * hand to let fades finish, so a count taken before such a step still includes the fading music.
 */
#include <gtest/gtest.h>

#include "audio/PuzzleBgmPlayer.h"
#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/audio/AudioEngine.h"
#include "support/AudioTestEngine.h"

namespace qm {
namespace {

class PuzzleBgmPlayerTest : public ::testing::Test {
protected:
    // Checks that the event is current and sounds exactly once on the host. An older copy of the
    // same event that is still fading would count too, so step past the fade first if there can be
    // one.
    void ExpectMusic(const AudioEventReference& event) const {
        EXPECT_TRUE(music_.IsPlaying());
        EXPECT_EQ(music_.CurrentEventId(), event.Id());
        ASSERT_NE(music_.Host(), nullptr);
        EXPECT_EQ(audio_.PlayingCount(event, music_.Host()), 1u);
    }

    // The members below are built from one another in this order, engine first, so they cannot be
    // rearranged freely.
    test::AudioTestEngine test_;
    Engine& engine_ = test_.Get();
    AudioEngine& audio_ = engine_.Audio();
    const AudioEventReference title_ = audio_.Event("Title");
    const AudioEventReference opening_ = audio_.Event("Opening");
    PuzzleBgmPlayer music_;
};

TEST_F(PuzzleBgmPlayerTest, RequestingTheSameMusicTwicePostsItOnce) {
    music_.PlayIfNeeded(engine_, opening_);
    music_.PlayIfNeeded(engine_, opening_);
    ExpectMusic(opening_);
    // Counted on any object this time, so a second copy posted elsewhere would be found too.
    EXPECT_EQ(audio_.PlayingCount(opening_), 1u);

    GameObject* host = music_.Host();
    EXPECT_EQ(host->Name(), "Quillmere - Puzzle BGM");
    EXPECT_TRUE(host->SurvivesSceneLoads());
    EXPECT_EQ(engine_.FindObject("Quillmere - Puzzle BGM"), host);
}

TEST_F(PuzzleBgmPlayerTest, ANewRequestFadesTheOldMusicOutOver300Milliseconds) {
    music_.PlayIfNeeded(engine_, title_);
    GameObject* host = music_.Host();
    music_.PlayIfNeeded(engine_, opening_);  // title → new game
    ExpectMusic(opening_);
    EXPECT_EQ(music_.Host(), host);
    EXPECT_EQ(audio_.PlayingCount(title_), 1u);  // still fading

    // Two steps of 0.15 s: halfway through the fade the title still sounds, and at 0.3 s it is
    // gone.
    engine_.Step(0.15);
    EXPECT_EQ(audio_.PlayingCount(title_), 1u);
    engine_.Step(0.15);
    EXPECT_EQ(audio_.PlayingCount(title_), 0u);
    ExpectMusic(opening_);

    // Back to the title and continuing: each request replaces the other.
    music_.PlayIfNeeded(engine_, title_);
    music_.PlayIfNeeded(engine_, opening_);
    // No time passes between these requests, so nothing has faded out yet. ExpectMusic would fail
    // here, as it wants a single copy of the opening.
    EXPECT_EQ(music_.CurrentEventId(), opening_.Id());
    EXPECT_EQ(audio_.PlayingCount(title_), 1u);
    EXPECT_EQ(audio_.PlayingCount(opening_), 2u);  // the old one fading, the new one
}

TEST_F(PuzzleBgmPlayerTest, TheMusicCarriesOnAcrossSceneLoads) {
    engine_.Scenes().Register("AStage", [](Engine& engine) { engine.CreateObject("Controller"); });
    engine_.Scenes().Register("BStage", [](Engine& engine) { engine.CreateObject("Controller"); });
    engine_.Scenes().LoadNow("AStage");
    music_.PlayIfNeeded(engine_, title_);
    GameObject* host = music_.Host();

    // Loading another scene must neither remove the host nor restart the music.
    engine_.Scenes().LoadNow("BStage");
    engine_.Step(0.1);
    EXPECT_EQ(music_.Host(), host);
    ExpectMusic(title_);

    music_.PlayIfNeeded(engine_, opening_);  // the other scene's request
    ExpectMusic(opening_);
    EXPECT_EQ(music_.Host(), host);
}

TEST_F(PuzzleBgmPlayerTest, MissingOrInvalidEventsChangeNothing) {
    music_.PlayIfNeeded(engine_, title_);
    LogCapture log;
    music_.PlayIfNeeded(engine_, AudioEventReference());
    music_.PlayIfNeeded(engine_, audio_.Event("NotInTheBank"));
    // A request that names no known event leaves the current music playing instead of stopping it.
    ExpectMusic(title_);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PuzzleBgmPlayerTest, AFailedPostLeavesThePlayerStoppedSoTheNextRequestPosts) {
    music_.PlayIfNeeded(engine_, title_);
    const LogCapture log;
    const AudioEventReference lost = audio_.Event("LostMusic");  // valid, but its clip is gone
    // The event is known, so the title is let go before the post fails; that leaves nothing
    // current, and the id goes back to 0.
    music_.PlayIfNeeded(engine_, lost);
    EXPECT_FALSE(music_.IsPlaying());
    EXPECT_EQ(music_.CurrentEventId(), 0u);
    // With nothing current, the same request is tried again instead of being taken for a repeat.
    music_.PlayIfNeeded(engine_, lost);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // the clip, once

    music_.PlayIfNeeded(engine_, title_);
    // Until the step there may be two titles, the fading one and the new one, and ExpectMusic
    // accepts just one.
    engine_.Step(0.3);  // the first title has faded away meanwhile
    ExpectMusic(title_);
}

TEST_F(PuzzleBgmPlayerTest, StopFadesTheMusicAndForgetsIt) {
    music_.Stop();  // nothing playing: harmless
    music_.PlayIfNeeded(engine_, title_);
    // Kept so that the id's return to 0 means something: it must have been other than 0 while
    // playing.
    const std::uint32_t id = music_.CurrentEventId();
    music_.Stop();
    EXPECT_FALSE(music_.IsPlaying());
    EXPECT_EQ(music_.CurrentEventId(), 0u);
    EXPECT_NE(id, 0u);
    // The player forgets the music at once, but the sound itself goes on until its fade ends.
    EXPECT_EQ(audio_.PlayingCount(title_), 1u);
    engine_.Step(0.3);
    EXPECT_EQ(audio_.PlayingCount(title_), 0u);

    music_.PlayIfNeeded(engine_, title_);  // stopped music plays again when asked
    ExpectMusic(title_);
}

TEST_F(PuzzleBgmPlayerTest, AResetForgetsTheHostAndTheMusic) {
    music_.PlayIfNeeded(engine_, title_);
    // After a reset the host pointer is dropped as well, so callers must not count on Host() until
    // music is requested again.
    music_.ResetForPlaySession();
    EXPECT_FALSE(music_.IsPlaying());
    EXPECT_EQ(music_.CurrentEventId(), 0u);
    EXPECT_EQ(music_.Host(), nullptr);
}

}  // namespace
}  // namespace qm
