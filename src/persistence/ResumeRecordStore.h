#pragma once

#include <filesystem>
#include <optional>

#include "persistence/ResumeRecord.h"

namespace qm {

struct AStageDefinition;

// The one resume file. Writes replace it whole and atomically; nothing here throws, because it
// runs while the app is going to the background and a failure must not stop that. Only the
// copy of the game that owns the data directory writes or removes it, and nothing is written
// without a data directory.
class ResumeRecordStore {
public:
    static constexpr const char* FileName = "resume.json";

    explicit ResumeRecordStore(const std::filesystem::path& dataDirectory);

    const std::filesystem::path& Path() const { return path_; }

    // False, with a warning, when the record could not be written; the previous one stays.
    bool Write(const ResumeRecord& record) const;
    // The usable, normalized record; nothing when there is none, and a warning besides when
    // the file is damaged or of another schema version.
    std::optional<ResumeRecord> Load(const AStageDefinition& definition) const;
    // Forgets the record; a failure is only logged, and another copy's record stays.
    void Remove() const;

private:
    std::filesystem::path path_;
};

}  // namespace qm
