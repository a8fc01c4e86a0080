/*
 * Drives the A-stage record through its beats without any UI: number lock, bookcase tiles, rug
 * letters, bedside and lilies. AtBeat builds a record at a chosen beat, and Normalized also runs
 * the repair that fills in fields such as letter positions and petals. Puzzle methods return
 * whether they were accepted, and a solved puzzle lets AdvanceAfterPuzzle move to the next beat.
 * The later tests cover what Normalize repairs, what it refuses by throwing, and the JSON text of
 * a record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/AStageDefinition.h"
#include "content/InvalidDataError.h"
#include "content/RecordJson.h"
#include "session/AStageProgress.h"

namespace qm {
namespace {

// Sets only the beat and its narration flag. Lists that depend on the definition, such as the
// petals, still need Normalize before a test relies on them.
AStageProgress AtBeat(StoryBeat beat, bool narrationFinished = true) {
    AStageProgress progress;
    progress.beat = beat;
    progress.narrationFinished = narrationFinished;
    return progress;
}

// Takes the record by value, so the caller's copy keeps its unrepaired values and can be used
// again.
AStageProgress Normalized(AStageProgress progress, const AStageDefinition& definition = {}) {
    progress.Normalize(definition);
    return progress;
}

// Snapped positions come from averaging floats, so they are compared within a thousandth, not
// exactly.
void ExpectPosition(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(AStageProgressTest, NumberLockAcceptsEightDigitsOnlyAfterItsNarration) {
    AStageProgress progress = AtBeat(StoryBeat::Numbers, false);
    // With the narration still running, even a valid digit and a clear are refused.
    EXPECT_FALSE(progress.EnterDigit(1));
    EXPECT_FALSE(progress.ClearDigits());
    progress.narrationFinished = true;
    EXPECT_FALSE(progress.EnterDigit(10));
    EXPECT_FALSE(progress.EnterDigit(-1));
    // On an empty entry the two editing calls differ: deleting has nothing to remove and reports
    // false, while clearing still counts as accepted.
    EXPECT_FALSE(progress.DeleteDigit());
    EXPECT_TRUE(progress.ClearDigits());

    // The lock is checked before each digit, so no shorter prefix of the answer may count as
    // solved. Subtracting '0' turns the character into the number that EnterDigit expects.
    for (const char digit : std::string(AStageProgress::NumberAnswer)) {
        EXPECT_FALSE(progress.PuzzleSolved());
        EXPECT_TRUE(progress.EnterDigit(digit - '0'));
    }
    EXPECT_TRUE(progress.PuzzleSolved());
    // All eight places are filled, so a ninth digit is refused and does not push out an old one.
    // Deleting then takes the last digit and leaves seven.
    EXPECT_FALSE(progress.EnterDigit(5));
    EXPECT_TRUE(progress.DeleteDigit());
    EXPECT_EQ(progress.digits, "1881012");
    EXPECT_FALSE(AtBeat(StoryBeat::Bookcase).EnterDigit(1));
}

TEST(AStageProgressTest, TilesTurnInQuartersDuringTheBookcaseBeat) {
    AStageProgress progress = AtBeat(StoryBeat::Bookcase, false);
    // Turns are counted modulo 4, so four quarter turns bring tile 2 back to its starting value of
    // 3. The other tiles must not move.
    for (int turn = 0; turn < 4; ++turn) {
        EXPECT_TRUE(progress.RotateTile(2));
    }
    EXPECT_EQ(progress.tileTurns, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_FALSE(progress.RotateTile(3));
    EXPECT_FALSE(progress.RotateTile(-1));
    EXPECT_FALSE(AtBeat(StoryBeat::Rug).RotateTile(0));

    // Zero turns on every tile is the solved picture. The narration is still unfinished here,
    // which does not matter for this beat.
    progress.tileTurns = {0, 0, 0};
    EXPECT_TRUE(progress.PuzzleSolved());
}

TEST(AStageProgressTest, AssembledLettersSnapIntoOneColumn) {
    struct Case {
        std::array<Vector2, 3> moves;
        std::array<Vector2, 3> snapped;
    };
    // The column is centred on the average of the three letters, with 0.23 between neighbours. In
    // the first case x is (0.5 + 0.52 + 0.49) / 3 = 0.50333 and the middle y is (0.75 + 0.5 + 0.3)
    // / 3 = 0.51667, giving 0.74667 above and 0.28667 below. In the second the average y is
    // 0.40167, which would put the lowest letter at 0.17167, under the limit of 0.195, so the
    // centre rises to 0.425.
    const Case cases[] = {
        {{{{0.5f, 0.75f}, {0.52f, 0.5f}, {0.49f, 0.3f}}},
         {{{0.50333f, 0.74667f}, {0.50333f, 0.51667f}, {0.50333f, 0.28667f}}}},
        // The column's centre is held inside the board.
        {{{{0.5f, 0.61f}, {0.5f, 0.40f}, {0.5f, 0.195f}}},
         {{{0.5f, 0.655f}, {0.5f, 0.425f}, {0.5f, 0.195f}}}},
    };
    for (const Case& test : cases) {
        AStageProgress progress = Normalized(AtBeat(StoryBeat::Rug, false));
        // Letter 2 waits in a corner, so only the last move completes the column.
        progress.letterPositions = {test.moves[0], test.moves[1], {0.2f, 0.8f}};
        EXPECT_FALSE(progress.LettersAssembled());
        EXPECT_TRUE(progress.MoveLetter(2, test.moves[2]));
        EXPECT_TRUE(progress.LettersAssembled());
        EXPECT_TRUE(progress.PuzzleSolved());
        for (std::size_t letter = 0; letter < 3; ++letter) {
            ExpectPosition(progress.letterPositions[letter], test.snapped[letter]);
        }
    }
}

TEST(AStageProgressTest, LettersRefuseBadMovesAndStayOnTheBoard) {
    AStageProgress progress = Normalized(AtBeat(StoryBeat::Rug));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so a plain range clamp could let it through; such moves
    // have to be refused outright.
    EXPECT_FALSE(progress.MoveLetter(0, {nan, 0.5f}));
    EXPECT_FALSE(progress.MoveLetter(0, {0.5f, std::numeric_limits<float>::infinity()}));
    EXPECT_FALSE(progress.MoveLetter(3, {0.5f, 0.5f}));
    EXPECT_FALSE(AtBeat(StoryBeat::Bookcase).MoveLetter(0, {0.5f, 0.5f}));

    // A finite target off the board is accepted but held at the edge: x 2.0 becomes 0.85 and y
    // -1.0 becomes 0.195. The result is the limit itself, so exact comparison works.
    EXPECT_TRUE(progress.MoveLetter(1, {2.0f, -1.0f}));
    EXPECT_EQ(progress.letterPositions[1], (Vector2{0.85f, 0.195f}));
    EXPECT_FALSE(progress.LettersAssembled());

    // Letters in the right column but the wrong order are not assembled.
    progress.letterPositions = {{0.5f, 0.3f}, {0.5f, 0.53f}, {0.5f, 0.76f}};
    // The spacing of 0.23 is right, but letter 0 must have the largest y and here it has the
    // smallest.
    EXPECT_FALSE(progress.LettersAssembled());
    // A list with a letter missing must answer false, not be read past its end.
    progress.letterPositions.pop_back();
    EXPECT_FALSE(progress.LettersAssembled());
}

TEST(AStageProgressTest, BedsideAndPetalsFollowTheirBeats) {
    AStageProgress bedside = AtBeat(StoryBeat::Bedside, false);
    EXPECT_EQ(bedside.Frame(), RoomFrame::Bed);
    EXPECT_FALSE(bedside.AlignBedside());
    bedside.narrationFinished = true;
    EXPECT_TRUE(bedside.AlignBedside());
    // Aligning works once; the repeat is refused, though the puzzle stays solved and the frame
    // stays aligned.
    EXPECT_FALSE(bedside.AlignBedside());
    EXPECT_EQ(bedside.Frame(), RoomFrame::AlignedBed);
    EXPECT_TRUE(bedside.PuzzleSolved());

    AStageProgress lilies = Normalized(AtBeat(StoryBeat::Lilies, false));
    // The default definition has two petals, so index 2 is out of range. Graying the same petal
    // twice is refused, and the puzzle is solved only when both are gray.
    EXPECT_TRUE(lilies.GrayPetal(0));
    EXPECT_FALSE(lilies.GrayPetal(0));
    EXPECT_FALSE(lilies.GrayPetal(2));
    EXPECT_FALSE(lilies.PuzzleSolved());
    EXPECT_TRUE(lilies.GrayPetal(1));
    EXPECT_TRUE(lilies.PuzzleSolved());

    // With no petals, a check that "all are gray" would hold trivially. An empty list must count
    // as unsolved, or the beat would finish without any input.
    AStageDefinition noPetals;
    noPetals.petals.clear();
    EXPECT_FALSE(Normalized(AtBeat(StoryBeat::Lilies), noPetals).PuzzleSolved());
}

TEST(AStageProgressTest, FramesPuzzleNarrationAndInteraction) {
    struct Case {
        StoryBeat beat;
        RoomFrame frame;
        bool puzzleNarration;
    };
    const Case cases[] = {
        {StoryBeat::Opening, RoomFrame::Empty, false},
        {StoryBeat::Numbers, RoomFrame::Empty, false},
        {StoryBeat::Bookcase, RoomFrame::Bookcase, true},
        {StoryBeat::Rug, RoomFrame::Rug, true},
        {StoryBeat::Bedside, RoomFrame::Bed, false},
        {StoryBeat::Lilies, RoomFrame::Furnished, true},
        {StoryBeat::Complete, RoomFrame::Complete, false},
    };
    for (const Case& test : cases) {
        const AStageProgress progress = AtBeat(test.beat, false);
        EXPECT_EQ(progress.Frame(), test.frame) << static_cast<int>(test.beat);
        EXPECT_EQ(progress.HasPuzzleNarration(), test.puzzleNarration);
        // Close-up puzzles work while their narration still runs.
        EXPECT_EQ(progress.CanInteract(test.beat), test.puzzleNarration);
        // Once the narration has finished, every beat allows interaction with itself, Opening and
        // Complete included.
        EXPECT_TRUE(AtBeat(test.beat).CanInteract(test.beat));
        EXPECT_FALSE(progress.PuzzleSolved());
    }
    // Finished narration is not enough: the beat asked about must also be the current one.
    EXPECT_FALSE(AtBeat(StoryBeat::Rug).CanInteract(StoryBeat::Bookcase));
}

TEST(AStageProgressTest, NarrationAndBeatsAdvance) {
    AStageProgress progress = AtBeat(StoryBeat::Numbers, false);
    // With two lines, the first call moves the index from 0 to 1, the second marks the narration
    // finished, and a third has nothing left to do.
    EXPECT_TRUE(progress.AdvanceNarration(2));
    EXPECT_EQ(progress.narrationIndex, 1);
    EXPECT_TRUE(progress.AdvanceNarration(2));
    EXPECT_TRUE(progress.narrationFinished);
    EXPECT_FALSE(progress.AdvanceNarration(2));

    // A beat without lines still needs one call to become finished.
    AStageProgress silent = AtBeat(StoryBeat::Opening, false);
    EXPECT_TRUE(silent.AdvanceNarration(0));
    EXPECT_FALSE(silent.AdvanceNarration(0));

    // The narration is over but no digits are entered, so the beat holds. After the answer, moving
    // on also resets the narration index and flag for the new beat.
    EXPECT_FALSE(progress.AdvanceAfterPuzzle());
    progress.digits = AStageProgress::NumberAnswer;
    EXPECT_TRUE(progress.AdvanceAfterPuzzle());
    EXPECT_EQ(progress.beat, StoryBeat::Bookcase);
    EXPECT_EQ(progress.narrationIndex, 0);
    EXPECT_FALSE(progress.narrationFinished);
    EXPECT_FALSE(AtBeat(StoryBeat::Complete).AdvanceAfterPuzzle());
}

TEST(AStageProgressTest, NormalizeRepairsEveryField) {
    AStageDefinition definition;
    NarrationSequence rug;
    rug.beat = StoryBeat::Rug;
    // Three lines make 2 the highest valid index, so the stored 9 is brought down to 2.
    rug.lines.resize(3);
    definition.narration = {rug};

    AStageProgress progress = AtBeat(StoryBeat::Rug);
    progress.narrationIndex = 9;
    progress.digits = "12a4";
    // Turns wrap into 0 to 3, negatives included: -1 becomes 3, 5 becomes 1 and 4 becomes 0.
    progress.tileTurns = {-1, 5, 4};
    // The first letter to claim slot 1 keeps it. The duplicate claim and the slot out of range
    // both become -1, and those letters go to their homes.
    progress.letterSlots = {1, 1, 7};
    progress.grayPetals = {true, true, false};
    progress.Normalize(definition);

    EXPECT_EQ(progress.narrationIndex, 2);
    EXPECT_EQ(progress.digits, "");
    EXPECT_EQ(progress.tileTurns, (std::vector<std::int32_t>{3, 1, 0}));
    EXPECT_EQ(progress.letterSlots, (std::vector<std::int32_t>{1, -1, -1}));
    ASSERT_EQ(progress.letterPositions.size(), 3u);
    ExpectPosition(progress.letterPositions[0], {0.5f, 0.5f});
    EXPECT_EQ(progress.letterPositions[1], AStageProgress::LetterHomes[1]);
    EXPECT_EQ(progress.letterPositions[2], AStageProgress::LetterHomes[2]);
    EXPECT_EQ(progress.grayPetals, (std::vector<bool>{true, true}));

    // A second round with other damage: a negative index, nine digits where eight fit, a tile list
    // that is too short and no petals. The short tile list is replaced as a whole, not padded.
    progress.narrationIndex = -4;
    progress.digits = "123456789";
    progress.tileTurns = {0, 0};
    progress.letterPositions = {{std::nanf(""), 0.3f}, {2.0f, -1.0f}, {0.5f, 0.5f}};
    progress.grayPetals.clear();
    progress.Normalize(definition);
    EXPECT_EQ(progress.narrationIndex, 0);
    EXPECT_EQ(progress.digits, "");
    EXPECT_EQ(progress.tileTurns, (std::vector<std::int32_t>{1, 2, 3}));
    // Letter 0 still holds slot 1 from the first round, yet its NaN position sends it home. Letter
    // 1 is finite, so it is only clamped to the board.
    EXPECT_EQ(progress.letterPositions[0], AStageProgress::LetterHomes[0]);
    EXPECT_EQ(progress.letterPositions[1], (Vector2{0.85f, 0.195f}));
    EXPECT_EQ(progress.grayPetals, (std::vector<bool>{false, false}));
}

// A puzzle told after the room's narration cannot be solved before that narration ends; a record
// that says so would start a transition that can never advance.
TEST(AStageProgressTest, NormalizeForgetsASolutionMadeBeforeItsNarrationEnded) {
    for (const bool finished : {false, true}) {
        AStageProgress numbers = AtBeat(StoryBeat::Numbers, finished);
        numbers.digits = AStageProgress::NumberAnswer;
        AStageProgress bedside = AtBeat(StoryBeat::Bedside, finished);
        bedside.bedsideAligned = true;
        // Normalized works on a copy, so each record is repaired once from its stored state. The
        // solution must survive exactly when the narration had finished.
        for (const AStageProgress& progress : {numbers, bedside}) {
            EXPECT_EQ(Normalized(progress).PuzzleSolved(), finished)
                << static_cast<int>(progress.beat) << (finished ? " finished" : " unfinished");
        }
    }
    // The bookcase puzzle may be solved while its narration runs, so here the solution is kept.
    AStageProgress bookcase = AtBeat(StoryBeat::Bookcase, false);
    bookcase.tileTurns = {0, 0, 0};
    EXPECT_TRUE(Normalized(bookcase).PuzzleSolved());
}

TEST(AStageProgressTest, NormalizeRefusesUnknownVersionsAndBeatsUntouched) {
    struct Case {
        std::int32_t schemaVersion;
        std::int32_t beat;
        const char* message;
    };
    // The second case is wrong in both fields and must report the version, so the version is
    // checked before the beat.
    const Case cases[] = {
        {2, 1, "Unsupported save version."},
        {0, 9, "Unsupported save version."},
        {1, 9, "Invalid story beat."},
        {1, -1, "Invalid story beat."},
    };
    for (const Case& test : cases) {
        AStageProgress progress;
        progress.schemaVersion = test.schemaVersion;
        progress.beat = static_cast<StoryBeat>(test.beat);
        // A marker that repair would replace. Finding it unchanged after the throw shows that both
        // checks come before any field is touched.
        progress.tileTurns = {7};
        try {
            progress.Normalize(AStageDefinition{});
            ADD_FAILURE() << "no error for " << test.message;
        } catch (const InvalidDataError& error) {
            EXPECT_STREQ(error.what(), test.message);
        }
        EXPECT_EQ(progress.tileTurns, (std::vector<std::int32_t>{7}));
    }
}

TEST(AStageProgressTest, JsonKeepsKeyOrderShortFloatsAndRoundTrips) {
    AStageProgress progress = Normalized(AtBeat(StoryBeat::Rug));
    // 0.23f is really about 0.2300000042. The text must hold the shortest form that reads back to
    // the same float, so 0.23 is expected.
    progress.MoveLetter(2, {0.23f, 0.3f});
    EXPECT_EQ(RecordJson::Text(progress),
              R"({"schemaVersion":1,"quoteSeen":false,"beat":3,"narrationIndex":0,)"
              R"("narrationFinished":true,"digits":"","tileTurns":[1,2,3],)"
              R"("letterSlots":[-1,-1,-1],"letterPositions":[{"x":0.24,"y":0.72},)"
              R"({"x":0.74,"y":0.73},{"x":0.23,"y":0.3}],"bedsideAligned":false,)"
              R"("grayPetals":[false,false]})");
    const auto copy = RecordJson::Read<AStageProgress>(RecordJson::Write(progress));
    EXPECT_EQ(RecordJson::Text(copy), RecordJson::Text(progress));
}

}  // namespace
}  // namespace qm
