/*
 * Tests the single piece of background music that the static PuzzleBgmPlayer keeps current. Asking
 * for the current event again does nothing; asking for another fades out the old one and posts the
 * new one on the same host object, and Stop fades without a successor. A fading sound still counts
 * as playing, so the tests move time on with Step and use PlayingCount to tell a fade from its
 * end.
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
    // The player's state is static and outlives a test. This body runs after the members are
    // built, and the destructor's runs before they are destroyed, so both resets happen while the
    // engine exists.
    PuzzleBgmPlayerTest() { PuzzleBgmPlayer::ResetForPlaySession(); }
    ~PuzzleBgmPlayerTest() override { PuzzleBgmPlayer::ResetForPlaySession(); }

    // Wants exactly one instance of the event, so it cannot be used while an older instance of the
    // same event is fading; a different one may be. A failed ASSERT_NE leaves only this helper,
    // and the calling test goes on.
    void ExpectMusic(const AudioEventReference& event) const {
        EXPECT_TRUE(PuzzleBgmPlayer::IsPlaying());
        EXPECT_EQ(PuzzleBgmPlayer::CurrentEventId(), event.Id());
        ASSERT_NE(PuzzleBgmPlayer::Host(), nullptr);
        EXPECT_EQ(audio_.PlayingCount(event, PuzzleBgmPlayer::Host()), 1u);
    }

    // Members are initialised in this order: the references need test_, and the two events need
    // audio_.
    test::AudioTestEngine test_;
    Engine& engine_ = test_.Get();
    AudioEngine& audio_ = engine_.Audio();
    const AudioEventReference title_ = audio_.Event("Title");
    const AudioEventReference opening_ = audio_.Event("Opening");
};

TEST_F(PuzzleBgmPlayerTest, RequestingTheSameMusicTwicePostsItOnce) {
    PuzzleBgmPlayer::PlayIfNeeded(engine_, opening_);
    PuzzleBgmPlayer::PlayIfNeeded(engine_, opening_);
    ExpectMusic(opening_);
    EXPECT_EQ(audio_.PlayingCount(opening_), 1u);

    GameObject* host = PuzzleBgmPlayer::Host();
    EXPECT_EQ(host->Name(), "Quillmere - Puzzle BGM");
    EXPECT_TRUE(host->SurvivesSceneLoads());
    EXPECT_EQ(engine_.FindObject("Quillmere - Puzzle BGM"), host);
}

TEST_F(PuzzleBgmPlayerTest, ANewRequestFadesTheOldMusicOutOver300Milliseconds) {
    PuzzleBgmPlayer::PlayIfNeeded(engine_, title_);
    GameObject* host = PuzzleBgmPlayer::Host();
    PuzzleBgmPlayer::PlayIfNeeded(engine_, opening_);  // title → new game
    ExpectMusic(opening_);
    EXPECT_EQ(PuzzleBgmPlayer::Host(), host);
    EXPECT_EQ(audio_.PlayingCount(title_), 1u);  // still fading

    engine_.Step(0.15);
    EXPECT_EQ(audio_.PlayingCount(title_), 1u);
    // Brings the time since the request to 0.3 s, the whole fade.
    engine_.Step(0.15);
    EXPECT_EQ(audio_.PlayingCount(title_), 0u);
    ExpectMusic(opening_);

    // Back to the title and continuing: each request replaces the other.
    PuzzleBgmPlayer::PlayIfNeeded(engine_, title_);
    // No Step comes between these two requests, so nothing has had time to fade away: the title
    // counts once and the opening twice.
    PuzzleBgmPlayer::PlayIfNeeded(engine_, opening_);
    EXPECT_EQ(PuzzleBgmPlayer::CurrentEventId(), opening_.Id());
    EXPECT_EQ(audio_.PlayingCount(title_), 1u);
    EXPECT_EQ(audio_.PlayingCount(opening_), 2u);  // the old one fading, the new one
}

TEST_F(PuzzleBgmPlayerTest, TheMusicCarriesOnAcrossSceneLoads) {
    engine_.Scenes().Register("AStage", [](Engine& engine) { engine.CreateObject("Controller"); });
    engine_.Scenes().Register("BStage", [](Engine& engine) { engine.CreateObject("Controller"); });
    engine_.Scenes().LoadNow("AStage");
    PuzzleBgmPlayer::PlayIfNeeded(engine_, title_);
    // Kept so that comparing pointers after the load shows the host was neither destroyed nor
    // replaced.
    GameObject* host = PuzzleBgmPlayer::Host();

    engine_.Scenes().LoadNow("BStage");
    engine_.Step(0.1);
    EXPECT_EQ(PuzzleBgmPlayer::Host(), host);
    ExpectMusic(title_);

    PuzzleBgmPlayer::PlayIfNeeded(engine_, opening_);  // the other scene's request
    ExpectMusic(opening_);
    EXPECT_EQ(PuzzleBgmPlayer::Host(), host);
}

TEST_F(PuzzleBgmPlayerTest, MissingOrInvalidEventsChangeNothing) {
    PuzzleBgmPlayer::PlayIfNeeded(engine_, title_);
    LogCapture log;
    PuzzleBgmPlayer::PlayIfNeeded(engine_, AudioEventReference());
    PuzzleBgmPlayer::PlayIfNeeded(engine_, audio_.Event("NotInTheBank"));
    ExpectMusic(title_);
    EXPECT_TRUE(log.Entries().empty());
}

// The event is valid, so the request is not ignored like those in the test above: the title is
// given up, and then the post fails. Id 0 means that nothing is current. If the lost event were
// remembered instead, a second request for it would count as already playing.
TEST_F(PuzzleBgmPlayerTest, AFailedPostLeavesThePlayerStoppedSoTheNextRequestPosts) {
    PuzzleBgmPlayer::PlayIfNeeded(engine_, title_);
    const LogCapture log;
    const AudioEventReference lost = audio_.Event("LostMusic");  // valid, but its clip is gone
    PuzzleBgmPlayer::PlayIfNeeded(engine_, lost);
    EXPECT_FALSE(PuzzleBgmPlayer::IsPlaying());
    EXPECT_EQ(PuzzleBgmPlayer::CurrentEventId(), 0u);
    PuzzleBgmPlayer::PlayIfNeeded(engine_, lost);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // the clip, once

    PuzzleBgmPlayer::PlayIfNeeded(engine_, title_);
    // Without this step two titles would count, the fading one and the new one, and ExpectMusic
    // wants one.
    engine_.Step(0.3);  // the first title has faded away meanwhile
    ExpectMusic(title_);
}

TEST_F(PuzzleBgmPlayerTest, StopFadesTheMusicAndForgetsIt) {
    PuzzleBgmPlayer::Stop();  // nothing playing: harmless
    PuzzleBgmPlayer::PlayIfNeeded(engine_, title_);
    const std::uint32_t id = PuzzleBgmPlayer::CurrentEventId();
    PuzzleBgmPlayer::Stop();
    EXPECT_FALSE(PuzzleBgmPlayer::IsPlaying());
    EXPECT_EQ(PuzzleBgmPlayer::CurrentEventId(), 0u);
    // Shows that an id was set before Stop, so the 0 above is a real change.
    EXPECT_NE(id, 0u);
    EXPECT_EQ(audio_.PlayingCount(title_), 1u);
    engine_.Step(0.3);
    EXPECT_EQ(audio_.PlayingCount(title_), 0u);

    PuzzleBgmPlayer::PlayIfNeeded(engine_, title_);  // stopped music plays again when asked
    ExpectMusic(title_);
}

TEST_F(PuzzleBgmPlayerTest, AResetForgetsTheHostAndTheMusic) {
    PuzzleBgmPlayer::PlayIfNeeded(engine_, title_);
    PuzzleBgmPlayer::ResetForPlaySession();
    EXPECT_FALSE(PuzzleBgmPlayer::IsPlaying());
    EXPECT_EQ(PuzzleBgmPlayer::CurrentEventId(), 0u);
    EXPECT_EQ(PuzzleBgmPlayer::Host(), nullptr);
}

}  // namespace
}  // namespace qm
