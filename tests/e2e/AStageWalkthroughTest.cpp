// The whole first stage played through the event system, from the title to the cabinet door.
#include <gtest/gtest.h>

#include <array>

#include "app/GameScenes.h"
#include "persistence/AStageManualSaveStore.h"
#include "platform/LogCapture.h"
#include "platform/audio/AudioEngine.h"
#include "stage_a/AStageControllerTestGame.h"

namespace qm {
namespace {

using test::AStageTestGame;

// Where a board-normalized point (y from the bottom) of the rug board lies on the screen.
Vector2 OnBoard(Element& board, Vector2 normalized) {
    // Interpolates between two opposite corners, so it holds for a board that is not rotated:
    // {0.5, 0.73} is halfway across and 73% of the way from corners[0] to corners[2].
    const auto corners = board.Transform().WorldCorners();
    return {corners[0].x + (corners[2].x - corners[0].x) * normalized.x,
            corners[0].y + (corners[2].y - corners[0].y) * normalized.y};
}

// A point on the letter's stem, where each of B, E and D is solid ink.
Vector2 LetterStem(Element& letter) {
    const auto corners = letter.FindElement("Letter Shape/Texture")->Transform().WorldCorners();
    // 36% of the way across and half of the way up, measured on the texture itself and not on the
    // letter element around it.
    return {corners[0].x + (corners[2].x - corners[0].x) * 0.36f,
            (corners[0].y + corners[2].y) * 0.5f};
}

// Drags B, E and D in turn into one column, top to bottom, their centres 0.23 of the board height
// apart.
void SolveRug(AStageTestGame& game) {
    constexpr std::array<const char*, 3> names{"LetterB", "LetterE", "LetterD"};
    constexpr std::array<Vector2, 3> column{{{0.5f, 0.73f}, {0.5f, 0.5f}, {0.5f, 0.27f}}};
    for (std::size_t index = 0; index < names.size(); ++index) {
        Element& letter = *game.Find(names[index]);
        Element& board = *game.UI().RugBoard();
        // The letter is held by its stem, not its middle, so the drop point carries the same
        // offset: a grab 10 units left of the centre is released 10 units left of the target,
        // which puts the centre on the target.
        const Vector2 grab = LetterStem(letter);
        const Vector2 centre = game.Centre(names[index]);
        game.Drag(grab, OnBoard(board, column[index]) + (grab - centre));
    }
}

TEST(AStageWalkthroughTest, TheGameOpensOnTheFirstStage) {
    test::TemporaryDirectory directory;
    EngineOptions options;
    options.dataDirectory = directory.Path();
    // Declared before the engine, so it is destroyed after it; the scenes are registered with a
    // reference to both.
    GameSession session;
    Engine engine(options);
    AudioEngine::AddTo(engine);
    GameScenes::Register(engine, session);
    ASSERT_TRUE(engine.Scenes().LoadNow(GameScenes::FirstScene));
    engine.Step(AStageTestGame::Frame);
    EXPECT_NE(engine.FindObject("AStage Controller"), nullptr);
    EXPECT_NE(engine.FindObject("NewGame"), nullptr);
}

// One unbroken playthrough. Each beat is checked with ASSERT because the clicks that follow need
// the elements of that beat.
TEST(AStageWalkthroughTest, TitleToTheCabinetDoor) {
    AStageTestGame game;
    LogCapture log;
    ASSERT_TRUE(game.Has("NewGame"));
    EXPECT_FALSE(game.Has("ContinueGame"));

    game.StartNewGame();
    ASSERT_TRUE(game.Has("ContinueQuote"));
    game.PassQuote();
    EXPECT_TRUE(game.Progress().quoteSeen);

    // The first call brings the story to the Numbers beat, the second ends that beat's own
    // narration; the digit buttons are expected only after both.
    game.FinishNarration();
    ASSERT_EQ(game.Progress().beat, StoryBeat::Numbers);
    game.FinishNarration();
    ASSERT_TRUE(game.Has("Digit1"));
    for (const char digit : std::string("18810125")) {
        game.Click(std::string("Digit") + digit);
    }
    // The eighth digit alone must start the transition; nothing is pressed to confirm.
    EXPECT_TRUE(game.Controller().IsTransitioning());
    game.WaitForTransition();
    ASSERT_EQ(game.Progress().beat, StoryBeat::Bookcase);

    game.Click("BookcaseHotspot");
    ASSERT_TRUE(game.Has("Bookcase Puzzle"));
    for (int tile = 0; tile < 3; ++tile) {
        // A tile already at 0 gets no click. The beat is checked as well, so that clicking stops
        // once the puzzle is solved and the story moves on.
        while (game.Progress().tileTurns[static_cast<std::size_t>(tile)] != 0 &&
               game.Progress().beat == StoryBeat::Bookcase) {
            game.Click("Tile" + std::to_string(tile));
        }
    }
    game.WaitForTransition();
    ASSERT_EQ(game.Progress().beat, StoryBeat::Rug);

    game.Click("RugHotspot");
    ASSERT_TRUE(game.Has("Rug Puzzle"));
    SolveRug(game);
    // Checked before the wait, while the finished puzzle has yet to lead to the next beat.
    EXPECT_TRUE(game.Progress().LettersAssembled());
    game.WaitForTransition();
    ASSERT_EQ(game.Progress().beat, StoryBeat::Bedside);

    game.FinishNarration();
    game.Click("BedsideHotspot");
    game.WaitForTransition();
    ASSERT_EQ(game.Progress().beat, StoryBeat::Lilies);

    game.Click("LiliesHotspot");
    ASSERT_TRUE(game.Has("Lily Puzzle"));
    for (int petal = 0; petal < 4; ++petal) {
        game.Click("Petal" + std::to_string(petal));
    }
    game.WaitForTransition();
    ASSERT_EQ(game.Progress().beat, StoryBeat::Complete);

    game.FinishNarration();
    // The notice that follows saving has to be dismissed before Resume can be clicked, and the
    // room is needed again for the view buttons below.
    game.Click("MenuButton");
    game.Click("SaveProgress");
    game.Click("DismissNotice");
    game.Click("Resume");
    const std::string saved =
        test::ReadFileText(AStageManualSaveStore::DefaultPath(game.DataDirectory()));
    // The Complete beat is stored as the number 6, in JSON without spaces. A failure prints just
    // the first 400 characters of the file.
    EXPECT_NE(saved.find("\"beat\":6"), std::string::npos) << saved.substr(0, 400);

    game.Click("NextView");
    EXPECT_EQ(game.Controller().ViewIndex(), 1);
    EXPECT_TRUE(game.Has("Room PNG"));
    EXPECT_FALSE(game.Has("Enter B Stage Cabinet"));
    // The cabinet door belongs to view 0 and is absent from view 1, so the walk has to come back
    // before the door can be clicked.
    game.Click("PreviousView");
    EXPECT_EQ(game.Controller().ViewIndex(), 0);

    game.Click("Enter B Stage Cabinet");
    game.Step();
    // The second stage cannot be loaded in this game, so the click must leave a log line, at
    // either level, and keep the first stage active with its door still there.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown scene: BStage") ||
                log.Contains(LogLevel::Error, "Unknown scene: BStage"));
    EXPECT_EQ(game.GetEngine().Scenes().ActiveScene(), "AStage");
    EXPECT_TRUE(game.Has("Enter B Stage Cabinet"));
}

}  // namespace
}  // namespace qm
