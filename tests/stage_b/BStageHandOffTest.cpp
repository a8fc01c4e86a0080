/*
 * Checks that the hand-off record shares the live progress and narration with the stage instead of
 * copying them, and that clearing it drops its own references and nothing else. The one test
 * follows a record from empty, through filled and changed, to cleared.
 */
#include <gtest/gtest.h>

#include "content/RecordJson.h"
#include "session/GameSession.h"

namespace qm {
namespace {

TEST(BStageHandOffTest, HoldsTheLiveGameUntilCleared) {
    GameSession session;
    StageHandOff& handOff = session.handOff;
    EXPECT_FALSE(handOff.ReturningProgress);
    EXPECT_FALSE(handOff.ReturningNarration);
    EXPECT_FALSE(handOff.ReturningSavedProgressState);

    const auto live = std::make_shared<BStageProgress>();
    const auto intro = std::make_shared<SentenceNarration>("抽屉里有一本书。", 0.3f, 1.5f, 40.0f);
    handOff.ReturningProgress = live;
    handOff.ReturningNarration = intro;
    handOff.ReturningSavedProgressState = RecordJson::Text(*live);

    // The held record is the live one, so a change after the save shows as unsaved progress.
    live->Add(BItem::Wrench);
    // The item was added through live and is read back through the hand-off, stored as its number,
    // 3.
    EXPECT_EQ(handOff.ReturningProgress->inventory, (std::vector<std::int32_t>{3}));
    EXPECT_NE(*handOff.ReturningSavedProgressState, RecordJson::Text(*handOff.ReturningProgress));
    EXPECT_EQ(handOff.ReturningNarration, intro);

    handOff.ClearReturningProgress();
    EXPECT_FALSE(handOff.ReturningProgress);
    EXPECT_FALSE(handOff.ReturningNarration);
    EXPECT_FALSE(handOff.ReturningSavedProgressState);
    // The local pointer still owns the progress.
    EXPECT_EQ(live->inventory.size(), 1u);
}

}  // namespace
}  // namespace qm
