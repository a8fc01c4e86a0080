#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "content/AStageDefinition.h"
#include "persistence/AStageManualSaveStore.h"
#include "platform/DataDirectoryLock.h"
#include "platform/LogCapture.h"
#include "platform/Preferences.h"
#include "platform/StorageFailure.h"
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

std::string Ids(const std::vector<AStageManualSave>& saves) {
    std::string ids;
    for (const AStageManualSave& save : saves) {
        ids += save.id + " ";
    }
    return ids;
}

// How a save went: "saved", or the kind of refusal.
std::string Outcome(AStageManualSaveStore& store, const std::vector<AStageManualSave>& saves) {
    try {
        store.Save(saves);
        return "saved";
    } catch (const std::exception& failure) {
        return StorageFailure::KindOf(failure) == StorageFailure::Kind::InUse ? "in use"
                                                                              : failure.what();
    }
}

// A copy of the game in a process of its own: each call runs its next step there and returns
// whether it held; the process ends after its last step, and its locks with it.
class Copy {
public:
    explicit Copy(std::vector<std::function<bool()>> steps) {
        EXPECT_EQ(pipe(go_), 0);
        EXPECT_EQ(pipe(answer_), 0);
        child_ = fork();
        if (child_ == 0) {
            // Its ends only, so a test that stops early ends it through end-of-file.
            close(go_[1]);
            close(answer_[0]);
            const LogCapture quiet;
            char byte = 0;
            for (const auto& step : steps) {
                if (read(go_[0], &byte, 1) != 1) {
                    _exit(1);
                }
                byte = step() ? 1 : 0;
                if (write(answer_[1], &byte, 1) != 1) {
                    _exit(1);
                }
            }
            _exit(0);
        }
        close(go_[0]);
        close(answer_[1]);
        steps_ = steps.size();
    }

    ~Copy() {
        close(go_[1]);
        close(answer_[0]);
        if (child_ > 0) {
            waitpid(child_, nullptr, 0);
        }
    }

    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    bool Step() {
        char byte = 1;
        EXPECT_EQ(write(go_[1], &byte, 1), 1);
        EXPECT_EQ(read(answer_[0], &byte, 1), 1);
        if (--steps_ == 0) {
            int status = 0;
            waitpid(child_, &status, 0);
            child_ = -1;
        }
        return byte == 1;
    }

private:
    int go_[2]{};
    int answer_[2]{};
    pid_t child_ = -1;
    std::size_t steps_ = 0;
};

// The second copy reads the list while the first runs, is refused while it runs, and saves
// once it has quit, keeping what the first saved after the second read the list. Its
// preferences are left alone while the first runs, then written over the first one's.
TEST(DataDirectoryLockTest, ASecondCopySavesOnceTheFirstHasQuitAndLosesNothingOfIt) {
    test::TemporaryDirectory data;
    const auto savePath = AStageManualSaveStore::DefaultPath(data.Path());
    const auto preferencesFile = data.Path() / "preferences.json";
    const AStageDefinition definition;
    const auto storedPreferences = [&] { return test::ReadFileText(preferencesFile); };

    Copy first({
        [&] {
            AStageManualSaveStore store(savePath);
            Preferences preferences(preferencesFile);
            preferences.Load();
            preferences.SetFloat("Music", 0.25f);
            return Ids(store.Load(definition)).empty() && Outcome(store, {Slot("a1")}) == "saved" &&
                   preferences.Flush();
        },
        [&] {
            AStageManualSaveStore store(savePath);
            std::vector<AStageManualSave> saves = store.Load(definition);
            saves.insert(saves.begin(), Slot("a2"));
            return Outcome(store, saves) == "saved";
        },
    });
    AStageManualSaveStore secondStore(savePath);
    Preferences secondPreferences(preferencesFile);
    std::vector<AStageManualSave> secondList;
    Copy second({
        [&] {
            secondPreferences.Load();
            secondList = secondStore.Load(definition);
            secondList.insert(secondList.begin(), Slot("b1"));
            secondPreferences.SetFloat("Effects", 0.5f);
            return Ids(secondList) == "b1 a1 " && Outcome(secondStore, secondList) == "in use" &&
                   !secondPreferences.Flush();
        },
        [&] {
            // The list it holds is the one read before the first copy saved "a2".
            return Outcome(secondStore, secondList) == "saved" && secondPreferences.Flush();
        },
    });

    ASSERT_TRUE(first.Step());
    const std::string firstPreferences = storedPreferences();
    ASSERT_TRUE(second.Step()) << "the second copy saved, or wrote its preferences, while the "
                                  "first ran";
    EXPECT_EQ(storedPreferences(), firstPreferences);
    ASSERT_TRUE(first.Step());
    ASSERT_TRUE(second.Step()) << "the second copy could not save after the first had quit";

    EXPECT_EQ(Ids(AStageManualSaveStore(savePath).Load(definition)), "b1 a2 a1 ");
    Preferences stored(preferencesFile);
    stored.Load();
    EXPECT_EQ(stored.GetFloat("Music", -1.0f), 0.25f);
    EXPECT_EQ(stored.GetFloat("Effects", -1.0f), 0.5f);
}

// Only a slot this copy knew of and then left out is deleted: one another copy saved
// meanwhile stays, and a deleted slot does not come back.
TEST(DataDirectoryLockTest, ADeletionRemovesOnlyWhatThisCopyKnewOf) {
    test::TemporaryDirectory data;
    const auto savePath = AStageManualSaveStore::DefaultPath(data.Path());
    const AStageDefinition definition;
    AStageManualSaveStore(savePath).Save({Slot("old"), Slot("older")});
    AStageManualSaveStore store(savePath);
    ASSERT_EQ(Ids(store.Load(definition)), "old older ");
    AStageManualSaveStore(savePath).Save({Slot("elsewhere"), Slot("old"), Slot("older")});

    store.Save({Slot("older")}, true);
    EXPECT_EQ(Ids(AStageManualSaveStore(savePath).Load(definition)), "elsewhere older ");
    std::filesystem::remove(savePath);
    EXPECT_EQ(Ids(AStageManualSaveStore(savePath).Load(definition)), "elsewhere older ")
        << "the backup holds the deletion too";
}

TEST(DataDirectoryLockTest, TheLockEndsWithTheProcessThatHeldIt) {
    test::TemporaryDirectory directory;
    Copy earlier({[&] { return !DataDirectoryLock::Hold(directory.Path()).has_value(); }});
    ASSERT_TRUE(earlier.Step());
    EXPECT_FALSE(DataDirectoryLock::Hold(directory.Path()).has_value());
    EXPECT_TRUE(DataDirectoryLock::Held(directory.Path() / ""));
}

}  // namespace
}  // namespace qm
