/*
 * Keeps one game record on disk as JSON and turns failed writes and loads into a plain result plus
 * a logged warning. The helpers throw on a bad record or a refused directory, and the public
 * methods catch, so a new check can simply throw. Writing and removing first ask for the
 * directory's lock; loading does not, so it can read a record that another copy owns. A loaded
 * record passes through parsing, the version check and normalizing before a caller sees it.
 */
#include "persistence/ResumeRecordStore.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>

#include "content/RecordJson.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectoryLock.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace qm {
namespace {

ResumeRecord ParseRecord(const std::string& text) {
    std::string error;
    const std::optional<RecordJson::Json> document = RecordJson::Parse(text, error);
    if (!document) {
        throw std::runtime_error(error);
    }
    RecordJson::Require(document->is_object(), "", "a JSON object");
    auto record = RecordJson::Read<ResumeRecord>(*document);
    // The version is compared only after the whole record has been read, so a file of another
    // shape may already fail in Read. A file with version 2 gets here and fails with "schema
    // version 2 is not 1".
    if (record.schemaVersion != ResumeRecord::CurrentVersion) {
        throw std::runtime_error("schema version " + std::to_string(record.schemaVersion) +
                                 " is not " + std::to_string(ResumeRecord::CurrentVersion));
    }
    return record;
}

// A first-stage record never carries a second-stage one, as with the manual saves.
void Normalize(AStageManualSave& game, const AStageDefinition& definition) {
    game.progress.Normalize(definition);
    // The flag decides, not the data: leftover second-stage progress is dropped when it is false,
    // while a true flag without progress makes the whole record unusable.
    if (!game.isBStage) {
        game.bProgress.reset();
    } else if (game.bProgress) {
        game.bProgress->Normalize();
    } else {
        throw std::runtime_error("a second-stage record without its progress");
    }
}

// Without a data directory the path is relative, and nothing goes to the current folder; while
// another copy of the game owns the directory, the record there is that copy's.
void RefuseUnlessOwned(const std::filesystem::path& directory) {
    if (directory.empty()) {
        throw StorageFailure(StorageFailure::Kind::NoDataDirectory, "there is no data directory");
    }
    if (std::optional<StorageFailure> refusal = DataDirectoryLock::Hold(directory)) {
        throw std::move(*refusal);
    }
}

}  // namespace

ResumeRecordStore::ResumeRecordStore(const std::filesystem::path& dataDirectory)
    : path_(dataDirectory / FileName) {}

bool ResumeRecordStore::Write(const ResumeRecord& record) const {
    try {
        RefuseUnlessOwned(path_.parent_path());
        std::filesystem::create_directories(path_.parent_path());
        AtomicFile::Write(path_, RecordJson::Text(record));
        return true;
    } catch (const std::exception& error) {
        Log::Warning(std::string("Could not write the resume record: ") + error.what());
        return false;
    }
}

std::optional<ResumeRecord> ResumeRecordStore::Load(const AStageDefinition& definition) const {
    std::error_code missing;
    // With an error code, exists answers false instead of throwing, so a path that cannot be
    // examined counts as no record and gives no warning.
    if (path_.parent_path().empty() || !std::filesystem::exists(path_, missing)) {
        return std::nullopt;
    }
    try {
        const std::optional<std::string> text = Resources::ReadFile(path_);
        if (!text) {
            throw std::runtime_error("cannot read " + path_.string());
        }
        ResumeRecord record = ParseRecord(*text);
        Normalize(record.game, definition);
        return record;
    } catch (const std::exception& error) {
        Log::Warning(std::string("Ignoring the damaged resume record: ") + error.what());
        return std::nullopt;
    }
}

// Another copy's record is not this one's to forget.
void ResumeRecordStore::Remove() const {
    // Hold returns a refusal, so a value here means the directory is not ours.
    if (path_.parent_path().empty() || DataDirectoryLock::Hold(path_.parent_path())) {
        return;
    }
    std::error_code error;
    // Removing a file that is already gone sets no error, so repeated calls stay silent.
    std::filesystem::remove(path_, error);
    if (error) {
        Log::Warning("Could not remove the resume record: " + error.message());
    }
}

}  // namespace qm
