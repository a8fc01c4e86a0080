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
#include "persistence/AStageManualSaveList.h"
#include "persistence/DataDirectoryLock.h"
#include "platform/AtomicFile.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// What one of the two files holds.
struct Contents {
    bool exists = false;
    // Nothing when the file could not be read or is not a list this game reads.
    std::optional<AStageManualSaveList> list;

    // A file whose every stored slot is unusable gives way to the other one.
    bool Shown() const { return list && (!list->saves.empty() || list->unusable.empty()); }
};

// The file's document; throws with the reason when it is not a regular file, cannot be read,
// is too large or too deep, or is not JSON.
Json ReadDocument(const std::filesystem::path& file) {
    std::string failure;
    const std::optional<std::string> text =
        Resources::ReadFile(file, failure, JsonText::SaveFileLimit);
    if (!text) {
        throw std::runtime_error("Cannot read " + file.string() + ": " + failure);
    }
    std::optional<Json> document = JsonText::Parse(*text, JsonText::SaveFileLimit, failure);
    if (!document) {
        throw std::runtime_error(file.string() + ": " + failure);
    }
    return std::move(*document);
}

Contents ReadContents(const std::filesystem::path& file, const AStageDefinition& definition) {
    std::error_code error;
    Contents contents;
    contents.exists =
        std::filesystem::status(file, error).type() != std::filesystem::file_type::not_found;
    if (!contents.exists) {
        return contents;
    }
    try {
        contents.list = AStageManualSaveList::Read(ReadDocument(file), definition);
    } catch (const std::exception& failure) {
        Log::Warning(std::string("Could not read manual saves: ") + failure.what());
    }
    return contents;
}

std::string StoredId(const Json& stored) {
    const auto id = stored.is_object() ? stored.find("id") : stored.end();
    return id != stored.end() && id->is_string() ? id->get<std::string>() : std::string();
}

// Every unusable slot either file holds, once, unless the new list has a slot of its id.
std::vector<Json> CarriedSlots(const Contents& main, const Contents& backup,
                               const std::vector<AStageManualSave>& saves) {
    std::set<std::string> ids;
    for (const AStageManualSave& save : saves) {
        ids.insert(save.id);
    }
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

}  // namespace

std::filesystem::path AStageManualSaveStore::DefaultPath(
    const std::filesystem::path& dataDirectory) {
    return dataDirectory / FileName;
}

AStageManualSaveStore::AStageManualSaveStore(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path AStageManualSaveStore::BackupPath() const {
    return WithSuffix(path_, ".bak");
}

std::filesystem::path AStageManualSaveStore::TemporaryPath() const {
    return WithSuffix(path_, ".tmp");
}

std::filesystem::path AStageManualSaveStore::Directory() const {
    return path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
}

std::vector<AStageManualSave> AStageManualSaveStore::Load(
    const AStageDefinition& definition) const {
    // Reading takes the directory's lock too, so the copy that started first keeps it.
    DataDirectoryLock::Hold(Directory());
    for (const std::filesystem::path& file : {path_, BackupPath()}) {
        if (Contents contents = ReadContents(file, definition); contents.Shown()) {
            return std::move(contents.list->saves);
        }
    }
    return {};
}

void AStageManualSaveStore::Save(const std::vector<AStageManualSave>& saves,
                                 bool removeFromBackup) const {
    if (const std::optional<std::string> refusal = DataDirectoryLock::Hold(Directory())) {
        throw std::runtime_error(*refusal);
    }
    std::filesystem::create_directories(Directory());
    // Which stored slots are usable does not depend on the definition (it only repairs them),
    // and the usable ones are replaced by `saves`.
    const AStageDefinition anyDefinition;
    const Contents main = ReadContents(path_, anyDefinition);
    const Contents backup = ReadContents(BackupPath(), anyDefinition);
    AStageManualSaveList list;
    list.saves = saves;
    list.unusable = CarriedSlots(main, backup, saves);
    const std::string text = list.Text();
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
    // The new list is in place; a failed flush of the directory only weakens durability.
    try {
        AtomicFile::SyncDirectory(Directory());
    } catch (const std::exception& failure) {
        Log::Warning(std::string("Saved, but ") + failure.what());
    }
}

}  // namespace qm
