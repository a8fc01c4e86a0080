#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace qm::test {
namespace {

// One run of the real game: what env(1) changes, the arguments, and what it must answer.
struct Answer {
    std::string environment;
    std::string arguments;
    int exitCode;
    std::string output;  // exactly, or only its start when `startOnly`
    bool startOnly = false;
};

void ExpectAnswers(const std::vector<Answer>& answers) {
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.environment + " quillmere " + answer.arguments);
        std::string output;
        EXPECT_EQ(RunGame(answer.arguments, &output, answer.environment), answer.exitCode);
        if (answer.startOnly) {
            EXPECT_EQ(output.substr(0, answer.output.size()), answer.output);
            EXPECT_EQ(output.find('\n'), output.size() - 1) << "more than one line: " << output;
        } else {
            EXPECT_EQ(output, answer.output);
        }
    }
}

std::string Quiet(const TemporaryDirectory& data) {
    return " --frames 3 --fixed-step 0.02 --data-dir " + data.Path().string();
}

constexpr const char* NoDisplay = "quillmere: no display: set DISPLAY, or run with --headless\n";

// Without X or Wayland the game says so instead of running with a window nobody sees, unless
// it runs headless or offscreen was asked for.
TEST(OneLineAnswersTest, NoDisplayIsOneLineUnlessOffscreenWasAsked) {
    TemporaryDirectory data;
    TemporaryDirectory runtime;
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    ExpectAnswers({
        {noDisplay, Quiet(data), 2, NoDisplay},
        {noDisplay, "--fullscreen" + Quiet(data), 2, NoDisplay},
        // A display that is named but not there: SDL would fall back to offscreen by itself.
        {"-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97 XDG_RUNTIME_DIR=" +
             runtime.Path().string(),
         Quiet(data), 2, NoDisplay},
        {noDisplay, "--headless" + Quiet(data), 0, ""},
        {"-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen", Quiet(data), 0, ""},
    });
}

// A "--" option that neither the game nor a stage knows stops the run, naming the option
// meant when it is near one; the stages' own switches still reach them.
TEST(OneLineAnswersTest, UnknownOptionsAreRefusedWithTheNearestKnownOne) {
    TemporaryDirectory data;
    const std::string headless = " --headless" + Quiet(data);
    ExpectAnswers({
        {"", "--fulscreen", 2,
         "quillmere: unknown option --fulscreen, did you mean --fullscreen? (see --help)\n"},
        {"", "--bogus" + headless, 2, "quillmere: unknown option --bogus (see --help)\n"},
        {"", "--frames=5 --headless", 2,
         "quillmere: unknown option --frames=5, did you mean --frames? (see --help)\n"},
        {"", "--head" + Quiet(data), 2,
         "quillmere: unknown option --head, did you mean --headless? (see --help)\n"},
        {"", "--data-dri /tmp" + headless, 2,
         "quillmere: unknown option --data-dri, did you mean --data-dir? (see --help)\n"},
        {"", "-aStageVerify" + headless, 0, ""},
        {"", "-bStageVerify" + headless, 0, ""},
    });
}

// Without a sound card the sound library's own lines stay out: the game's warning alone says
// that it runs silent.
TEST(OneLineAnswersTest, NoSoundCardIsOneWarning) {
    TemporaryDirectory data;
    const std::string headless = "--headless" + Quiet(data);
    ExpectAnswers({
        {"SDL_AUDIODRIVER=alsa AUDIODEV=quillmere-no-such-device", headless, 0,
         "quillmere warning: Audio is off, the game runs silent: ", true},
        {"SDL_AUDIODRIVER=quillmere-no-such-driver", headless, 0,
         "quillmere warning: Audio is off, the game runs silent: ", true},
        {"SDL_AUDIODRIVER=dummy", headless, 0, ""},
    });
}

// A screenshot that cannot be written fails the run as a figures file does; one that cannot
// be taken (headless, or with no last frame) is refused before the game starts. Its folder
// must exist: a mistyped path does not leave folders behind.
TEST(OneLineAnswersTest, ScreenshotFailuresFailTheRunAsStatsFailuresDo) {
    TemporaryDirectory data;
    const std::filesystem::path missing = data.Path() / "missing";
    const std::filesystem::path shot = data.Path() / "shot.png";
    ExpectAnswers({
        {"", "--headless --screenshot " + shot.string() + Quiet(data), 2,
         "quillmere: --screenshot needs a window, not --headless (see --help)\n"},
        {"", "--screenshot " + shot.string(), 2,
         "quillmere: --screenshot needs --frames, whose last frame it writes (see --help)\n"},
        {"", "--screenshot " + (missing / "shot.png").string() + Quiet(data), 1,
         "quillmere warning: Could not write screenshot " + (missing / "shot.png").string(), true},
        {"", "--headless --stats " + (missing / "stats.json").string() + Quiet(data), 1,
         "quillmere error: Could not write the run's figures to " +
             (missing / "stats.json").string(),
         true},
        {"", "--screenshot " + shot.string() + Quiet(data), 0, ""},
    });
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_GT(std::filesystem::file_size(shot), 0U);
}

// A data directory that cannot be made is said once, not again by the lock and the
// preferences that fail for the same reason.
TEST(OneLineAnswersTest, AnUnusableDataDirectoryIsSaidOnce) {
    TemporaryDirectory folder;
    const std::string unusable = "/proc/quillmere-no-such-folder";
    const std::string said = "quillmere warning: Could not create the data directory " + unusable +
                             ": No such file or directory; saving and preferences are off\n";
    // Each change of a setting writes the preferences.
    const auto script = folder.Path() / "settings.play";
    WriteFileText(script,
                  "wait-for Settings\n"
                  "wait 8\n"
                  "click Settings\n"
                  "wait-for HotspotHint\n"
                  "click HotspotHint\n"
                  "click HotspotHint\n"
                  "click CloseSettings\n"
                  "expect-not HotspotHint\n");
    ExpectAnswers({
        {"", "--headless --frames 3 --data-dir " + unusable, 0, said},
        {"", "--headless --play-script " + script.string() + " --data-dir " + unusable, 0, said},
    });
}

}  // namespace
}  // namespace qm::test
