#pragma once

#include <filesystem>
#include <string>

namespace qm {

// The folders SDL knows for this platform.
class SdlPaths {
public:
    // The folder of the running executable; empty when SDL cannot tell.
    static std::filesystem::path ExecutableDirectory();
    // The user's writable folder for the game's files, made when missing; empty, with the
    // reason in `failure`, when there is none.
    static std::filesystem::path PreferenceDirectory(std::string& failure);
};

}  // namespace qm
