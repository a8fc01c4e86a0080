#pragma once

#include <filesystem>
#include <optional>

#include "platform/StorageFailure.h"

namespace qm {

// One copy of the game writes a data directory's files at a time: an advisory lock on a file in
// the directory, held from the first time it is had until the process ends. A copy that finds
// it taken tries again whenever it is about to write, so it can save once the first has quit.
class DataDirectoryLock {
public:
    static constexpr const char* FileName = "quillmere.lock";

    // Nothing when this process holds the directory's lock, taking it if it can; otherwise why
    // not (another copy holds it, or the lock file cannot be made there).
    static std::optional<StorageFailure> Hold(const std::filesystem::path& directory);
    // Whether this process holds it already; never tries to take it.
    static bool Held(const std::filesystem::path& directory);
};

}  // namespace qm
