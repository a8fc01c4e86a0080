/*
 * Interrupts the game's save and preference writes at successive steps and checks what a reader
 * finds afterwards. Arm installs a hook in AtomicFile that counts steps and, at the chosen one,
 * kills the process or returns an error number. Operations lists the writes with their preparation
 * and the expected readings, which Seen takes from disk through new objects. Two tests raise the
 * step number from 1 until an operation ends before reaching it, and the third fails one step by
 * name. The hook and its counters are process-wide, so Arm resets the count for each run and the
 * parent clears the hook before it reads.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>

#include "content/AStageDefinition.h"
#include "persistence/AStageManualSaveStore.h"
#include "platform/AtomicFile.h"
#include "platform/LogCapture.h"
#include "platform/Preferences.h"
#include "platform/StorageFailure.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

// The step of the write path the hook acts on, counted from 1, and what it does there.
int armedStep = 0;
// Keeps counting after the armed step, so a value below armedStep at the end means the operation
// had no such step.
int stepsSeen = 0;
int injectedError = 0;  // 0: the process is killed at the armed step

// Returning 0 lets the step go ahead; any other value is the errno the step is to fail with.
int InjectAtArmedStep(const char*, const std::filesystem::path&) {
    // The count is raised first, which makes the first step number 1. Only an exact match acts, so
    // steps taken after the failure run normally.
    if (++stepsSeen != armedStep) {
        return 0;
    }
    if (injectedError == 0) {
        std::raise(SIGKILL);
    }
    return injectedError;
}

void Arm(int step, int error) {
    armedStep = step;
    stepsSeen = 0;
    injectedError = error;
    AtomicFile::SetStepHook(InjectAtArmedStep);
}

AStageManualSave Slot(const std::string& id, bool secondStage = false) {
    AStageManualSave slot;
    slot.id = id;
    slot.savedAt = "2024-05-01 09:30:00";
    slot.progress.Normalize(AStageDefinition{});
    if (secondStage) {
        slot.isBStage = true;
        slot.bProgress.emplace();
    }
    return slot;
}

// Each id is followed by a space, the last one included, so slots b and a give "b a " and an empty
// list gives "".
std::string Ids(const std::vector<AStageManualSave>& saves) {
    std::string ids;
    for (const AStageManualSave& save : saves) {
        ids += save.id + " ";
    }
    return ids;
}

using Folder = const std::filesystem::path&;

// One write the game makes: files before it, the write itself, and what a reader then sees
// before and after it (slot ids, or the stored volume).
struct Operation {
    // Seen compares this with "preferences" to choose what to read; renaming that entry would make
    // it read the save list instead.
    const char* name;
    std::function<void(const std::filesystem::path&)> prepare;
    std::function<void(const std::filesystem::path&)> run;
    std::string before;
    std::string after;
};

std::filesystem::path SavePath(const std::filesystem::path& directory) {
    return AStageManualSaveStore::DefaultPath(directory);
}

std::filesystem::path PreferencesPath(const std::filesystem::path& directory) {
    return directory / "preferences.json";
}

// Builds a new reader for each call, so the result comes from the files and not from anything the
// write left in memory. A missing volume reads as "-1.000000", which matches no expected value.
std::string Seen(const std::filesystem::path& directory, const Operation& operation) {
    if (std::string(operation.name) == "preferences") {
        Preferences preferences(PreferencesPath(directory));
        preferences.Load();
        return std::to_string(preferences.GetFloat("Volume", -1.0f));
    }
    return Ids(AStageManualSaveStore(SavePath(directory)).Load(AStageDefinition{}));
}

void SaveList(const std::filesystem::path& directory, const std::vector<AStageManualSave>& saves,
              bool removeFromBackup = false) {
    AStageManualSaveStore(SavePath(directory)).Save(saves, removeFromBackup);
}

void WriteVolume(const std::filesystem::path& directory, float volume) {
    Preferences preferences(PreferencesPath(directory));
    preferences.Load();
    preferences.SetFloat("Volume", volume);
    preferences.Flush();
}

void Nothing(const std::filesystem::path&) {}

// Saves twice so that an earlier list, with only slot a, exists besides the current one with b and
// a.
void TwoSlots(const std::filesystem::path& directory) {
    SaveList(directory, {Slot("a")});
    SaveList(directory, {Slot("b"), Slot("a")});
}

// The order matters: the directory flush test takes "add" by its index 1.
std::vector<Operation> Operations() {
    return {
        {"first save", Nothing, [](Folder d) { SaveList(d, {Slot("a")}); }, "", "a "},
        {"add", TwoSlots,
         [](Folder d) {
             SaveList(d, {Slot("c"), Slot("b"), Slot("a")});
         },
         "b a ", "c b a "},
        {"delete", TwoSlots, [](Folder d) { SaveList(d, {Slot("a")}, true); }, "b a ", "a "},
        {"second-stage save", TwoSlots,
         [](Folder d) {
             std::vector<AStageManualSave> saves =
                 AStageManualSaveStore(SavePath(d)).Load(AStageDefinition{});
             saves.insert(saves.begin(), Slot("s", true));
             SaveList(d, saves);
         },
         "b a ", "s b a "},
        {"save over an unreadable file",
         [](Folder d) {
             TwoSlots(d);
             // 1e400 is beyond the range of a double, so the list just written can't be read. The
             // expected reading before the write is therefore "a ", the list from the first of the
             // two saves.
             test::WriteFileText(SavePath(d), "{\"schemaVersion\": 2, \"saves\": [1e400]}");
         },
         [](Folder d) {
             SaveList(d, {Slot("c"), Slot("a")});
         },
         "a ", "c a "},
        {"preferences", [](Folder d) { WriteVolume(d, 0.25f); },
         [](Folder d) { WriteVolume(d, 0.75f); }, "0.250000", "0.750000"},
    };
}

bool LeftTemporaryFile(const std::filesystem::path& directory) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().extension() == ".tmp") {
            return true;
        }
    }
    return false;
}

// Runs the operation in a child killed at the given step; true when the child got through.
bool RunKilledAt(const Operation& operation, const std::filesystem::path& directory, int step) {
    // The child gets its own copy of the hook and counters, so arming it leaves the parent
    // unhooked.
    const pid_t child = fork();
    if (child == 0) {
        Arm(step, 0);
        operation.run(directory);
        // Leaves without running the parent's exit handlers or destructors, which would otherwise
        // remove the test directory from under the parent.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
        << operation.name << " step " << step;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each step starts from a newly prepared directory, since the previous kill may have left files
// half done. The loop ends at the first step number the operation doesn't reach.
TEST(SaveWriteFaultTest, AKillAtAnyStepLeavesTheOldOrTheNewList) {
    LogCapture log;
    for (const Operation& operation : Operations()) {
        bool finished = false;
        for (int step = 1; !finished; ++step) {
            test::TemporaryDirectory directory;
            operation.prepare(directory.Path());
            ASSERT_EQ(Seen(directory.Path(), operation), operation.before) << operation.name;
            finished = RunKilledAt(operation, directory.Path(), step);
            const std::string seen = Seen(directory.Path(), operation);
            if (finished) {
                EXPECT_EQ(seen, operation.after) << operation.name;
                // An operation with four steps is killed at 1 to 4 and finishes at 5, so this asks
                // for at least four interrupted steps.
                EXPECT_GT(step, 4) << operation.name << " has fewer steps than expected";
            } else {
                EXPECT_TRUE(seen == operation.before || seen == operation.after)
                    << operation.name << " killed at step " << step << " shows " << seen;
            }
        }
    }
}

// The same walk over the steps, but in this process and with an error instead of a kill. The
// outcome must agree with the report: a reported failure leaves the old content, and no report
// means the new content is there.
TEST(SaveWriteFaultTest, AFailedStepReachesTheCallerAndLosesNothing) {
    LogCapture log;
    const std::pair<int, StorageFailure::Kind> errors[] = {
        {EIO, StorageFailure::Kind::Other},
        {ENOSPC, StorageFailure::Kind::Full},
        {EROFS, StorageFailure::Kind::ReadOnly},
    };
    for (const auto& [error, kind] : errors) {
        for (const Operation& operation : Operations()) {
            bool finished = false;
            for (int step = 1; !finished; ++step) {
                test::TemporaryDirectory directory;
                operation.prepare(directory.Path());
                // The log is searched below to learn whether this run failed, so a warning from an
                // earlier step must not remain.
                log.Clear();
                Arm(step, error);
                bool failed = false;
                try {
                    operation.run(directory.Path());
                } catch (const std::runtime_error& failure) {
                    failed = true;
                    EXPECT_NE(std::string(failure.what()).find(std::strerror(error)),
                              std::string::npos)
                        << failure.what();
                    // What the player is told depends on it.
                    EXPECT_EQ(StorageFailure::KindOf(failure), kind) << failure.what();
                }
                // With five steps in all, arming step 6 leaves the count at 5 and ends the loop.
                finished = stepsSeen < step;
                // Cleared before the next round, whose preparation writes through the same path
                // and would otherwise meet the hook.
                AtomicFile::SetStepHook(nullptr);
                const std::string name = std::string(operation.name) + " failing step " +
                                         std::to_string(step) + " with " + std::strerror(error);
                const std::string seen = Seen(directory.Path(), operation);
                // Preferences report a failed write by their result and a warning.
                failed = failed || log.ContainsPrefix(LogLevel::Warning, "Could not write");
                // A failure after the new file is in place is logged as "Saved, but", which
                // doesn't match the prefix above, so the new content is expected then.
                EXPECT_EQ(seen, failed ? operation.before : operation.after) << name;
                EXPECT_FALSE(LeftTemporaryFile(directory.Path())) << name;
            }
        }
    }
}

TEST(SaveWriteFaultTest, AFailedDirectoryFlushAfterTheRenameIsASuccess) {
    LogCapture log;
    test::TemporaryDirectory directory;
    TwoSlots(directory.Path());
    // Picks the step by name, so the test holds wherever that step comes in the sequence.
    AtomicFile::SetStepHook([](const char* step, const std::filesystem::path&) {
        return std::string(step) == "fsync directory" ? EIO : 0;
    });
    EXPECT_NO_THROW(SaveList(directory.Path(), {Slot("c"), Slot("b"), Slot("a")}));
    AtomicFile::SetStepHook(nullptr);
    EXPECT_EQ(Seen(directory.Path(), Operations()[1]), "c b a ");
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, "Saved, but Cannot fsync directory"));
}

}  // namespace
}  // namespace qm
