#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/AtomicFile.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    fs::path Path(const std::string& name) const { return directory_.Path() / name; }
    // A file outside the data folder that a planted link points at.
    fs::path Outside() const { return outside_.Path() / "victim"; }

    void SetUp() override { test::WriteFileText(Outside(), "outside"); }

private:
    test::TemporaryDirectory directory_;
    test::TemporaryDirectory outside_;
};

// A link planted at the companion file, at the target, or at a file written directly: each is
// replaced by a real file and the file it pointed to stays as it was.
TEST_F(AtomicFileTest, PlantedLinksAreReplacedNeverWrittenThrough) {
    const fs::path target = Path("saves.json");
    const fs::path temporary = Path("saves.json.tmp");
    const fs::path backup = Path("saves.json.bak");
    for (const fs::path& planted : {temporary, target, backup}) {
        fs::remove(planted);
        fs::create_symlink(Outside(), planted);
    }
    test::WriteFileText(Path("old"), "old");

    AtomicFile::Write(target, "new");
    AtomicFile::WriteAndSync(backup, "backup");

    EXPECT_EQ(test::ReadFileText(Outside()), "outside");
    for (const auto& [file, text] : {std::pair{target, "new"}, std::pair{backup, "backup"}}) {
        EXPECT_FALSE(fs::is_symlink(file)) << file;
        EXPECT_EQ(test::ReadFileText(file), text) << file;
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
}

TEST_F(AtomicFileTest, StaleCompanionFileIsReplaced) {
    const fs::path target = Path("preferences.json");
    test::WriteFileText(Path("preferences.json.tmp"), "stale and longer than the new text");
    AtomicFile::Write(target, "{}");
    EXPECT_EQ(test::ReadFileText(target), "{}");
    EXPECT_FALSE(fs::exists(Path("preferences.json.tmp")));
}

// Run in a child: the file-size limit is the process's own. The write fails with the
// system's reason (not a later call's "Success"), the target keeps its content and no
// companion file is left.
TEST_F(AtomicFileTest, FailedWriteNamesTheReasonAndLeavesNoCompanionFile) {
    const fs::path target = Path("saves.json");
    test::WriteFileText(target, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            AtomicFile::Write(target, std::string(64, 'x'));
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            ::_exit(message.find(std::strerror(EFBIG)) != std::string::npos ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no failure reported, 2: the wrong reason";
    EXPECT_EQ(test::ReadFileText(target), "old");
    EXPECT_FALSE(fs::exists(Path("saves.json.tmp")));
}

}  // namespace
}  // namespace qm
