/*
 * Turns the command line into one run of the game and an exit code. Bad arguments, help and
 * version finish before an engine exists, and so does a play script that cannot be loaded. After
 * that the engine is built and started step by step, the scenes are registered and the first one
 * loaded. RunGame then either plays the script or hands control to the engine's own loop.
 */
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "app/PlayScript.h"
#include "app/PlayScriptRunner.h"
#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "platform/render/UIRenderer.h"
#include "platform/ui/ScreenNotice.h"
#include "platform/ui/UiProbe.h"
#include "session/GameSession.h"

namespace {

// The exit code is settled before the dump and the statistics, so both are still attempted after a
// failed script.
int RunGame(qm::Engine& engine, const qm::CommandLine& commandLine,
            const std::optional<qm::PlayScript>& script) {
    int exitCode = 0;
    if (script) {
        qm::PlayScriptRunner runner(engine, std::cerr);
        // A game that could not go on fails its run, however far the script got.
        exitCode = runner.Run(*script) && !engine.Failed() ? 0 : 1;
    } else {
        exitCode = engine.Run();
    }
    if (commandLine.dumpUi) {
        qm::UiProbe(engine).Dump(std::cout);
    }
    // A statistics file that cannot be written turns 0 into 1, but an earlier failure code is
    // kept.
    if (!commandLine.statsPath.empty() && !engine.Stats().Write(commandLine.statsPath)) {
        exitCode = exitCode == 0 ? 1 : exitCode;
    }
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit then fails with EFBIG and its caller reports it,
    // instead of the signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    qm::CommandLine commandLine = qm::CommandLine::Parse(arguments);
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

    std::optional<qm::PlayScript> script;
    if (!commandLine.playScript.empty()) {
        std::string error;
        script = qm::PlayScript::Load(commandLine.playScript, error);
        if (!script) {
            std::fprintf(stderr, "quillmere: %s\n", error.c_str());
            return 1;
        }
        // Must be set before the engine is constructed from these settings, so that its step
        // equals the 1/60 s frame the runner counts in.
        commandLine.engine.fixedStep = qm::PlayScriptRunner::FrameSeconds;
    }

    // Made before the engine, so it outlives every object the scenes make.
    qm::GameSession session;
    qm::Engine engine(commandLine.engine);
    engine.Stats().Milestone("engine");
    qm::AudioEngine::AddTo(engine);
    std::string failure;
    if (!engine.StartSession(failure)) {
        std::fprintf(stderr, "quillmere: %s\n", failure.c_str());
        return 1;
    }
    qm::GameScenes::PrefetchFirstScene(engine, session);
    if (!engine.Start(failure)) {
        std::fprintf(stderr, "quillmere: %s\n", failure.c_str());
        // No display gives 2, the same code as a bad command line; other start failures give 1.
        return engine.NoDisplay() ? 2 : 1;
    }
    qm::UIRenderer::AddTo(engine);
    engine.Stats().Milestone("renderer");
    qm::ScreenNotice::AddTo(engine);
    qm::GameScenes::Register(engine, session);
    // With no first scene registered, nothing is loaded and the run still goes on to RunGame.
    if (engine.Scenes().IsRegistered(qm::GameScenes::FirstScene)) {
        engine.Scenes().LoadNow(qm::GameScenes::FirstScene);
        engine.Stats().Milestone("first scene");
    }
    return RunGame(engine, commandLine, script);
}
