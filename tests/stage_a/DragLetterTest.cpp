// The rug letters under real pointers: the alpha hit test, the board's edges and the per-pointer
// rules.
#include <gtest/gtest.h>

#include "platform/Texture.h"
#include "platform/ui/RawImage.h"
#include "stage_a/AStageControllerTestGame.h"
#include "stage_a/DragLetter.h"

namespace qm {
namespace {

using test::AStageTestGame;

// A point of the letter's picture as fractions of the drawn picture (y from the bottom).
Vector2 OnPicture(Element& letter, Vector2 fraction) {
    // Interpolates between opposite corners, bottom-left at 0 and top-right at 2, which holds for
    // a picture that is not rotated. The letter must have a picture; the text letters are aimed at
    // through Centre instead.
    const auto corners = letter.FindElement("Letter Shape/Texture")->Transform().WorldCorners();
    return {corners[0].x + (corners[2].x - corners[0].x) * fraction.x,
            corners[0].y + (corners[2].y - corners[0].y) * fraction.y};
}

class DragLetterTest : public ::testing::Test {
protected:
    // Jumps straight to the rug beat instead of playing up to it. The assertion at the end leaves
    // only this helper, so the calling test would still go on after a failure.
    void OpenRug(AStageTestGame& game) {
        game.EnterRoom();
        game.Progress().beat = StoryBeat::Rug;
        game.Progress().narrationIndex = 0;
        game.Controller().OpenRug();
        ASSERT_TRUE(game.Has("LetterD"));
    }
    // Reads the recorded board fraction, not the element's anchored position, which already
    // follows the pointer during a drag. Letters B, E and D are 0, 1 and 2.
    Vector2 Stored(AStageTestGame& game, int letter) {
        return game.Progress().letterPositions[static_cast<std::size_t>(letter)];
    }
};

// Once uploaded, the picture keeps only a bit a pixel for this test; the hollow stays hollow.
TEST_F(DragLetterTest, OnlyTheInkOfTheLetterCanBeGrabbed) {
    AStageTestGame game;
    OpenRug(game);
    Element& letter = *game.Find("LetterD");
    Texture& picture =
        *letter.FindElement("Letter Shape/Texture")->GetBehaviour<RawImage>()->GetTexture();
    // The full pixels have to be tried first, since releasing them cannot be undone within the
    // test.
    for (const bool uploaded : {false, true}) {
        if (uploaded) {
            picture.MarkUploaded();
            ASSERT_TRUE(picture.PixelsReleased());
        }
        // Read again in each pass, because the successful drag at the end of the first pass has
        // moved the letter.
        const Vector2 before = Stored(game, 2);
        // The middle of the D is its empty bowl; the corner of the picture is empty too.
        for (const Vector2 empty : {Vector2{0.55f, 0.5f}, Vector2{0.02f, 0.98f}}) {
            const Vector2 from = OnPicture(letter, empty);
            game.Drag(from, from + Vector2{0.0f, 200.0f});
            EXPECT_EQ(Stored(game, 2), before) << uploaded;
        }
        // This point, a little left of the middle at half height, lies on the ink of the stem, so
        // the same kind of drag that failed above now moves the letter up.
        const Vector2 stem = OnPicture(letter, {0.36f, 0.5f});
        game.Drag(stem, stem + Vector2{0.0f, 120.0f});
        EXPECT_GT(Stored(game, 2).y, before.y) << uploaded;
    }
}

TEST_F(DragLetterTest, ALetterDrawnAsTextIsGrabbedAnywhere) {
    AStageTestGame::Setup setup;
    // Without letter pictures the board falls back to text, which leaves no alpha to test against.
    setup.editDefinition = [](AStageDefinition& definition) { definition.letters.clear(); };
    AStageTestGame game(setup);
    OpenRug(game);
    ASSERT_EQ(game.Find("LetterE")->FindElement("Letter Shape/Texture"), nullptr);
    const Vector2 before = Stored(game, 1);
    // Well off the centre on purpose: a hit test that followed the glyph's shape could miss here,
    // while the whole rectangle counts for text.
    const Vector2 corner = game.Centre("LetterE") + Vector2{-60.0f, -60.0f};
    game.Drag(corner, corner + Vector2{-150.0f, 0.0f});
    EXPECT_LT(Stored(game, 1).x, before.x);
}

TEST_F(DragLetterTest, APushedLetterStopsAtTheBoardsEdge) {
    AStageTestGame game;
    OpenRug(game);
    Element& letter = *game.Find("LetterB");
    const Vector2 stem = OnPicture(letter, {0.36f, 0.5f});
    game.Pointer(PointerPhase::Down, stem);
    game.Step();
    // Far beyond the board to the upper left, so that both axes are limited by the same move.
    game.Pointer(PointerPhase::Move, stem + Vector2{-3000.0f, 3000.0f});
    game.Step();
    const Rect board = game.UI().RugBoard()->Transform().LocalRect();
    const RectTransform& transform = letter.Transform();
    // The anchored position is the letter's centre, so half its size has to stay inside the edge.
    // On a board from -500 to 500 with a letter 300 wide, x stops at -350.
    EXPECT_FLOAT_EQ(transform.AnchoredPosition().x, board.XMin() + transform.LocalRect().width / 2);
    EXPECT_FLOAT_EQ(transform.AnchoredPosition().y,
                    board.YMax() - transform.LocalRect().height / 2);
    game.Pointer(PointerPhase::Up, stem);
    game.Step();
}

TEST_F(DragLetterTest, ASecondFingerOnTheSameLetterIsIgnored) {
    AStageTestGame game;
    OpenRug(game);
    Element& letter = *game.Find("LetterE");
    const Vector2 stem = OnPicture(letter, {0.36f, 0.5f});
    game.Pointer(PointerPhase::Down, stem, 0);
    game.Step();
    game.Pointer(PointerPhase::Move, stem + Vector2{40.0f, 0.0f}, 0);
    game.Step();
    const Vector2 held = letter.Transform().AnchoredPosition();
    // Pressed 40 to the right, where the letter now is, so the second finger does land on ink and
    // is refused for being second, not for missing.
    game.Pointer(PointerPhase::Down, stem + Vector2{40.0f, 0.0f}, 1);
    game.Step();
    game.Pointer(PointerPhase::Move, stem + Vector2{40.0f, -200.0f}, 1);
    game.Step();
    EXPECT_EQ(letter.Transform().AnchoredPosition(), held);
    // The second finger lifts first, which must not end the first one's drag; the release of
    // pointer 0 is what puts the new place in the record.
    game.Pointer(PointerPhase::Up, stem, 1);
    game.Pointer(PointerPhase::Up, stem + Vector2{40.0f, 0.0f}, 0);
    game.Step();
    EXPECT_NE(Stored(game, 1), (AStageProgress::LetterHomes[1]));
}

TEST_F(DragLetterTest, ALetterLetGoAfterTheMenuOpenedSnapsBack) {
    AStageTestGame game;
    OpenRug(game);
    Element& letter = *game.Find("LetterB");
    const Vector2 before = Stored(game, 0);
    const Vector2 stem = OnPicture(letter, {0.36f, 0.5f});
    game.Pointer(PointerPhase::Down, stem, 0);
    game.Step();
    game.Pointer(PointerPhase::Move, stem + Vector2{150.0f, 0.0f}, 0);
    game.Step();
    // The menu opens while the letter is still held, so the release that follows must drop the
    // move: the record keeps its value and the letter returns to it.
    game.Controller().Menu().ShowPanel(MenuPanel::Pause);
    game.Pointer(PointerPhase::Up, stem + Vector2{150.0f, 0.0f}, 0);
    game.Step();
    EXPECT_EQ(Stored(game, 0), before);
    const Rect board = game.UI().RugBoard()->Transform().LocalRect();
    EXPECT_FLOAT_EQ(letter.Transform().AnchoredPosition().x, (before.x - 0.5f) * board.width);

    const Vector2 origin = letter.Transform().AnchoredPosition();
    // The stem point was computed before the first drag and is valid again only because the letter
    // has snapped back.
    game.Drag(stem, stem + Vector2{0.0f, 150.0f});
    EXPECT_EQ(letter.Transform().AnchoredPosition(), origin) << "no drag starts under a menu";
}

}  // namespace
}  // namespace qm
