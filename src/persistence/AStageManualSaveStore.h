#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "persistence/AStageManualSave.h"

namespace qm {

struct AStageDefinition;

// The one save file of both stages. Every change rewrites it whole through a ".tmp" companion
// that is flushed to disk first, keeping the previous version as ".bak"; reading falls back to
// the backup when the file itself cannot be used. A save never destroys what it could not
// read: such a file is set aside as "<name>.unreadable-<time>" (the newest few are kept), a file
// too large to read is left as it is and never saved over, and slots this build cannot use are
// carried over into every rewrite. Nothing is written that the reader would refuse.
class AStageManualSaveStore {
public:
    static constexpr const char* FileName = "a-stage-manual-saves.json";
    static constexpr const char* UnreadableSuffix = ".unreadable-";
    static constexpr std::size_t KeptUnreadableCopies = 3;
    // The largest file written, and read: 16 MiB, some 35 000 slots of the first stage.
    static constexpr std::size_t SizeLimit = std::size_t{16} << 20U;
    static std::filesystem::path DefaultPath(const std::filesystem::path& dataDirectory);

    // A smaller limit lets tests reach it quickly.
    explicit AStageManualSaveStore(std::filesystem::path path, std::size_t sizeLimit = SizeLimit);

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path BackupPath() const;
    std::filesystem::path TemporaryPath() const;

    // The valid slots in file order; never fails (problems are logged as warnings).
    std::vector<AStageManualSave> Load(const AStageDefinition& definition);
    // Whether the last Load met a file larger than the limit. It is kept as it is, and every
    // save is refused while it is there.
    bool TooLargeToRead() const { return tooLarge_; }
    // Writes `saves` as the list, newest first. Slots that another copy of the game stored since
    // this store last read or wrote the file are kept, after the new slots at the front of
    // `saves`; only a slot this store knew of and `saves` leaves out is removed. Throws
    // StorageFailure (or std::system_error, with the system's reason) when the save is refused
    // or a write fails; the files then keep what they held. After a deletion pass
    // removeFromBackup, so the deleted slot cannot return through the backup. True when the
    // file now holds usable slots besides `saves`, kept from another copy: a caller that keeps
    // the list in memory reads it again.
    bool Save(const std::vector<AStageManualSave>& saves, bool removeFromBackup = false);

private:
    std::filesystem::path Directory() const;

    std::filesystem::path path_;
    std::size_t sizeLimit_;
    // The ids of the usable slots as this store last read or wrote them; nothing before either.
    std::optional<std::set<std::string>> known_;
    bool tooLarge_ = false;
};

}  // namespace qm
