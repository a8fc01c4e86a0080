#include "persistence/AStageManualSaveStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "content/AStageDefinition.h"
#include "content/RecordJson.h"
#include "persistence/AStageManualSaveList.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectoryLock.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StorageFailure.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

std::string Bytes(std::size_t bytes) {
    return bytes % (1U << 20U) == 0 ? std::to_string(bytes >> 20U) + " MiB"
                                    : std::to_string(bytes) + " bytes";
}

// What one of the two files holds.
struct Contents {
    bool exists = false;
    // Larger than the store reads: kept as it is, never set aside or saved over.
    bool tooLarge = false;
    // Nothing when the file could not be read or is not a list this game reads.
    std::optional<AStageManualSaveList> list;

    // A file whose every stored slot is unusable gives way to the other one.
    bool Shown() const { return list && (!list->saves.empty() || list->unusable.empty()); }
};

// The file's document; throws with the reason when it is not a regular file, cannot be read,
// is too large or too deep, or is not JSON.
Json ReadDocument(const std::filesystem::path& file, std::size_t limit) {
    std::string failure;
    const std::optional<std::string> text = Resources::ReadFile(file, failure, limit);
    if (!text) {
        throw std::runtime_error("Cannot read " + file.string() + ": " + failure);
    }
    std::optional<Json> document = JsonText::Parse(*text, limit, failure);
    if (!document) {
        throw std::runtime_error(file.string() + ": " + failure);
    }
    return std::move(*document);
}

bool TooLarge(const std::filesystem::path& file, std::size_t limit) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) &&
           std::filesystem::file_size(file, error) > limit && !error;
}

Contents ReadContents(const std::filesystem::path& file, const AStageDefinition& definition,
                      std::size_t limit) {
    std::error_code error;
    Contents contents;
    contents.exists =
        std::filesystem::status(file, error).type() != std::filesystem::file_type::not_found;
    if (!contents.exists) {
        return contents;
    }
    contents.tooLarge = TooLarge(file, limit);
    if (contents.tooLarge) {
        Log::Warning("Could not read manual saves: " + file.string() + " is larger than " +
                     Bytes(limit) + "; it is kept as it is");
        return contents;
    }
    try {
        contents.list = AStageManualSaveList::Read(ReadDocument(file, limit), definition);
    } catch (const std::exception& failure) {
        Log::Warning(std::string("Could not read manual saves: ") + failure.what());
    }
    return contents;
}

std::string StoredId(const Json& stored) {
    const auto id = stored.is_object() ? stored.find("id") : stored.end();
    return id != stored.end() && id->is_string() ? id->get<std::string>() : std::string();
}

std::set<std::string> IdsOf(const std::vector<AStageManualSave>& saves) {
    std::set<std::string> ids;
    for (const AStageManualSave& save : saves) {
        ids.insert(save.id);
    }
    return ids;
}

// The slots of the list a save replaces that another copy of the game stored after this store
// last saw the file, as they were stored: neither in `saves` nor among the `known` ids.
std::vector<Json> UnseenSlots(const Contents& shown, const std::set<std::string>& known,
                              const std::set<std::string>& ids) {
    std::vector<Json> unseen;
    if (!shown.list) {
        return unseen;
    }
    for (std::size_t index = 0; index < shown.list->saves.size(); ++index) {
        const std::string& id = shown.list->saves[index].id;
        if (!known.contains(id) && !ids.contains(id)) {
            unseen.push_back(shown.list->stored[index]);
        }
    }
    return unseen;
}

// Every unusable slot either file holds, once, unless the new list has a slot of its id.
std::vector<Json> CarriedSlots(const Contents& main, const Contents& backup,
                               std::set<std::string> ids) {
    std::vector<Json> carried;
    for (const Contents* file : {&main, &backup}) {
        if (!file->list) {
            continue;
        }
        for (const Json& stored : file->list->unusable) {
            const std::string id = StoredId(stored);
            const bool known = id.empty() ? std::ranges::find(carried, stored) != carried.end()
                                          : !ids.insert(id).second;
            if (!known) {
                carried.push_back(stored);
            }
        }
    }
    return carried;
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    AtomicFile::Step("rename", to);
    std::filesystem::rename(from, to);
}

// To the microsecond, so the names of a directory's copies sort in the order they were made.
std::string UtcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &utc);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()) %
        std::chrono::seconds(1);
    std::snprintf(text + length, sizeof(text) - length, ".%06lld",
                  static_cast<long long>(micros.count()));
    return text;
}

std::string AsideName(const std::filesystem::path& file) {
    return file.filename().string() + AStageManualSaveStore::UnreadableSuffix;
}

// Only the newest few copies stay; failing to remove one is no reason to fail the save.
void RemoveOldCopies(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> copies;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(AsideName(file))) {
            copies.push_back(entry.path());
        }
    }
    std::ranges::sort(copies);
    while (copies.size() > AStageManualSaveStore::KeptUnreadableCopies) {
        try {
            AtomicFile::Step("unlink", copies.front());
            std::filesystem::remove_all(copies.front());
        } catch (const std::exception& failure) {
            Log::Warning(std::string("Could not remove an old unreadable save file: ") +
                         failure.what());
        }
        copies.erase(copies.begin());
    }
}

// A file that could not be read is moved out of the way, never into the backup's place.
void SetAside(const std::filesystem::path& file) {
    const std::filesystem::path base = file.parent_path() / (AsideName(file) + UtcStamp());
    std::filesystem::path target = base;
    std::error_code error;
    for (int count = 1; std::filesystem::symlink_status(target, error).type() !=
                        std::filesystem::file_type::not_found;
         ++count) {
        std::string numbered = base.string();
        numbered += '-';
        numbered += std::to_string(count);
        target = numbered;
    }
    Rename(file, target);
    Log::Warning("Kept the unreadable save file " + file.string() + " aside as " + target.string());
    RemoveOldCopies(file);
}

// `saves` with the unseen slots of the list it replaces after its new slots (those this store
// did not know), which are newer still. Adds the unseen slots' ids to `ids`.
std::vector<Json> MergedSlots(const std::vector<AStageManualSave>& saves, const Contents& shown,
                              const std::optional<std::set<std::string>>& known,
                              std::set<std::string>& ids) {
    std::vector<Json> slots;
    for (const AStageManualSave& save : saves) {
        slots.push_back(RecordJson::Write(save));
    }
    if (!known) {
        return slots;
    }
    const auto firstKnown = std::ranges::find_if(
        saves, [&](const AStageManualSave& save) { return known->contains(save.id); });
    std::vector<Json> unseen = UnseenSlots(shown, *known, ids);
    for (const Json& slot : unseen) {
        ids.insert(StoredId(slot));
    }
    slots.insert(slots.begin() + (firstKnown - saves.begin()), unseen.begin(), unseen.end());
    return slots;
}

void RefuseOverTooLarge(const Contents& contents, const std::filesystem::path& file,
                        std::size_t limit) {
    if (contents.tooLarge) {
        throw StorageFailure(StorageFailure::Kind::KeptTooLarge,
                             file.string() + " is larger than " + Bytes(limit) +
                                 "; it is kept as it is and not saved over");
    }
}

// Never write what the reader would refuse.
void RefuseTooLargeText(const std::string& text, std::size_t limit) {
    if (text.size() > limit) {
        throw StorageFailure(StorageFailure::Kind::TooLarge,
                             "The saves would take " + std::to_string(text.size()) +
                                 " bytes, more than the " + Bytes(limit) + " a save file may hold");
    }
}

}  // namespace

std::filesystem::path AStageManualSaveStore::DefaultPath(
    const std::filesystem::path& dataDirectory) {
    return dataDirectory / FileName;
}

AStageManualSaveStore::AStageManualSaveStore(std::filesystem::path path, std::size_t sizeLimit)
    : path_(std::move(path)), sizeLimit_(sizeLimit) {}

std::filesystem::path AStageManualSaveStore::BackupPath() const {
    return WithSuffix(path_, ".bak");
}

std::filesystem::path AStageManualSaveStore::TemporaryPath() const {
    return WithSuffix(path_, ".tmp");
}

std::filesystem::path AStageManualSaveStore::Directory() const {
    return path_.parent_path();
}

std::vector<AStageManualSave> AStageManualSaveStore::Load(const AStageDefinition& definition) {
    std::vector<AStageManualSave> saves;
    // Without a data directory the path is relative: nothing of the current folder is read.
    tooLarge_ = false;
    if (!Directory().empty()) {
        tooLarge_ = TooLarge(path_, sizeLimit_) || TooLarge(BackupPath(), sizeLimit_);
        for (const std::filesystem::path& file : {path_, BackupPath()}) {
            if (Contents contents = ReadContents(file, definition, sizeLimit_); contents.Shown()) {
                saves = std::move(contents.list->saves);
                break;
            }
        }
    }
    known_ = IdsOf(saves);
    return saves;
}

bool AStageManualSaveStore::Save(const std::vector<AStageManualSave>& saves,
                                 bool removeFromBackup) {
    if (Directory().empty()) {
        throw StorageFailure(StorageFailure::Kind::NoDataDirectory,
                             "There is no data directory to save in");
    }
    if (std::optional<StorageFailure> refusal = DataDirectoryLock::Hold(Directory())) {
        throw std::move(*refusal);
    }
    std::filesystem::create_directories(Directory());
    // Which stored slots are usable does not depend on the definition (it only repairs them),
    // and the usable ones are replaced by `saves` or carried over as they were stored.
    const AStageDefinition anyDefinition;
    const Contents main = ReadContents(path_, anyDefinition, sizeLimit_);
    const Contents backup = ReadContents(BackupPath(), anyDefinition, sizeLimit_);
    RefuseOverTooLarge(main, path_, sizeLimit_);
    RefuseOverTooLarge(backup, BackupPath(), sizeLimit_);
    std::set<std::string> ids = IdsOf(saves);
    std::vector<Json> slots = MergedSlots(saves, main.Shown() ? main : backup, known_, ids);
    for (Json& carried : CarriedSlots(main, backup, ids)) {
        slots.push_back(std::move(carried));
    }
    const std::string text = AStageManualSaveList::Text(std::move(slots));
    RefuseTooLargeText(text, sizeLimit_);
    try {
        AtomicFile::WriteAndSync(TemporaryPath(), text);
        if (backup.exists && !backup.list) {
            SetAside(BackupPath());
        }
        if (main.exists && !main.Shown()) {
            SetAside(path_);
        }
        if (removeFromBackup) {
            // The backup gets the new version too, so a deleted slot cannot come back from it.
            Rename(TemporaryPath(), BackupPath());
            AtomicFile::WriteAndSync(TemporaryPath(), text);
        } else if (main.Shown()) {
            // Between the two renames only the backup exists; it holds the previous complete
            // version, which Load falls back to.
            Rename(path_, BackupPath());
        }
        Rename(TemporaryPath(), path_);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(TemporaryPath(), ignored);
        throw;
    }
    const bool keptOthers = ids.size() > IdsOf(saves).size();
    known_ = std::move(ids);
    // The new list is in place; a failed flush of the directory only weakens durability.
    try {
        AtomicFile::SyncDirectory(Directory());
    } catch (const std::exception& failure) {
        Log::Warning(std::string("Saved, but ") + failure.what());
    }
    return keptOthers;
}

}  // namespace qm
