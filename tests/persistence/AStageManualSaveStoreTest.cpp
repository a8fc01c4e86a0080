/*
 * Checks how AStageManualSaveStore reads, rewrites, backs up and refuses to write the list of
 * manual saves, and how a save gets its id and time label. Records built in memory are turned into
 * JSON text and often damaged, then put where the main or backup file belongs; the tests load
 * them, save again and compare the ids, the files' text and the captured warnings. The store works
 * on real files in temporary directories, so what one step leaves on disk is the input of the
 * next.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "content/AStageDefinition.h"
#include "content/RecordJson.h"
#include "persistence/AStageManualSaveStore.h"
#include "platform/LogCapture.h"
#include "platform/StorageFailure.h"
#include "support/SaveFiles.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// Compared after parsing, so its layout is free, but its key order matters.
const std::filesystem::path HandWritten =
    std::filesystem::path(QUILLMERE_TEST_FIXTURES) / "saves" / "handwritten-schema2.json";

// The fixed time makes two slots of the same id and beat give the same JSON, which lets tests
// compare a saved file with freshly built slots. Normalizing puts the progress in the form a
// loaded slot has.
AStageManualSave Slot(const std::string& id, StoryBeat beat = StoryBeat::Numbers) {
    AStageManualSave slot;
    slot.id = id;
    slot.savedAt = "2024-05-01 09:30:00";
    slot.progress.beat = beat;
    slot.progress.Normalize(AStageDefinition{});
    return slot;
}

// Starts from what the real writer produces, so a test changes only the field it wants to damage.
Json SlotJson(const std::string& id) {
    return RecordJson::Write(Slot(id));
}

// Each inner pair starts with a string, so the braces make a JSON object. Entries are taken as raw
// JSON to let null, numbers and damaged slots into the list.
std::string ListText(std::int32_t schemaVersion, const std::vector<Json>& slots) {
    Json list = {{"schemaVersion", schemaVersion}, {"saves", Json(slots)}};
    return list.dump();
}

// Keeps the order, so comparing ids also checks which slot comes first.
std::vector<std::string> Ids(const std::vector<AStageManualSave>& saves) {
    std::vector<std::string> ids;
    for (const AStageManualSave& save : saves) {
        ids.push_back(save.id);
    }
    return ids;
}

// The directory is declared before the store because the store's path is built from it; members
// are built in this order and destroyed in reverse. The store is not const, as the tests of the
// size limit replace it with one of a smaller limit.
class AStageManualSaveStoreTest : public testing::Test {
protected:
    std::vector<AStageManualSave> Load() { return store.Load(definition); }
    void WriteMain(const std::string& text) { test::WriteFileText(store.Path(), text); }
    void WriteBackup(const std::string& text) { test::WriteFileText(store.BackupPath(), text); }

    test::TemporaryDirectory directory;
    AStageManualSaveStore store{directory.Path() / "saves" / AStageManualSaveStore::FileName};
    AStageDefinition definition;
    LogCapture log;
};

// Having neither file is the normal state before the first save, so it must not be logged as a
// failed read.
TEST_F(AStageManualSaveStoreTest, NoFilesGiveAnEmptyListSilently) {
    EXPECT_TRUE(Load().empty());
    EXPECT_TRUE(log.Entries().empty());
}

// Either way the backup is used; the cases differ in whether a warning is due. A document that
// parses but is null, has no saves or has another version passes silently, while broken text or a
// value of the wrong type gives one warning.
TEST_F(AStageManualSaveStoreTest, UnusableMainFileFallsBackToTheBackup) {
    struct Case {
        const char* name;
        std::string main;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"unknown version", ListText(3, {SlotJson("main")}), 0},
        {"no saves array", R"({"schemaVersion": 2})", 0},
        {"null saves", R"({"schemaVersion": 1, "saves": null})", 0},
        {"null document", "null", 0},
        {"saves not an array", R"({"schemaVersion": 2, "saves": {}})", 1},
        {"version not a number", R"({"schemaVersion": "2", "saves": []})", 1},
        {"not an object", "[1, 2]", 1},
        {"not JSON", "{\"schemaVersion\": 2, \"saves\": [", 1},
        {"empty file", "", 1},
    };
    // Written once for the whole loop, so loading must also leave the backup usable for the next
    // case.
    WriteBackup(ListText(2, {SlotJson("backup")}));
    for (const Case& test : cases) {
        // Without this the warnings of earlier cases would add up in the count.
        log.Clear();
        WriteMain(test.main);
        EXPECT_EQ(Ids(Load()), std::vector<std::string>{"backup"}) << test.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), test.warnings) << test.name;
        if (test.warnings > 0) {
            // Just the beginning is compared, since the rest depends on what was wrong with the
            // text.
            EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, "Could not read manual saves: "));
        }
    }
}

// An empty result from the main file can mean two things: nothing is stored there, which is a
// valid empty list, or something is stored that cannot be used, which calls for the backup.
TEST_F(AStageManualSaveStoreTest, MainFileWithoutUsableSlotsGivesWayOnlyWhenItStoresSome) {
    WriteBackup(ListText(2, {SlotJson("backup")}));
    // A null entry stores nothing, so the list counts as empty and the backup is not brought in.
    WriteMain(ListText(2, {Json(nullptr)}));
    EXPECT_TRUE(Load().empty());

    Json newer = SlotJson("newer");
    newer["progress"]["schemaVersion"] = 2;
    // The empty object and the slot of another version do count as stored, though neither can be
    // loaded.
    WriteMain(ListText(2, {Json(nullptr), Json::object(), newer}));
    EXPECT_EQ(Ids(Load()), std::vector<std::string>{"backup"});
    store.Save({Slot("new"), Slot("backup")});
    const Json file = Json::parse(test::ReadFileText(store.Path()));
    // The given slots come first, then the main file's unusable entries in their old order. They
    // are kept even though the loaded list came from the backup; only the null is dropped.
    EXPECT_EQ(file["saves"],
              Json({RecordJson::Write(Slot("new")), SlotJson("backup"), Json::object(), newer}));
}

// Each of the four slots is unusable for its own reason: the progress version, the beat, the
// second-stage version, and a number too large for 32 bits. They must come through as the JSON
// they were.
TEST_F(AStageManualSaveStoreTest, SlotsThisBuildCannotUseSurviveEveryRewrite) {
    Json newerRecord = SlotJson("newer-record");
    newerRecord["progress"]["schemaVersion"] = 2;
    // A key no record has: it survives only if the stored JSON is carried over, not rebuilt from
    // parsed fields.
    newerRecord["futureKey"] = {{"kept", true}};
    Json unknownBeat = SlotJson("unknown-beat");
    unknownBeat["progress"]["beat"] = 40;
    Json newerSecondStage = SlotJson("newer-second-stage");
    newerSecondStage["isBStage"] = true;
    newerSecondStage["bProgress"] = {{"schemaVersion", 9}};
    Json outOfRange = SlotJson("out-of-range");
    outOfRange["viewIndex"] = 1e12;
    const std::vector<Json> unusable = {newerRecord, unknownBeat, newerSecondStage, outOfRange};
    std::vector<Json> stored = {SlotJson("kept")};
    stored.insert(stored.end(), unusable.begin(), unusable.end());
    WriteMain(ListText(2, stored));

    std::vector<AStageManualSave> saves = Load();
    ASSERT_EQ(Ids(saves), std::vector<std::string>{"kept"});
    // The first save adds a slot. The second leaves it out and passes true, which applies the
    // removal to the backup too, so one expected list holds for both files.
    saves.insert(saves.begin(), Slot("added"));
    store.Save(saves);
    store.Save({Slot("kept")}, true);
    for (const std::filesystem::path& file : {store.Path(), store.BackupPath()}) {
        const Json text = Json::parse(test::ReadFileText(file));
        std::vector<Json> expected = {SlotJson("kept")};
        expected.insert(expected.end(), unusable.begin(), unusable.end());
        EXPECT_EQ(text["saves"], Json(expected)) << file;
    }
    EXPECT_EQ(Ids(Load()), std::vector<std::string>{"kept"});
}

// Bad things that can stand where a save file should be.
struct BadFile {
    const char* name;
    // Nothing may stand at the given path yet, since mkfifo and create_symlink fail on an existing
    // name, and its parent folder must exist.
    std::function<void(const std::filesystem::path&)> make;
};

std::vector<BadFile> BadFiles() {
    // The maker holds its own copy of the content, so it stays valid after this function returns.
    const auto text = [](std::string content) {
        return [content](const std::filesystem::path& file) { test::WriteFileText(file, content); };
    };
    const std::string valid = ListText(2, {SlotJson("lost")});
    std::string random(4096, '\0');
    // A fixed start value gives the same bytes on every run, so a failure can be repeated.
    // Unsigned arithmetic wraps without undefined behaviour, and the top byte is taken because the
    // low bits of such a generator repeat after short periods.
    std::uint32_t state = 12345;
    for (char& byte : random) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    // The brackets balance, so the text is valid JSON and only its depth is the trouble: a parser
    // or a destructor that recursed once for each of the 100000 levels could run out of stack.
    const std::string deep = R"({"schemaVersion": 2, "saves": [{"id": "deep", "progress": )" +
                             std::string(100000, '[') + std::string(100000, ']') + "}]}";
    return {
        {"truncated", text(valid.substr(0, valid.size() / 2))},
        {"random bytes", text(random)},
        {"wrong types", text(R"({"schemaVersion": "2", "saves": {"id": 5}})")},
        {"deep nesting", text(deep)},
        {"number out of range", text(R"({"schemaVersion": 2, "saves": [1e400]})")},
        {"lone surrogate", text(R"({"schemaVersion": 2, "saves": [{"id": "\ud800"}]})")},
        {"FIFO",
         [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }},
        {"symlink to a device",
         [](const std::filesystem::path& file) {
             // Reading this device never reaches an end, so a reader that goes on until end of
             // file would not return.
             std::filesystem::create_symlink("/dev/zero", file);
         }},
        {"directory",
         [](const std::filesystem::path& file) {
             // The entry inside makes the folder non-empty, so neither a plain remove nor a file
             // renamed onto it can take its place.
             std::filesystem::create_directories(file / "x");
         }},
    };
}

// Matches by prefix because more text may follow the suffix. The parent folder must exist, or the
// iterator throws.
bool SetAsideExists(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + AStageManualSaveStore::UnreadableSuffix;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// Runs each bad thing as the main file, as the backup and as both, in a fresh directory every
// time. Loading must give the readable list, and two saves in a row must neither throw nor lose a
// slot.
TEST(AStageManualSaveStoreCorpusTest, BadFilesFallBackAndEveryReadableSlotSurvivesTwoSaves) {
    LogCapture log;
    const AStageDefinition definition;
    for (const BadFile& bad : BadFiles()) {
        for (const bool badMain : {true, false}) {
            for (const bool badBackup : {true, false}) {
                if (!badMain && !badBackup) {
                    continue;
                }
                const std::string name =
                    std::string(bad.name) + (badMain ? " main" : "") + (badBackup ? " backup" : "");
                test::TemporaryDirectory directory;
                AStageManualSaveStore store(AStageManualSaveStore::DefaultPath(directory.Path()));
                std::vector<std::string> expected;
                if (badMain) {
                    bad.make(store.Path());
                } else {
                    test::WriteFileText(store.Path(), ListText(2, {SlotJson("main")}));
                    expected.push_back("main");
                }
                if (badBackup) {
                    bad.make(store.BackupPath());
                } else {
                    test::WriteFileText(store.BackupPath(), ListText(2, {SlotJson("backup")}));
                    expected.push_back("backup");
                }
                // Keeps the first id, as a readable main file wins over the backup: {"main",
                // "backup"} becomes {"main"}. With both files bad this would grow the empty list
                // to one empty id, so that case is cleared below.
                expected.resize(1);
                if (badMain && badBackup) {
                    expected.clear();
                }
                EXPECT_EQ(Ids(store.Load(definition)), expected) << name;
                for (const char* id : {"first", "second"}) {
                    // Loads again before each save, so the second round builds on the file the
                    // first one wrote. With only the main file bad the ids end as second, first,
                    // backup.
                    std::vector<AStageManualSave> saves = store.Load(definition);
                    saves.insert(saves.begin(), Slot(id));
                    EXPECT_NO_THROW(store.Save(saves)) << name;
                    expected.insert(expected.begin(), id);
                }
                EXPECT_EQ(Ids(store.Load(definition)), expected) << name;
                // The prefix is built from the main file's name, so a copy is expected exactly
                // when the main file was bad.
                EXPECT_EQ(SetAsideExists(store.Path()), badMain) << name;
            }
        }
    }
}

// Each save after the first finds the main file damaged and sets it aside before writing a new
// one. The fifth damage is set aside by the save after the loop, so all five were copied and the
// newest three must remain.
TEST_F(AStageManualSaveStoreTest, OnlyTheNewestUnreadableCopiesAreKept) {
    const std::string prefix =
        store.Path().filename().string() + AStageManualSaveStore::UnreadableSuffix;
    for (int damage = 1; damage <= 5; ++damage) {
        store.Save({Slot("kept")});
        WriteMain("damaged " + std::to_string(damage));
    }
    store.Save({Slot("kept")});
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(store.Path().parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) {
            copies.push_back(test::ReadFileText(entry.path()));
        }
    }
    // A directory is listed in no set order; single digits sort correctly as text.
    std::ranges::sort(copies);
    EXPECT_EQ(copies, (std::vector<std::string>{"damaged 3", "damaged 4", "damaged 5"}));
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, "Kept the unreadable save file "));
}

// Of the ten entries two load, four give a warning, and four are skipped silently: the empty id,
// the missing progress, the null progress and the null entry.
TEST_F(AStageManualSaveStoreTest, BadSlotsAreSkippedAndTheRestNormalized) {
    Json badBeat = SlotJson("bad-beat");
    badBeat["progress"]["beat"] = 12;
    Json badVersion = SlotJson("bad-version");
    badVersion["progress"]["schemaVersion"] = 7;
    Json noId = SlotJson("");
    Json noProgress = SlotJson("no-progress");
    noProgress.erase("progress");
    Json nullProgress = SlotJson("null-progress");
    nullProgress["progress"] = nullptr;
    Json mistyped = SlotJson("mistyped");
    mistyped["progress"]["beat"] = "3";
    Json repaired = SlotJson("repaired");
    repaired["progress"]["tileTurns"] = Json::parse("[-1, 5, 4]");
    repaired["progress"]["grayPetals"] = Json::parse("[true, true, true]");
    WriteMain(ListText(2, {SlotJson("first"), badBeat, noId, noProgress, nullProgress,
                           Json(nullptr), badVersion, mistyped, Json(5), repaired}));

    const std::vector<AStageManualSave> saves = Load();
    EXPECT_EQ(Ids(saves), (std::vector<std::string>{"first", "repaired"}));
    // Turns wrap into 0 to 3: -1 becomes 3, 5 becomes 1 and 4 becomes 0. The third petal is cut
    // off, so a repairable slot is corrected instead of skipped.
    EXPECT_EQ(saves[1].progress.tileTurns, (std::vector<std::int32_t>{3, 1, 0}));
    EXPECT_EQ(saves[1].progress.grayPetals.size(), 2u);
    const std::vector<std::string> warnings = {
        "Invalid manual save: Invalid story beat.",
        "Invalid manual save: Unsupported save version.",
        R"(Invalid manual save: Invalid value for "progress.beat": expected a 32-bit integer.)",
        "Invalid manual save: Expected an object.",
    };
    for (const std::string& warning : warnings) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, warning)) << warning;
    }
    // The count proves that the silently skipped entries logged nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning), warnings.size());
}

TEST_F(AStageManualSaveStoreTest, HandWrittenFileLoadsAndIsWrittenBackUnchanged) {
    const std::string handWritten = test::ReadFileText(HandWritten);
    WriteMain(handWritten);
    const std::vector<AStageManualSave> saves = Load();
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(saves.size(), 2u);

    // The file's first entry is the later slot, so the names run against the indexes.
    const AStageManualSave& second = saves[0];
    EXPECT_EQ(second.savedAt, "2025-03-14 21:07:45");
    EXPECT_TRUE(second.isBStage);
    EXPECT_EQ(second.progress.beat, StoryBeat::Complete);
    ASSERT_TRUE(second.bProgress);
    EXPECT_EQ(second.bProgress->screen, BScreen::Bookshelf);
    EXPECT_TRUE(second.bProgress->HasSelected(BItem::Pitcher));
    EXPECT_EQ(second.bProgress->sideboardDigits, "260");

    const AStageManualSave& first = saves[1];
    EXPECT_FALSE(first.isBStage);
    EXPECT_FALSE(first.bProgress);
    EXPECT_TRUE(first.rugOpen);
    EXPECT_EQ(first.progress.beat, StoryBeat::Rug);
    EXPECT_EQ(first.progress.letterPositions[1], (Vector2{0.61f, 0.4f}));

    store.Save(saves);
    // Parsing and dumping removes the hand-made layout. ordered_json keeps the keys in file order,
    // so the comparison covers their order as well as their values.
    EXPECT_EQ(test::ReadFileText(store.Path()), Json::parse(handWritten).dump());
}

// A list of schema 1 gets the stage flag from the second-stage record itself, while schema 2 takes
// the stored flag. The same records are therefore read under both versions.
TEST_F(AStageManualSaveStoreTest, SecondStageSlotsAreToldApartByVersion) {
    const auto withSecondStage = [](const std::string& id, const BStageProgress& record,
                                    std::optional<bool> isBStage) {
        Json slot = SlotJson(id);
        slot["bProgress"] = RecordJson::Write(record);
        if (isBStage) {
            slot["isBStage"] = *isBStage;
        } else {
            // Removes the key altogether, which is a different input from a stored false.
            slot.erase("isBStage");
        }
        return slot;
    };
    // An untouched record shows no sign of the second stage, so under schema 1 its slot loads as
    // first-stage and the record is dropped. A finished intro or another screen is enough to count
    // as begun.
    BStageProgress untouched;
    BStageProgress begun;
    begun.introComplete = true;
    begun.schemaVersion = 1;
    begun.openDrawer = 1;
    BStageProgress moved;
    moved.screen = BScreen::Study;
    BStageProgress unknown;
    unknown.schemaVersion = 9;
    unknown.bookRead = true;

    WriteMain(ListText(
        1, {withSecondStage("untouched", untouched, std::nullopt),
            withSecondStage("begun", begun, std::nullopt), withSecondStage("moved", moved, false),
            withSecondStage("unknown", unknown, std::nullopt)}));
    std::vector<AStageManualSave> saves = Load();
    ASSERT_EQ(Ids(saves), (std::vector<std::string>{"untouched", "begun", "moved"}));
    EXPECT_FALSE(saves[0].isBStage);
    EXPECT_FALSE(saves[0].bProgress);
    EXPECT_TRUE(saves[1].isBStage);
    ASSERT_TRUE(saves[1].bProgress);
    // The version 1 record is brought up to version 5 on loading, and its open drawer 1 turns into
    // the mask 2, which is 1 << 1.
    EXPECT_EQ(saves[1].bProgress->schemaVersion, 5);
    EXPECT_EQ(saves[1].bProgress->drawerMask, 2);
    EXPECT_TRUE(saves[2].isBStage);  // derived in schema 1, whatever was stored
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Invalid manual save: Unsupported B-stage save version."));

    // Schema 2 trusts the stored flag and ignores whatever a first-stage slot stores as its
    // second-stage record.
    Json ignored = SlotJson("ignored");
    // A string would fail to read as a record, so the slot loads only if the value is left unread.
    ignored["bProgress"] = "none";
    WriteMain(ListText(2, {withSecondStage("first", begun, false),
                           withSecondStage("second", untouched, true), ignored}));
    saves = Load();
    ASSERT_EQ(Ids(saves), (std::vector<std::string>{"first", "second", "ignored"}));
    EXPECT_FALSE(saves[0].bProgress);
    EXPECT_TRUE(saves[1].bProgress);
    EXPECT_FALSE(saves[2].bProgress);
}

// The first save has no earlier file to keep, so no backup appears. Every check for the temporary
// file makes sure a finished save leaves none behind.
TEST_F(AStageManualSaveStoreTest, SavingKeepsTheBackupOneVersionBehind) {
    store.Save({Slot("a")});
    EXPECT_FALSE(std::filesystem::exists(store.BackupPath()));
    EXPECT_FALSE(std::filesystem::exists(store.TemporaryPath()));

    const std::string first = test::ReadFileText(store.Path());
    store.Save({Slot("b"), Slot("a")});
    EXPECT_EQ(test::ReadFileText(store.BackupPath()), first);
    EXPECT_FALSE(std::filesystem::exists(store.TemporaryPath()));
    EXPECT_EQ(Ids(Load()), (std::vector<std::string>{"b", "a"}));

    // After a deletion the backup matches, so the deleted slot cannot come back.
    store.Save({Slot("a")}, true);
    EXPECT_EQ(test::ReadFileText(store.BackupPath()), test::ReadFileText(store.Path()));
    EXPECT_FALSE(std::filesystem::exists(store.TemporaryPath()));
    // With the main file gone the list can come only from the backup, which shows that the
    // deletion reached it.
    std::filesystem::remove(store.Path());
    EXPECT_EQ(Ids(Load()), std::vector<std::string>{"a"});
}

// Compares the complete written text of each record, so a field lost on the way shows up without
// being named here.
TEST_F(AStageManualSaveStoreTest, SavedSlotsReadBackAsTheSameRecords) {
    AStageManualSave second = Slot("second", StoryBeat::Complete);
    second.isBStage = true;
    second.bProgress.emplace();
    second.bProgress->Add(BItem::Syringe);
    AStageManualSave first = Slot("first", StoryBeat::Rug);
    first.viewIndex = 2;
    first.rugOpen = true;
    first.progress.MoveLetter(0, {0.4f, 0.6f});
    store.Save({second, first});

    const Json file = Json::parse(test::ReadFileText(store.Path()));
    EXPECT_EQ(file["schemaVersion"], 2);
    const std::vector<AStageManualSave> saves = Load();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(RecordJson::Text(saves[0]), RecordJson::Text(second));
    EXPECT_EQ(RecordJson::Text(saves[1]), RecordJson::Text(first));
}

// Two saves come first so that both a main file and a backup exist to be compared after the
// failures.
TEST_F(AStageManualSaveStoreTest, FailedWritesReachTheCallerAndKeepTheFiles) {
    store.Save({Slot("old")});
    store.Save({Slot("kept"), Slot("old")});
    const std::string main = test::ReadFileText(store.Path());
    const std::string backup = test::ReadFileText(store.BackupPath());
    // As root every file is writable, so a folder takes the temporary file's name.
    std::filesystem::create_directories(store.TemporaryPath() / "blocked");
    for (const bool removeFromBackup : {false, true}) {
        // Caught by hand instead of with EXPECT_THROW because the message is checked too: it must
        // carry the system's reason.
        try {
            store.Save({Slot("lost")}, removeFromBackup);
            ADD_FAILURE() << "the blocked save succeeded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("Is a directory"), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(test::ReadFileText(store.Path()), main);
        EXPECT_EQ(test::ReadFileText(store.BackupPath()), backup);
    }

    // A file where the save folder should be.
    test::WriteFileText(directory.Path() / "file", "");
    // A regular file stands in the middle of this path, so the folder for the save cannot be
    // created.
    AStageManualSaveStore nowhere(
        AStageManualSaveStore::DefaultPath(directory.Path() / "file" / "data"));
    EXPECT_THROW(nowhere.Save({Slot("lost")}), std::runtime_error);
    EXPECT_EQ(test::ReadFileText(directory.Path() / "file"), "");
}

// A save that goes through is reported as a failure of the test. Other is then returned only
// because a value is needed, and it differs from the kinds the callers expect.
StorageFailure::Kind RefusalOf(AStageManualSaveStore& store,
                               const std::vector<AStageManualSave>& saves) {
    try {
        store.Save(saves);
    } catch (const std::exception& failure) {
        return StorageFailure::KindOf(failure);
    }
    ADD_FAILURE() << "the save was not refused";
    return StorageFailure::Kind::Other;
}

// 65536 bytes, given to the store as its limit so that the tests at the limit need only small
// files.
constexpr std::size_t SmallLimit = 64 << 10;

// Nothing is written that the reader would refuse: a list one slot past the limit is refused
// before any file changes, and one exactly at the limit reads back.
TEST_F(AStageManualSaveStoreTest, TheWriterStopsAtTheReadersLimit) {
    store = AStageManualSaveStore(store.Path(), SmallLimit);
    const std::vector<AStageManualSave> atLimit = test::ListOfSize(SmallLimit, {Slot("newest")});
    // The list without "newest" is saved first, so the save at the limit has an earlier file to
    // keep as its backup.
    std::vector<AStageManualSave> below(atLimit.begin() + 1, atLimit.end());
    store.Save(below);
    store.Save(atLimit);
    EXPECT_EQ(std::filesystem::file_size(store.Path()), SmallLimit);
    const std::string main = test::ReadFileText(store.Path());
    const std::string backup = test::ReadFileText(store.BackupPath());

    std::vector<AStageManualSave> above = atLimit;
    above.insert(above.begin(), Slot("one too many"));
    EXPECT_EQ(RefusalOf(store, above), StorageFailure::Kind::TooLarge);
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of 64 KiB.
    EXPECT_TRUE(test::ReadFileText(store.Path()) == main);
    EXPECT_TRUE(test::ReadFileText(store.BackupPath()) == backup);
    EXPECT_FALSE(std::filesystem::exists(store.TemporaryPath()));
    EXPECT_EQ(Ids(Load()), (std::vector<std::string>{"newest", "padding"}));
    EXPECT_FALSE(store.TooLargeToRead());
}

// A file too large to read, from a build that did not stop at the limit, is said to be too
// large, kept byte for byte and never saved over, whichever of the two files it is.
TEST_F(AStageManualSaveStoreTest, AFileTooLargeToReadIsKeptAndNotSavedOver) {
    store = AStageManualSaveStore(store.Path(), SmallLimit);
    // One byte past the limit, the smallest size that must be refused.
    const std::string huge = test::SaveFileOfSize(SmallLimit + 1, {});
    const std::string readable = ListText(2, {SlotJson("readable")});
    for (const bool hugeMain : {true, false}) {
        WriteMain(hugeMain ? huge : readable);
        WriteBackup(hugeMain ? readable : huge);
        log.Clear();
        EXPECT_EQ(Ids(Load()), std::vector<std::string>{"readable"}) << hugeMain;
        // Set in both rounds, even when the main file was read and only the backup is too large.
        // The warning below is expected only when the main file is the large one.
        EXPECT_TRUE(store.TooLargeToRead()) << hugeMain;
        EXPECT_EQ(log.Count(LogLevel::Warning), hugeMain ? 1u : 0u);
        // The list given is small; it is refused because of the file already on disk, hence a
        // different kind from TooLarge.
        EXPECT_EQ(RefusalOf(store, {Slot("new"), Slot("readable")}),
                  StorageFailure::Kind::KeptTooLarge);
        EXPECT_TRUE(test::ReadFileText(hugeMain ? store.Path() : store.BackupPath()) == huge);
        EXPECT_TRUE(test::ReadFileText(hugeMain ? store.BackupPath() : store.Path()) == readable);
        // Unlike a damaged main file, one that is too large stays under its own name.
        EXPECT_FALSE(SetAsideExists(store.Path()));
    }
}

TEST(AStageManualSaveTest, IdentifiersAndTimestampsHaveTheirFormats) {
    const std::string id = AStageManualSave::NewId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    // Two calls in a row must differ, which an id made from the time in seconds would not manage.
    EXPECT_NE(AStageManualSave::NewId(), id);
    const std::string savedAt = AStageManualSave::SavedAtNow();
    EXPECT_TRUE(std::regex_match(savedAt, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
        << savedAt;
    EXPECT_EQ(AStageManualSaveStore::DefaultPath("/data/quillmere"),
              std::filesystem::path("/data/quillmere/a-stage-manual-saves.json"));
}

// Labels of slots saved with the clock far from now: no overflow past 2262 (nanoseconds since
// 1970), no rounding toward 1970 before it, in the local time of two zones.
TEST(AStageManualSaveTest, LabelsTellFarClocksRight) {
    using std::chrono::seconds;
    using std::chrono::sys_seconds;
    struct Case {
        std::int64_t seconds;
        const char* utc;
        const char* eightEast;
    };
    // -1 must round down to the second before 1970. 9223372037 is the first whole second past what
    // 64-bit nanoseconds can hold. 9999 plus eight hours gives a five-digit year, and 1 << 62 has
    // a year too large for an int, so the plain number of seconds is shown.
    const Case cases[] = {
        {0, "1970-01-01 00:00:00", "1970-01-01 08:00:00"},
        {-1, "1969-12-31 23:59:59", "1970-01-01 07:59:59"},
        {-2208988800, "1900-01-01 00:00:00", "1900-01-01 08:00:00"},
        {-62135596800, "0001-01-01 00:00:00", "0001-01-01 08:00:00"},
        {1714555800, "2024-05-01 09:30:00", "2024-05-01 17:30:00"},
        {9223372037, "2262-04-11 23:47:17", "2262-04-12 07:47:17"},
        {253402300799, "9999-12-31 23:59:59", "10000-01-01 07:59:59"},
        {std::int64_t{1} << 62, "4611686018427387904 s", "4611686018427387904 s"},
    };
    const char* zone = std::getenv("TZ");
    // Copied now because a later setenv may change or free the text that getenv points to.
    const std::string saved = zone == nullptr ? "" : zone;
    // In a POSIX zone string the sign counts westward, so "CST-8" is eight hours ahead of UTC.
    // Both strings carry their own offset and need no zone database.
    for (const auto& [name, east] : {std::pair{"UTC0", false}, std::pair{"CST-8", true}}) {
        setenv("TZ", name, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect local
        // time.
        tzset();
        for (const Case& test : cases) {
            EXPECT_EQ(AStageManualSave::FormatSavedAt(sys_seconds(seconds(test.seconds))),
                      east ? test.eightEast : test.utc)
                << test.seconds << " in " << name;
        }
    }
    // Later tests in the same process share the zone, so it is put back. An unset variable is
    // unset again, as an empty TZ does not mean the same.
    if (zone == nullptr) {
        unsetenv("TZ");
    } else {
        setenv("TZ", saved.c_str(), 1);
    }
    tzset();
}

}  // namespace
}  // namespace qm
