/*
 * Pausing the application must leave a resume record on disk, returning to the title must remove
 * it, and a launch with the verify switch must write none; the record is read back through a fresh
 * store, not from the controller's memory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/AStageDefinition.h"
#include "persistence/ResumeRecordStore.h"
#include "stage_b/BStageControllerTestGame.h"

namespace qm::test {
namespace {

class BStageResumeTest : public BStageTestGame {
protected:
    std::optional<ResumeRecord> Stored() const {
        return ResumeRecordStore(data_.Path()).Load(Controller().Definition());
    }
};

TEST_F(BStageResumeTest, PauseKeepsTheEscapeAndLeavingForTheTitleForgetsIt) {
    BStageController& controller = Launch();
    Give(BItem::Wrench);
    engine_->SetApplicationPaused(true);
    // A frame runs between the pause and the reading of the record.
    Step();
    std::optional<ResumeRecord> stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->game.isBStage);
    ASSERT_TRUE(stored->game.bProgress);
    EXPECT_EQ(stored->game.bProgress->inventory, Progress().inventory);
    EXPECT_FALSE(stored->savedState) << "never saved by hand";

    engine_->SetApplicationPaused(false);
    controller.ReturnToTitle();
    EXPECT_FALSE(std::filesystem::exists(data_.Path() / ResumeRecordStore::FileName));
}

TEST_F(BStageResumeTest, WithoutPersistenceNothingIsWritten) {
    // The pause is the same as above, so the switch alone accounts for the absent file.
    Launch({BStageController::VerifySwitch});
    engine_->SetApplicationPaused(true);
    Step();
    EXPECT_FALSE(std::filesystem::exists(data_.Path() / ResumeRecordStore::FileName));
}

}  // namespace
}  // namespace qm::test
