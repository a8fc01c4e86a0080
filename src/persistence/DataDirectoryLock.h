#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qm {

// One copy of the game owns a data directory's saves at a time: an advisory lock on a file in
// the directory, taken on first use and held until the process ends. A copy that finds the
// lock taken keeps saving off for its whole life, since the list it read may already be stale.
class DataDirectoryLock {
public:
    static constexpr const char* FileName = "quillmere.lock";

    // Nothing when this process holds the directory's lock; otherwise why saving is off.
    static std::optional<std::string> Hold(const std::filesystem::path& directory);
};

}  // namespace qm
