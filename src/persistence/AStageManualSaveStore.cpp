#include "persistence/AStageManualSaveStore.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "content/RecordJson.h"
#include "persistence/AStageManualSaveList.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace qm {
namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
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

std::vector<AStageManualSave> AStageManualSaveStore::Load(
    const AStageDefinition& definition) const {
    for (const std::filesystem::path& file : {path_, BackupPath()}) {
        if (std::optional<std::vector<AStageManualSave>> saves = LoadFile(file, definition)) {
            return std::move(*saves);
        }
    }
    return {};
}

std::optional<std::vector<AStageManualSave>> AStageManualSaveStore::LoadFile(
    const std::filesystem::path& file, const AStageDefinition& definition) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        return std::nullopt;
    }
    try {
        const std::optional<std::string> text = Resources::ReadFile(file);
        if (!text) {
            throw std::runtime_error("Cannot read " + file.string());
        }
        std::optional<AStageManualSaveList> list =
            AStageManualSaveList::Read(nlohmann::ordered_json::parse(*text), definition);
        if (list) {
            return std::move(list->saves);
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("Could not read manual saves: ") + error.what());
    }
    return std::nullopt;
}

void AStageManualSaveStore::Save(const std::vector<AStageManualSave>& saves,
                                 bool removeFromBackup) const {
    const std::filesystem::path directory = path_.parent_path();
    if (!directory.empty()) {
        std::filesystem::create_directories(directory);
    }
    AStageManualSaveList list;
    list.saves = saves;
    const std::string text = RecordJson::Text(list);
    AtomicFile::WriteAndSync(TemporaryPath(), text);
    if (removeFromBackup) {
        // The backup gets the new version too, so a deleted slot cannot come back from it.
        AtomicFile::WriteAndSync(BackupPath(), text);
    } else if (std::filesystem::exists(path_)) {
        // Between the two renames only the backup exists; it holds the previous complete
        // version, which Load falls back to.
        std::filesystem::rename(path_, BackupPath());
    }
    std::filesystem::rename(TemporaryPath(), path_);
    AtomicFile::SyncDirectory(directory);
}

}  // namespace qm
