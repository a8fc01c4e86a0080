#pragma once

#include <filesystem>
#include <string>

namespace qm::test {

// A fresh directory under the system's temporary folder, removed with the object.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string ReadFileText(const std::filesystem::path& file);
void WriteFileText(const std::filesystem::path& file, const std::string& text);

// A play script that starts a new game, saves from the room's menu and expects `notice`.
std::string SaveFromTheRoomScript(const std::string& notice);

// Runs a shell command; returns its exit code, standard output and error in `output`.
int RunCommand(const std::string& command, std::string* output = nullptr);
// Runs the game executable with these arguments; returns its exit code, output in `output`.
// `environment` is what env(1) takes before the command: "-u DISPLAY SDL_VIDEODRIVER=x11".
int RunGame(const std::string& arguments, std::string* output = nullptr,
            const std::string& environment = "");

}  // namespace qm::test
