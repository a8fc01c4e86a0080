#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "persistence/AStageManualSaveStore.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

// Plays into the number lock and enters one digit; then, in the background or still playing,
// idles until a signal ends it. A game still playing first saves, so the test knows when it is
// there.
constexpr const char* IntoTheLock = R"(wait-for NewGame
click-until-gone NewGame 30
wait-for ContinueQuote
click-until-gone ContinueQuote 30
click-until-gone ContinueNarration 90
wait-for Digit1
wait 1
click Digit1
)";
constexpr const char* ToTheBackground = "pause\nwait 86400\n";
constexpr const char* SavedAndPlaying = R"(key escape
wait-for SaveProgress
click SaveProgress
wait-for "Save Result"
click DismissNotice
key escape
wait 86400
)";

// A new game would open on the quote: the lock without it is the game that ended.
constexpr const char* ResumeScript = R"(wait-for ContinueGame
wait 4
click-until-gone ContinueGame 30
wait-for Digit1 10
expect-not ContinueQuote
expect-not ContinueNarration
)";

// Starts the game with a play script, its output into `log`; returns the process id.
pid_t StartGame(const std::filesystem::path& script, const std::filesystem::path& data,
                const std::filesystem::path& log) {
    const pid_t child = fork();
    if (child == 0) {
        const std::string logText = log.string();
        if (freopen(logText.c_str(), "w", stdout) == nullptr || dup2(1, 2) < 0) {
            _exit(127);
        }
        execl(QUILLMERE_BINARY, QUILLMERE_BINARY, "--headless", "--play-script", script.c_str(),
              "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

bool AwaitFile(const std::filesystem::path& file, pid_t writer) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(file)) {
            return true;
        }
        int status = 0;
        if (waitpid(writer, &status, WNOHANG) == writer) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// How the game ends: the signal, and whether the app was in the background then.
struct Ending {
    const char* name;
    int signal;
    bool inTheBackground;
};

class ResumeAfterSignalTest : public testing::TestWithParam<Ending> {};

// A signal is not the player quitting: the game in progress is kept (written when the signal
// found it still playing), the game ends by itself, and the next start offers it on the title.
TEST_P(ResumeAfterSignalTest, TheGameInProgressIsOfferedOnTheTitleAndRestored) {
    const Ending& ending = GetParam();
    test::TemporaryDirectory data;
    const auto pauseScript = data.Path() / "pause.play";
    const auto resumeScript = data.Path() / "resume.play";
    test::WriteFileText(
        pauseScript,
        std::string(IntoTheLock) + (ending.inTheBackground ? ToTheBackground : SavedAndPlaying));
    test::WriteFileText(resumeScript, ResumeScript);
    const auto record = data.Path() / "resume.json";
    const auto log = data.Path() / "first-run.log";

    const pid_t game = StartGame(pauseScript, data.Path(), log);
    ASSERT_GT(game, 0);
    const bool there = AwaitFile(
        ending.inTheBackground ? record : AStageManualSaveStore::DefaultPath(data.Path()), game);
    kill(game, ending.signal);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(there) << test::ReadFileText(log);
    if (ending.signal == SIGKILL) {
        EXPECT_TRUE(WIFSIGNALED(status)) << test::ReadFileText(log);
    } else {
        EXPECT_TRUE(WIFEXITED(status)) << "the game did not end by itself\n"
                                       << test::ReadFileText(log);
        EXPECT_NE(test::ReadFileText(log).find("Ending on signal"), std::string::npos)
            << test::ReadFileText(log);
    }
    EXPECT_NE(test::ReadFileText(record).find("\"digits\":\"1\""), std::string::npos)
        << test::ReadFileText(record);

    std::string output;
    EXPECT_EQ(test::RunGame("--headless --play-script " + resumeScript.string() + " --data-dir " +
                                data.Path().string(),
                            &output),
              0)
        << output;
}

INSTANTIATE_TEST_SUITE_P(Endings, ResumeAfterSignalTest,
                         testing::Values(Ending{"KilledInTheBackground", SIGKILL, true},
                                         Ending{"TerminatedInTheBackground", SIGTERM, true},
                                         Ending{"InterruptedInTheBackground", SIGINT, true},
                                         Ending{"TerminatedWhilePlaying", SIGTERM, false},
                                         Ending{"HungUpWhilePlaying", SIGHUP, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace qm
