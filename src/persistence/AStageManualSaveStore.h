#pragma once

#include <filesystem>
#include <vector>

#include "persistence/AStageManualSave.h"

namespace qm {

struct AStageDefinition;

// The one save file of both stages. Every change rewrites it whole through a ".tmp" companion
// that is flushed to disk first, keeping the previous version as ".bak"; reading falls back to
// the backup when the file itself cannot be used. A save never destroys what it could not
// read: such a file is set aside as "<name>.unreadable-<time>" (the newest few are kept), and
// slots this build cannot use are carried over into every rewrite.
class AStageManualSaveStore {
public:
    static constexpr const char* FileName = "a-stage-manual-saves.json";
    static constexpr const char* UnreadableSuffix = ".unreadable-";
    static constexpr std::size_t KeptUnreadableCopies = 3;
    static std::filesystem::path DefaultPath(const std::filesystem::path& dataDirectory);

    explicit AStageManualSaveStore(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path BackupPath() const;
    std::filesystem::path TemporaryPath() const;

    // The valid slots in file order; never fails (problems are logged as warnings).
    std::vector<AStageManualSave> Load(const AStageDefinition& definition) const;
    // Throws (std::runtime_error or std::filesystem::filesystem_error, with the system's
    // message) when a write fails or another copy of the game owns the directory; the files
    // then keep what they held. After a deletion pass removeFromBackup, so the deleted slot
    // cannot return through the backup.
    void Save(const std::vector<AStageManualSave>& saves, bool removeFromBackup = false) const;

private:
    std::filesystem::path Directory() const;

    std::filesystem::path path_;
};

}  // namespace qm
