/*
 * Gives the tests scratch folders, whole-file reading and writing, a ready-made play script and a
 * way to run shell commands. RunGame only builds a command line and hands it to RunCommand, which
 * gathers the output through a pipe and turns the wait status into an exit code.
 */
#include "support/TestSupport.h"

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace qm::test {

TemporaryDirectory::TemporaryDirectory() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("quillmere-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    // The error_code form reports a failed removal instead of throwing, which in a destructor
    // would end the test process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

void WriteFileText(const std::filesystem::path& file, const std::string& text) {
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
}

std::string SaveFromTheRoomScript(const std::string& notice) {
    return "wait-for NewGame\n"
           "click-until-gone NewGame 30\n"
           "wait-for ContinueQuote\n"
           "click-until-gone ContinueQuote 30\n"
           "wait-for MenuButton 30\n"
           "click MenuButton\n"
           "wait-for SaveProgress\n"
           "click SaveProgress\n"
           "wait-for \"Save Result\"\n"
           "expect-text \"Save Result\" \"" +
           notice + "\"\n";
}

int RunGame(const std::string& arguments, std::string* output, const std::string& environment) {
    // With environment "A=1" the shell gets "env A=1", then the binary, then the arguments.
    return RunCommand((environment.empty() ? "" : "env " + environment + " ") + QUILLMERE_BINARY +
                          " " + arguments,
                      output);
}

int RunCommand(const std::string& command, std::string* output) {
    // popen's pipe carries only standard output, so the redirection joins standard error to it.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    std::string collected;
    std::array<char, 4096> buffer{};
    // Lines longer than the buffer arrive in pieces and are joined again.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        collected += buffer.data();
    }
    const int status = pclose(pipe);
    if (output != nullptr) {
        *output = collected;
    }
    // A shell ended by a signal has no exit code and gives -1, just as a failed popen does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qm::test
