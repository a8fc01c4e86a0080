// What the builder puts on screen: primitives, layer order and the layouts that matter.
#include <gtest/gtest.h>

#include <utility>

#include "persistence/AStageManualSaveStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "stage_a/AStageControllerTestGame.h"
#include "stage_a/DragLetter.h"

namespace qm {
namespace {

using test::AStageTestGame;

// Walks the viewport's children from the back and skips destroyed ones, because a rebuild can
// leave those in the list for a while. The first live child found must be the fade itself,
// compared by address; if no child is live the answer is false.
bool FadeIsLast(AStageTestGame& game) {
    Element& fade = game.UI().Fade()->GetElement();
    const GameObject& viewport = *fade.Parent();
    // The index is unsigned, so it is tested before it is lowered: three children give 2, 1, 0,
    // and an empty viewport skips the loop.
    for (std::size_t index = viewport.ChildCount(); index-- > 0;) {
        if (!viewport.Child(index).IsDestroyed()) {
            return &viewport.Child(index) == &fade;
        }
    }
    return false;
}

TEST(AStageUITest, PrimitivesAndTheBlackTransitionOnTop) {
    AStageTestGame game;
    EXPECT_TRUE(FadeIsLast(game));
    game.EnterRoom();
    EXPECT_TRUE(FadeIsLast(game));
    game.Click("MenuButton");
    EXPECT_TRUE(FadeIsLast(game)) << "after an overlay change";

    game.Click("Resume");
    game.FinishNarration();
    game.FinishNarration();
    Image& remove = *game.Find("DeleteDigit")->GetBehaviour<Image>();
    EXPECT_EQ(remove.GetColor(), AStageUI::DefaultButtonColor);
    Image& key = *game.Find("Digit7")->GetBehaviour<Image>();
    // A digit key draws nothing of its own, having zero alpha and no label, yet it must stay a
    // raycast target or clicks on it would be lost.
    EXPECT_EQ(key.GetColor().a, 0.0f);
    EXPECT_TRUE(key.RaycastTarget());
    EXPECT_EQ(game.Find("Digit7")->FindElement("Label"), nullptr);
}

TEST(AStageUITest, EnteredDigitsLineUpInTheEntryRow) {
    AStageTestGame game;
    game.EnterRoom();
    game.FinishNarration();
    game.FinishNarration();
    // The code repeats digits, so the row has to be filled by position and not by which key was
    // pressed.
    for (const char digit : std::string("18810")) {
        game.Click(std::string("Digit") + digit);
    }
    for (int slot = 0; slot < 5; ++slot) {
        Element* input = game.Find("InputDigit" + std::to_string(slot));
        ASSERT_NE(input, nullptr);
        // Slots are laid out in a 1920-wide design and stored as anchors: slot 0 starts at 363 /
        // 1920, about 0.189, and slot 4 at 1017.4 / 1920, about 0.530.
        EXPECT_NEAR(input->Transform().AnchorMin().x, (363.0f + 163.6f * slot) / 1920.0f, 1e-5f);
        EXPECT_NE(input->FindElement("Original Glyph"), nullptr);
    }
    EXPECT_FALSE(game.Has("InputDigit5"));
    game.Controller().ChangeView(1);
    EXPECT_TRUE(game.Has("Room PNG"));
}

TEST(AStageUITest, TheMemoriesListPagesFourAtATime) {
    test::TemporaryDirectory directory;
    std::vector<AStageManualSave> saves(10);
    for (std::size_t index = 0; index < saves.size(); ++index) {
        saves[index].id = "slot" + std::to_string(index);
        // The remainder keeps the day to one digit after the literal 0: index 8 gives 09 and index
        // 9 wraps round to 01.
        saves[index].savedAt = "2026-12-0" + std::to_string(index % 9 + 1) + " 21:00:00";
    }
    // The saves are on disk before the game is built over the same directory, so they are there
    // whenever the title reads them.
    AStageManualSaveStore(AStageManualSaveStore::DefaultPath(directory.Path())).Save(saves);
    AStageTestGame::Setup setup;
    setup.dataDirectory = directory.Path();
    AStageTestGame game(setup);
    game.Controller().Title().OpenSaves();
    // Ten saves make pages of 4, 4 and 2. Asking for 5 goes past the end and must stop at the
    // third page, which holds indices 8 and 9.
    game.Controller().Title().ChangeSavePage(5);
    EXPECT_EQ(game.Find("Save Page")->GetBehaviour<Text>()->GetText(), "3 / 3");
    EXPECT_TRUE(game.Has("LoadSave8"));
    EXPECT_TRUE(game.Has("DeleteSave9"));
    EXPECT_FALSE(game.Has("LoadSave7"));
    EXPECT_FALSE(game.Has("Save Detail"));
}

TEST(AStageUITest, NoMemoriesSaysSo) {
    AStageTestGame game;
    game.Controller().Title().OpenSaves();
    // This element carries the "no saves" message, which is why the paging test expects it to be
    // absent.
    EXPECT_EQ(game.Find("Save Detail")->GetBehaviour<Text>()->GetText(), "暂无存档");
    EXPECT_FALSE(game.Has("LoadSave0"));
    EXPECT_FALSE(game.Has("NextSavePage"));
}

TEST(AStageUITest, ARebuildPutsTheLettersBackWhereTheRecordHasThem) {
    AStageTestGame game;
    game.EnterRoom();
    EXPECT_FALSE(game.UI().HasRugBoard());
    game.Progress().beat = StoryBeat::Rug;
    // Positions are fractions of the board with 0.5 at its centre, so {0.3, 0.6} becomes -0.2 of
    // the width and +0.1 of the height. It is set before the rug opens because building the board
    // reads the record.
    game.Progress().letterPositions[1] = {0.3f, 0.6f};
    game.Controller().OpenRug();
    ASSERT_TRUE(game.UI().HasRugBoard());
    const Rect board = game.UI().RugBoard()->Transform().LocalRect();
    RectTransform& moved = game.Find("LetterE")->Transform();
    EXPECT_NEAR(moved.AnchoredPosition().x, -0.2f * board.width, 1e-3f);
    EXPECT_NEAR(moved.AnchoredPosition().y, 0.1f * board.height, 1e-3f);
    // Every letter at its record's place, all of one size.
    for (const auto& [name, index] : {std::pair{"LetterB", 0}, {"LetterE", 1}, {"LetterD", 2}}) {
        SCOPED_TRACE(name);
        ASSERT_NE(game.UI().DraggableLetter(static_cast<std::size_t>(index)), nullptr);
        RectTransform& letter = game.Find(name)->Transform();
        const Vector2 at = game.Progress().letterPositions[static_cast<std::size_t>(index)];
        EXPECT_NEAR(letter.AnchoredPosition().x, (at.x - 0.5f) * board.width, 1e-3f);
        EXPECT_NEAR(letter.AnchoredPosition().y, (at.y - 0.5f) * board.height, 1e-3f);
        EXPECT_NEAR(letter.LocalRect().width, board.width * 0.3f, 1e-3f);
        EXPECT_NEAR(letter.LocalRect().height, board.height * 0.39f, 1e-3f);
    }

    game.Controller().ClosePuzzle();
    EXPECT_FALSE(game.UI().HasRugBoard());
    EXPECT_EQ(game.UI().DraggableLetter(0), nullptr);
}

}  // namespace
}  // namespace qm
