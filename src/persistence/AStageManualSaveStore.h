#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "persistence/AStageManualSave.h"

namespace qm {

struct AStageDefinition;

// The one save file of both stages. Every change rewrites it whole through a ".tmp" companion
// that is flushed to disk first, keeping the previous version as ".bak"; reading falls back to
// the backup when the file itself cannot be used.
class AStageManualSaveStore {
public:
    static constexpr const char* FileName = "a-stage-manual-saves.json";
    static std::filesystem::path DefaultPath(const std::filesystem::path& dataDirectory);

    explicit AStageManualSaveStore(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path BackupPath() const;
    std::filesystem::path TemporaryPath() const;

    // The valid slots in file order; never fails (problems are logged as warnings).
    std::vector<AStageManualSave> Load(const AStageDefinition& definition) const;
    // Throws (std::runtime_error or std::filesystem::filesystem_error, with the system's
    // message) when a write fails; the save file then keeps its previous complete version. After
    // a deletion pass removeFromBackup, so the deleted slot cannot return through the backup.
    void Save(const std::vector<AStageManualSave>& saves, bool removeFromBackup = false) const;

private:
    // Nothing when the file is missing or is not a save list this game reads.
    static std::optional<std::vector<AStageManualSave>> LoadFile(
        const std::filesystem::path& file, const AStageDefinition& definition);

    std::filesystem::path path_;
};

}  // namespace qm
