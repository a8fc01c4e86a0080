#pragma once

#include <filesystem>
#include <string>

namespace qm {

// A file the game needs and cannot use: which one, and why, in the system's words.
struct FileProblem {
    std::filesystem::path file;
    std::string reason;
};

}  // namespace qm
