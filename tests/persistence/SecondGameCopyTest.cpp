#include <gtest/gtest.h>

#include "persistence/AStageManualSaveStore.h"
#include "platform/DataDirectoryLock.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

// The real game, started while this process owns its data directory, plays into the room and
// saves: the save fails with the notice and the reason, and the save file stays untouched.
TEST(SecondGameCopyTest, AGameStartedOnADirectoryInUseShowsTheSaveFailure) {
    test::TemporaryDirectory data;
    ASSERT_FALSE(DataDirectoryLock::Hold(data.Path()).has_value());
    const auto script = data.Path() / "save.play";
    test::WriteFileText(
        script, test::SaveFromTheRoomScript("保存失败，游戏正在另一个窗口中运行，请关闭它后重试"));
    std::string output;
    EXPECT_EQ(test::RunGame("--headless --fixed-step 0.02 --play-script " + script.string() +
                                " --data-dir " + data.Path().string(),
                            &output),
              0)
        << output;
    EXPECT_NE(output.find("Another copy of the game is using"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(AStageManualSaveStore::DefaultPath(data.Path())));
}

}  // namespace
}  // namespace qm
