// What the first stage asks for ahead, on the shipped content: every picture the next screen
// shows after one action must be among them, or that screen waits for its decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/AStageDefinition.h"
#include "session/AStageProgress.h"
#include "stage_a/AStageLookAhead.h"

namespace qm {
namespace {

// GoogleTest builds a new fixture for each test, so each one loads the definition from disk and
// none sees another's changes.
class AStageLookAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        definition_ = AStageDefinition::Load(std::filesystem::path(QUILLMERE_DEFAULT_ASSETS_DIR) /
                                             "Content" / "AStageDefinition.json");
        // A fatal failure in SetUp keeps the test body from running, which is why the tests
        // dereference the definition and index views 0 and 1 without checking again.
        ASSERT_TRUE(definition_.has_value());
        ASSERT_GE(definition_->views.size(), 2U);
    }

    static void ExpectAmong(const std::vector<std::string>& asked, const Picture& picture,
                            const std::string& what) {
        // An empty picture is reported as missing content first; otherwise its path would be
        // searched for and the failure would blame the look-ahead.
        ASSERT_FALSE(picture.IsEmpty()) << what << " has no picture in the shipped content";
        EXPECT_NE(std::find(asked.begin(), asked.end(), picture.Path()), asked.end())
            << what << " (" << picture.Path() << ") is not asked for ahead";
    }

    std::optional<AStageDefinition> definition_;
};

// Only what a new game shows next: the quote, then the room it opens on; the room's close-ups
// would hold memory the title never needs.
TEST_F(AStageLookAheadTest, TheTitleAsksForTheRoomANewGameOpensOnAndNothingMore) {
    AStageProgress progress;
    const auto asked = AStageLookAhead::Pictures(*definition_, progress, {true, 0});
    ExpectAmong(asked, definition_->views[0].GetFrame(RoomFrame::Empty), "the first room");
    // Builds the whole expected list, quote background first and room second. The comparison is
    // exact, so an extra picture, a repeated one or another order fails; a definition without a
    // quote background expects the room alone.
    std::vector<std::string> quoteAndRoom;
    if (!definition_->quoteBackground.IsEmpty()) {
        quoteAndRoom.push_back(definition_->quoteBackground.Path());
    }
    quoteAndRoom.push_back(definition_->views[0].GetFrame(RoomFrame::Empty).Path());
    EXPECT_EQ(asked, quoteAndRoom);
}

// Pairs a beat with the room frame that follows it. The last field points to a list member of the
// definition, and null means that the loop checks no close-up list for that beat.
struct BeatCase {
    StoryBeat beat;
    RoomFrame next;
    std::vector<Picture> AStageDefinition::*closeUp;
};

TEST_F(AStageLookAheadTest, EachBeatAsksForItsCloseUpAndTheRoomItsSolutionShows) {
    for (const BeatCase& beat : {
             BeatCase{StoryBeat::Numbers, RoomFrame::Bookcase, nullptr},
             BeatCase{StoryBeat::Bookcase, RoomFrame::Rug,
                      &AStageDefinition::bookcaseTilePaintings},
             BeatCase{StoryBeat::Rug, RoomFrame::Bed, &AStageDefinition::letters},
             BeatCase{StoryBeat::Bedside, RoomFrame::Furnished, nullptr},
             BeatCase{StoryBeat::Lilies, RoomFrame::Complete, nullptr},
         }) {
        // Adds the beat's number to a failure, since the cases share the same assertions.
        SCOPED_TRACE(static_cast<int>(beat.beat));
        AStageProgress progress;
        progress.quoteSeen = true;
        progress.beat = beat.beat;
        const auto asked = AStageLookAhead::Pictures(*definition_, progress, {false, 0});
        ExpectAmong(asked, definition_->views[0].GetFrame(beat.next), "the next room frame");
        if (beat.closeUp != nullptr) {
            // Picks the list that the case names out of the loaded definition; an empty list would
            // check nothing here.
            for (const Picture& picture : (*definition_).*beat.closeUp) {
                ExpectAmong(asked, picture, "a close-up picture");
            }
        }
    }
    // Numbers and Lilies have null in the table because their close-ups are single fields or parts
    // of a petal, so they are checked by name from here on.
    AStageProgress numbers;
    numbers.quoteSeen = true;
    numbers.beat = StoryBeat::Numbers;
    const auto lock = AStageLookAhead::Pictures(*definition_, numbers, {false, 0});
    ExpectAmong(lock, definition_->numberInputBackground, "the number lock");
    ExpectAmong(lock, definition_->numberInputReference, "the number reference");
    AStageProgress lilies = numbers;
    lilies.beat = StoryBeat::Lilies;
    const auto petals = AStageLookAhead::Pictures(*definition_, lilies, {false, 0});
    ExpectAmong(petals, definition_->lilyBase, "the lily close-up");
    // The last petal stands as a sample for the rest; the list must not be empty for this call.
    ExpectAmong(petals, definition_->petals.back().gray, "a grey petal");
}

TEST_F(AStageLookAheadTest, TheFinishedRoomAsksForBothNeighbouringViews) {
    AStageProgress progress;
    progress.quoteSeen = true;
    progress.beat = StoryBeat::Complete;
    // The views form a ring: with 4 of them, view 0 has view 1 after it and view 3 before it. With
    // just 2, both neighbours are view 1.
    const auto count = static_cast<std::int32_t>(definition_->views.size());
    const auto asked = AStageLookAhead::Pictures(*definition_, progress, {false, 0});
    ExpectAmong(asked, definition_->views[1].GetFrame(RoomFrame::Complete), "the next view");
    ExpectAmong(
        asked,
        definition_->views[static_cast<std::size_t>(count - 1)].GetFrame(RoomFrame::Complete),
        "the previous view");
}

}  // namespace
}  // namespace qm
