#pragma once

#include <filesystem>
#include <string>

namespace qm::test {

// A set of tiny clips the build makes once with the ffmpeg command line (tests/CMakeLists.txt
// says what each one holds): "one-second" or "three-seconds".
class ClipFolder {
public:
    explicit ClipFolder(const std::string& set)
        : directory_(std::filesystem::path(QUILLMERE_TEST_CLIPS) / set) {}

    std::filesystem::path Path(const std::string& name) const { return directory_ / name; }

private:
    std::filesystem::path directory_;
};

}  // namespace qm::test
