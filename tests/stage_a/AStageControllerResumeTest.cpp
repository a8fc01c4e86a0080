/*
 * Checks how an unfinished game is written to disk and picked up by a later start. A game or a
 * prepared file leaves a record in a temporary directory, and a new game over the same directory
 * must offer it on the title, hand it to the second stage, or refuse it with a warning. Pausing
 * the application writes the record; returning to the title or quitting removes it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/RecordJson.h"
#include "persistence/ResumeRecordStore.h"
#include "platform/LogCapture.h"
#include "session/StageHandOff.h"
#include "stage_a/AStageControllerTestGame.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

std::filesystem::path RecordFile(const std::filesystem::path& data) {
    return data / ResumeRecordStore::FileName;
}

// Gives successive games one directory. A default setup would get a fresh one each time, and the
// second game would find no record.
AStageTestGame::Setup In(const std::filesystem::path& data) {
    AStageTestGame::Setup setup;
    setup.dataDirectory = data;
    return setup;
}

TEST(AStageControllerResumeTest, PauseWritesTheRoomAndTheTitleContinuesIt) {
    TemporaryDirectory data;
    {
        // The block destroys this game before the next one opens the same directory, so the digits
        // can come back only through the file.
        AStageTestGame game(In(data.Path()));
        game.EnterRoom();
        game.Progress().digits = "188";
        game.GetEngine().SetApplicationPaused(true);
        game.Step();
        ASSERT_TRUE(std::filesystem::exists(RecordFile(data.Path())));
    }
    AStageTestGame game(In(data.Path()));
    game.WaitForTheMoth();
    ASSERT_TRUE(game.Has("ContinueGame"));
    EXPECT_TRUE(game.Controller().Title().HasUnsavedProgress()) << "it was never saved by hand";
    game.Click("ContinueGame");
    EXPECT_FALSE(game.Controller().Title().TitleOpen());
    EXPECT_EQ(game.Progress().digits, "188");
    EXPECT_TRUE(game.Progress().quoteSeen);
    EXPECT_TRUE(game.Controller().Title().ManualSaves().empty()) << "manual saves are untouched";
}

TEST(AStageControllerResumeTest, ASecondStageRecordIsHeldAsTheTitlesContinue) {
    TemporaryDirectory data;
    ResumeRecord record;
    record.game.isBStage = true;
    record.game.progress.quoteSeen = true;
    record.game.progress.beat = StoryBeat::Complete;
    // The second stage's progress is optional and has to be created before its fields are set.
    record.game.bProgress.emplace();
    record.game.bProgress->introComplete = true;
    record.game.bProgress->Add(BItem::Wrench);
    ASSERT_TRUE(ResumeRecordStore(data.Path()).Write(record));

    AStageTestGame game(In(data.Path()));
    // The hand-off already holds the game before any tap on the title, so the record is read at
    // start-up.
    ASSERT_TRUE(game.Session().handOff.HoldsGame());
    EXPECT_EQ(game.Session().handOff.ReturningProgress->inventory,
              record.game.bProgress->inventory);
    game.WaitForTheMoth();
    game.Click("ContinueGame");
    ASSERT_FALSE(game.GetEngine().Scenes().LoadHistory().empty());
    EXPECT_EQ(game.GetEngine().Scenes().LoadHistory().back(), "BStage");
}

TEST(AStageControllerResumeTest, ADamagedOrForeignRecordIsIgnoredWithAWarning) {
    // This record and the next one are well-formed JSON and must be refused for their content: a
    // version one too high, and a second-stage game that lacks its progress.
    ResumeRecord otherVersion;
    otherVersion.schemaVersion = ResumeRecord::CurrentVersion + 1;
    ResumeRecord secondStageWithoutItsRecord;
    secondStageWithoutItsRecord.game.isBStage = true;
    // The first three texts fail earlier: JSON that breaks off, an array in place of an object,
    // and a word where the view index belongs.
    for (const std::string& text :
         {std::string("{\"schemaVersion\": 1, \"game\": "), std::string("[1, 2]"),
          std::string("{\"schemaVersion\": 1, \"game\": {\"viewIndex\": \"left\"}}"),
          RecordJson::Text(otherVersion), RecordJson::Text(secondStageWithoutItsRecord)}) {
        TemporaryDirectory data;
        WriteFileText(RecordFile(data.Path()), text);
        // Capture has to start before the game, because the warning is logged while the game
        // starts.
        LogCapture log;
        AStageTestGame game(In(data.Path()));
        game.WaitForTheMoth();
        EXPECT_FALSE(game.Has("ContinueGame")) << text;
        EXPECT_FALSE(game.Session().handOff.HoldsGame()) << text;
        EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, "Ignoring the damaged resume record: "))
            << text;
    }
}

TEST(AStageControllerResumeTest, ReturningToTheTitleOrQuittingForgetsTheRecord) {
    TemporaryDirectory data;
    // Asserts that the file exists after each pause, so that its absence later proves a removal
    // and not a record that was never written.
    const auto pause = [&](AStageTestGame& game) {
        game.GetEngine().SetApplicationPaused(true);
        game.Step();
        game.GetEngine().SetApplicationPaused(false);
        ASSERT_TRUE(std::filesystem::exists(RecordFile(data.Path())));
    };
    {
        AStageTestGame game(In(data.Path()));
        game.EnterRoom();
        pause(game);
        game.Click("MenuButton");
        game.Click("ReturnHome");
        EXPECT_FALSE(std::filesystem::exists(RecordFile(data.Path())));
        // The file is gone, yet the same run can still continue its game, and the next pause
        // writes the record again.
        game.Click("ContinueGame");
        pause(game);
        game.Controller().Menu().QuitApplication();
        game.Step();
        // Quitting leaves the file in place for now; it is gone only once the block has destroyed
        // the game.
        EXPECT_TRUE(std::filesystem::exists(RecordFile(data.Path()))) << "until the game ends";
    }
    EXPECT_FALSE(std::filesystem::exists(RecordFile(data.Path())));
}

}  // namespace
}  // namespace qm::test
