#pragma once

#include <string>
#include <vector>

namespace qm {

// One line of a play script: its number in the file, its text, the command and its arguments
// (a PATH or TEXT with spaces stands in double quotes).
struct PlayScriptLine {
    int number = 0;
    std::string text;
    std::string command;
    std::vector<std::string> arguments;
};

}  // namespace qm
