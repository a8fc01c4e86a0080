#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "platform/Engine.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const qm::CommandLine commandLine = qm::CommandLine::Parse(arguments);
    if (!commandLine.error.empty()) {
        std::fprintf(stderr, "quillmere: %s (see --help)\n", commandLine.error.c_str());
        return 2;
    }
    if (commandLine.showHelp) {
        std::fputs(qm::CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    if (commandLine.showVersion) {
        std::printf("quillmere %s\n", QUILLMERE_VERSION);
        return 0;
    }

    qm::Engine engine(commandLine.engine);
    std::string failure;
    if (!engine.Start(failure)) {
        std::fprintf(stderr, "quillmere: %s\n", failure.c_str());
        return 1;
    }
    qm::GameScenes::Register(engine);
    if (engine.Scenes().IsRegistered(qm::GameScenes::FirstScene)) {
        engine.Scenes().LoadNow(qm::GameScenes::FirstScene);
    }
    return engine.Run();
}
