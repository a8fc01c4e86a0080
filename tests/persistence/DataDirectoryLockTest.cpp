/*
 * Checks with real processes that a second process can read a data directory but not save into it
 * while the first one runs. A child is forked before the parent's first save and waits on a pipe;
 * the parent then saves or not, releases the child and reads back a one-byte verdict. The
 * directory has to exist before the fork, so that both sides use the same path.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "content/AStageDefinition.h"
#include "persistence/AStageManualSaveStore.h"
#include "persistence/DataDirectoryLock.h"
#include "platform/LogCapture.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

AStageManualSave Slot(const std::string& id) {
    AStageManualSave slot;
    slot.id = id;
    slot.savedAt = "2024-05-01 09:30:00";
    slot.progress.Normalize(AStageDefinition{});
    return slot;
}

bool Saves(const std::filesystem::path& directory, const std::string& id) {
    try {
        AStageManualSaveStore(AStageManualSaveStore::DefaultPath(directory)).Save({Slot(id)});
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::size_t SlotCount(const std::filesystem::path& directory) {
    return AStageManualSaveStore(AStageManualSaveStore::DefaultPath(directory))
        .Load(AStageDefinition{})
        .size();
}

// Another process, started now (so it shares no lock with this one), runs `work` once this
// process calls the returned function; that function returns `work`'s answer.
std::function<bool()> OtherCopy(const std::function<bool()>& work) {
    int go[2];
    int answer[2];
    EXPECT_EQ(pipe(go), 0);
    EXPECT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    if (child == 0) {
        char byte = 0;
        const bool ready = read(go[0], &byte, 1) == 1;
        byte = ready && work() ? 1 : 0;
        // _exit ends the child without running destructors or exit handlers, so its copies of the
        // parent's test objects are not torn down.
        _exit(write(answer[1], &byte, 1) == 1 ? 0 : 1);
    }
    // Call the returned function only once: it reaps the child and closes both pipes, so the
    // copied descriptors are dead afterwards.
    return [=] {
        char byte = 1;
        EXPECT_EQ(write(go[1], &byte, 1), 1);
        EXPECT_EQ(read(answer[0], &byte, 1), 1);
        int status = 0;
        waitpid(child, &status, 0);
        for (const int fd : {go[0], go[1], answer[0], answer[1]}) {
            close(fd);
        }
        return byte == 1;
    };
}

TEST(DataDirectoryLockTest, ASecondCopyReadsButCannotSaveWhileTheFirstRuns) {
    LogCapture log;
    test::TemporaryDirectory directory;
    const auto second = OtherCopy([&] {
        LogCapture childLog;
        // The one slot counted here is the parent's "first": loading still works in the child
        // although its own save was refused.
        const bool refused = !Saves(directory.Path(), "second") && SlotCount(directory.Path()) == 1;
        const bool said = childLog.ContainsPrefix(LogLevel::Warning, "Another copy of the game");
        return refused && said && !Saves(directory.Path(), "again");
    });
    ASSERT_TRUE(Saves(directory.Path(), "first"));
    EXPECT_TRUE(second()) << "the second copy saved or did not say why it could not";
    EXPECT_TRUE(Saves(directory.Path(), "first again"));
    EXPECT_EQ(SlotCount(directory.Path()), 1u);
}

TEST(DataDirectoryLockTest, TheLockEndsWithTheProcessThatHeldIt) {
    test::TemporaryDirectory directory;
    const auto earlier = OtherCopy([&] { return Saves(directory.Path(), "earlier"); });
    ASSERT_TRUE(earlier());
    EXPECT_TRUE(Saves(directory.Path(), "later"));
    // An empty optional means the hold succeeded, here in a process that has already saved to the
    // directory.
    EXPECT_EQ(DataDirectoryLock::Hold(directory.Path()), std::nullopt);
}

}  // namespace
}  // namespace qm
