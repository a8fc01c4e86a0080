/*
 * Checks the controller's static slots that hold a running game outside any controller: empty at
 * first, sharing the live objects once filled, and emptied again without harming the game. Statics
 * outlive a test, so the fixture resets them after each one.
 */
#include <gtest/gtest.h>

#include "content/RecordJson.h"
#include "stage_b/BStageController.h"

namespace qm {
namespace {

class BStageHandOffTest : public testing::Test {
protected:
    void TearDown() override { BStageController::ResetStatics(); }
};

TEST_F(BStageHandOffTest, HoldsTheLiveGameUntilCleared) {
    EXPECT_FALSE(BStageController::ReturningProgress);
    EXPECT_FALSE(BStageController::ReturningNarration);
    EXPECT_FALSE(BStageController::ReturningSavedProgressState);

    const auto live = std::make_shared<BStageProgress>();
    const auto intro = std::make_shared<SentenceNarration>("抽屉里有一本书。", 0.3f, 1.5f, 40.0f);
    BStageController::ReturningProgress = live;
    BStageController::ReturningNarration = intro;
    BStageController::ReturningSavedProgressState = RecordJson::Text(*live);

    // The held record is the live one, so a change after the save shows as unsaved progress.
    live->Add(BItem::Wrench);
    // Wrench is item number 3, and it shows up here because the slot shares the record instead of
    // copying it.
    EXPECT_EQ(BStageController::ReturningProgress->inventory, (std::vector<std::int32_t>{3}));
    EXPECT_NE(*BStageController::ReturningSavedProgressState,
              RecordJson::Text(*BStageController::ReturningProgress));
    EXPECT_EQ(BStageController::ReturningNarration, intro);

    BStageController::ClearReturningProgress();
    EXPECT_FALSE(BStageController::ReturningProgress);
    EXPECT_FALSE(BStageController::ReturningNarration);
    EXPECT_FALSE(BStageController::ReturningSavedProgressState);
    // Clearing drops only the slot's share of ownership; the test's own pointer keeps the record
    // and its item intact.
    EXPECT_EQ(live->inventory.size(), 1u);
}

}  // namespace
}  // namespace qm
