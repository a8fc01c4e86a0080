#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/AStageDefinition.h"
#include "platform/LogCapture.h"

namespace qm::fuzz {

// One scratch folder per fuzzing process, removed at exit.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-fuzz-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::atexit([] { std::filesystem::remove_all(Scratch()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input as the whole content of `file` under the scratch folder.
inline std::filesystem::path WriteInput(const std::filesystem::path& file, const std::uint8_t* data,
                                        std::size_t size) {
    const std::filesystem::path path = Scratch() / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// The shipped content definition, which the save readers repair slots against.
inline const AStageDefinition& ShippedDefinition() {
    static const AStageDefinition definition = [] {
        const LogCapture quiet;
        return AStageDefinition::Load(std::filesystem::path(QUILLMERE_DEFAULT_ASSETS_DIR) /
                                      "Content" / "AStageDefinition.json")
            .value_or(AStageDefinition{});
    }();
    return definition;
}

}  // namespace qm::fuzz
