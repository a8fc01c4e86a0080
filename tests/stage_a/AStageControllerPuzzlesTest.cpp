// Puzzle guards, the solve transition, room views and the way out of the first stage.
#include <gtest/gtest.h>

#include "content/CurvedNarrationText.h"
#include "platform/LogCapture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/ui/Image.h"
#include "stage_a/AStageControllerTestGame.h"

namespace qm {
namespace {

using test::AStageTestGame;

TEST(AStageControllerPuzzlesTest, TheNumberLockOpensOnlyAfterItsNarration) {
    AStageTestGame game;
    LogCapture log;
    game.EnterRoom();
    game.FinishNarration();
    ASSERT_EQ(game.Progress().beat, StoryBeat::Numbers);
    // Goes to the controller directly, so the guard itself is tested and not just the absence of a
    // button.
    game.Controller().EnterDigit(1);
    EXPECT_TRUE(game.Progress().digits.empty()) << "narration still running";

    game.FinishNarration();
    // Enters seven of the eight digits; the boxes count from 0, so InputDigit6 belongs to the
    // seventh.
    for (const char digit : std::string("1881012")) {
        game.Click(std::string("Digit") + digit);
    }
    EXPECT_TRUE(game.Has("InputDigit6"));
    // Deleting leaves six digits and the next click makes seven again, so the lock must stay shut
    // until the eighth.
    game.Click("DeleteDigit");
    EXPECT_EQ(game.Progress().digits, "188101");
    game.Click("Digit2");
    EXPECT_FALSE(game.Controller().IsTransitioning());
    game.Click("Digit5");
    ASSERT_TRUE(game.Controller().IsTransitioning()) << "the eighth digit solves it";
    game.Controller().EnterDigit(3);
    EXPECT_EQ(game.Progress().digits, "18810125") << "input is refused while transitioning";
    game.WaitForTransition();
    EXPECT_EQ(game.Progress().beat, StoryBeat::Bookcase);
    // A new beat begins with its own first line untold, so the index and the finished flag must
    // both start over.
    EXPECT_EQ(game.Progress().narrationIndex, 0);
    EXPECT_FALSE(game.Progress().narrationFinished);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Unsolved puzzle tried to advance."));
    EXPECT_FALSE(game.UI().Fade()->GetElement().ActiveSelf());
}

TEST(AStageControllerPuzzlesTest, TilesTurnOnlyWithTheBookcaseOpen) {
    AStageTestGame game;
    game.EnterRoom();
    game.JumpToBeat(StoryBeat::Bookcase);
    const std::vector<std::int32_t> start = game.Progress().tileTurns;
    // The tiles cannot be turned from outside the close-up, even by a direct call.
    game.Controller().RotateTile(0);
    EXPECT_EQ(game.Progress().tileTurns, start);

    game.Click("BookcaseHotspot");
    ASSERT_FALSE(game.Controller().NarrationRevealFinished());
    game.Click("Tile2");
    // One turn is a quarter and wraps round: a tile at 3 goes back to 0. Unlike the number lock,
    // this puzzle takes input during its narration.
    EXPECT_EQ(game.Progress().tileTurns[2], (start[2] + 1) % 4) << "turns while still told";
    // Neither the index 3 nor a negative one may disturb tile 2, whose turn count is compared
    // again below.
    game.Controller().RotateTile(3);
    game.Controller().RotateTile(-1);
    EXPECT_EQ(game.Progress().tileTurns[2], (start[2] + 1) % 4);
    game.Click("ClosePuzzle");
    EXPECT_FALSE(game.Controller().BookcaseOpen());
    EXPECT_TRUE(game.Has("BookcaseHotspot"));
}

TEST(AStageControllerPuzzlesTest, SolvingDuringTheRevealLetsTheLineFinishFirst) {
    AStageTestGame game;
    game.EnterRoom();
    game.JumpToBeat(StoryBeat::Rug);
    game.Click("RugHotspot");
    // The letters go into one column from top to bottom, at heights 0.73, 0.5 and 0.27. The first
    // two solve nothing; the third completes the word while the line is still being revealed.
    game.Controller().MoveLetter(0, {0.5f, 0.73f});
    game.Controller().MoveLetter(1, {0.5f, 0.5f});
    ASSERT_FALSE(game.Controller().NarrationRevealFinished());
    game.Controller().MoveLetter(2, {0.5f, 0.27f});
    ASSERT_TRUE(game.Controller().IsTransitioning());
    // The transition has begun but waits: until the reveal ends, neither the fade nor the
    // dismissal of the line may move.
    while (!game.Controller().NarrationRevealFinished()) {
        EXPECT_FLOAT_EQ(game.UI().Fade()->GetColor().a, 0.0f);
        EXPECT_FLOAT_EQ(game.UI().CurrentNarration()->DismissProgress(), 0.0f);
        game.Step();
    }
    // 0.3 s is still inside the hold of 0.35 s that follows the reveal, so the finished line stays
    // in full.
    game.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(game.UI().CurrentNarration()->DismissProgress(), 0.0f) << "the 0.35 s hold";
    game.WaitForTransition();
    EXPECT_EQ(game.Progress().beat, StoryBeat::Bedside);
    EXPECT_FALSE(game.Controller().RugOpen());
}

TEST(AStageControllerPuzzlesTest, PetalsGreyOneByOneIncludingAFifth) {
    AStageTestGame::Setup setup;
    setup.editDefinition = [](AStageDefinition& definition) {
        // Adds a fifth petal as a copy of the last one, one more than there are petal sounds.
        definition.petals.push_back(definition.petals.back());
    };
    AStageTestGame game(setup);
    game.EnterRoom();
    game.JumpToBeat(StoryBeat::Lilies);
    // Gives the progress one flag for each of the five petals, so that index 4 can be set.
    game.Progress().grayPetals.assign(5, false);
    game.Controller().GrayPetal(0);
    EXPECT_FALSE(game.Progress().grayPetals[0]) << "the close-up is not open";
    game.Click("LiliesHotspot");
    AudioEngine& audio = game.GetEngine().Audio();
    // Adds up the four petal events playing on the controller's object, so sounds from other
    // objects do not count.
    const auto petalSounds = [&] {
        std::size_t playing = 0;
        for (const char* event : {"Petal1", "Petal2", "Petal3", "Petal4"}) {
            playing += audio.PlayingCount(audio.Event(event), &game.Controller().Object());
        }
        return playing;
    };
    game.Controller().GrayPetal(4);
    // Index 7 lies beyond the five flags and has to be ignored.
    game.Controller().GrayPetal(7);
    EXPECT_TRUE(game.Progress().grayPetals[4]);
    EXPECT_EQ(petalSounds(), 0U) << "a fifth petal has no sound";
    game.Click("Petal0");
    if (audio.IsInitialized()) {
        EXPECT_EQ(audio.PlayingCount(audio.Event("Petal1"), &game.Controller().Object()), 1U);
    }
    // Petals 4 and 0 are grey already, so these three clicks complete the set of five and start
    // the way to the next beat.
    for (int petal = 1; petal < 4; ++petal) {
        game.Click("Petal" + std::to_string(petal));
    }
    game.WaitForTransition();
    EXPECT_EQ(game.Progress().beat, StoryBeat::Complete);
}

TEST(AStageControllerPuzzlesTest, ViewsSkipSidesWithoutAFinishedPicture) {
    AStageTestGame::Setup setup;
    setup.editDefinition = [](AStageDefinition& definition) {
        definition.views.resize(4);
        // View 1 gets seven empty pictures, while views 2 and 3 have one at index 6, the finished
        // picture that makes a view worth visiting.
        definition.views[1].frames.assign(7, Picture());
        definition.views[2].frames[6] = Picture("AStage/Views/Desk");
        definition.views[3].frames[6] = Picture("AStage/Views/Window");
    };
    AStageTestGame game(setup);
    game.EnterRoom();
    game.JumpToBeat(StoryBeat::Complete);
    game.Controller().ChangeView(1);
    EXPECT_EQ(game.Controller().ViewIndex(), 0) << "the ending is still being told";
    game.FinishNarration();
    game.Controller().ChangeView(1);
    // From 0 the step of one passes over the empty view 1 and lands on 2. The order wraps at both
    // ends: forward from 3 to 0, and back from 0 to 3.
    EXPECT_EQ(game.Controller().ViewIndex(), 2);
    game.Click("NextView");
    EXPECT_EQ(game.Controller().ViewIndex(), 3);
    game.Click("NextView");
    EXPECT_EQ(game.Controller().ViewIndex(), 0);
    game.Click("PreviousView");
    EXPECT_EQ(game.Controller().ViewIndex(), 3);
}

TEST(AStageControllerPuzzlesTest, TheCabinetIsClosedFromTheMenu) {
    AStageTestGame game;
    game.EnterRoom();
    game.JumpToBeat(StoryBeat::Complete);
    game.FinishNarration();
    game.Click("MenuButton");
    // The story is complete and told to the end, so the open menu is what has to block the way to
    // the next stage.
    game.Controller().EnterBStage();
    game.Step();
    // An empty history also means that the stage was not entered, and it has to be tested first
    // because back() needs at least one entry.
    EXPECT_TRUE(game.GetEngine().Scenes().LoadHistory().empty() ||
                game.GetEngine().Scenes().LoadHistory().back() != "BStage");
}

}  // namespace
}  // namespace qm
