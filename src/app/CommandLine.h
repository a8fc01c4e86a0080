#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/EngineOptions.h"

namespace qm {

// The executable's options. An unknown one starting with "--" is an error; anything else it
// does not know goes on to the game's argument list.
struct CommandLine {
    EngineOptions engine;
    bool showHelp = false;
    bool showVersion = false;
    std::filesystem::path playScript;  // run this script instead of the free frame loop
    bool dumpUi = false;               // print the element tree when the run ends
    std::filesystem::path statsPath;   // write the run's figures here as JSON at exit
    std::string error;                 // set when an option is malformed, unknown or misplaced

    static CommandLine Parse(const std::vector<std::string>& arguments);
    static std::string HelpText();
    // Every option's name, as --help lists them.
    static std::vector<std::string> OptionNames();

private:
    static std::string Conflicts(const CommandLine& parsed);
};

}  // namespace qm
