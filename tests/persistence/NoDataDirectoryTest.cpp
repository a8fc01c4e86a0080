/*
 * Runs the game binary headless under environments that leave it no usable data folder, then
 * checks its exit status, its output and what it left on disk. One scratch directory holds the
 * play script and a plain file, and each case starts in its own empty subfolder so that a file
 * written relative to the working directory is found there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace qm {
namespace {

bool IsEmpty(const std::filesystem::path& folder) {
    // A default-constructed iterator is the end, so the two match only when the folder has no
    // entries.
    return std::filesystem::directory_iterator(folder) == std::filesystem::directory_iterator();
}

// The real game started where no folder for the player's files can be had: its save is refused
// with the reason on screen, and nothing lands in the folder it was started from or under "/".
TEST(NoDataDirectoryTest, WithoutAUsableHomeSavingIsOffAndNothingIsWrittenElsewhere) {
    test::TemporaryDirectory scratch;
    const auto script = scratch.Path() / "save.play";
    test::WriteFileText(
        script, test::SaveFromTheRoomScript("保存失败，这台设备上没有可以存放存档的文件夹"));
    const auto aFile = scratch.Path() / "a-file";
    test::WriteFileText(aFile, "not a folder");
    const std::string file = aFile.string();
    struct Case {
        const char* name;
        std::string environment;
    };
    const Case cases[] = {
        {"both unset", "-u HOME -u XDG_DATA_HOME"},
        {"both empty", "HOME= XDG_DATA_HOME="},
        {"home is a file", "-u XDG_DATA_HOME HOME=" + file},
        {"data home is a file", "-u HOME XDG_DATA_HOME=" + file},
        {"data home empty, home a file", "HOME=" + file + " XDG_DATA_HOME="},
        {"data home relative", "-u HOME XDG_DATA_HOME=relative"},
    };
    // Must be absent beforehand, or the check after each run would prove nothing.
    ASSERT_FALSE(std::filesystem::exists("/Quillmere"));
    for (const Case& test : cases) {
        const auto started = scratch.Path() / test.name;
        std::filesystem::create_directories(started);
        std::string output;
        // An inherited QUILLMERE_DATA_DIR could supply a folder, so it is unset too. The quotes
        // keep case names with spaces in one argument.
        const int status = test::RunCommand(
            "cd '" + started.string() + "' && env -u QUILLMERE_DATA_DIR " + test.environment + " " +
                QUILLMERE_BINARY + " --headless --play-script " + script.string(),
            &output);
        EXPECT_EQ(status, 0) << test.name << "\n" << output;
        EXPECT_NE(output.find("; saving and preferences are off"), std::string::npos)
            << test.name << output;
        EXPECT_TRUE(IsEmpty(started)) << test.name;
        EXPECT_EQ(test::ReadFileText(aFile), "not a folder") << test.name;
        EXPECT_FALSE(std::filesystem::exists("/Quillmere")) << test.name;
    }
}

}  // namespace
}  // namespace qm
