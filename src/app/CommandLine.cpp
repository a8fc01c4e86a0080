#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/Translations.h"
#include "stage_a/AStageController.h"
#include "stage_b/BStageController.h"

namespace qm {
namespace {

template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const std::size_t separator = text.find('x');
    if (separator == std::string::npos) {
        return false;
    }
    const auto parsedWidth = ParseNumber<int>(text.substr(0, separator));
    const auto parsedHeight = ParseNumber<int>(text.substr(separator + 1));
    if (!parsedWidth || !parsedHeight || *parsedWidth < 160 || *parsedHeight < 90) {
        return false;
    }
    width = *parsedWidth;
    height = *parsedHeight;
    return true;
}

// A stage's verification run saves nothing of the player's.
bool Verifying(const std::vector<std::string>& gameArguments) {
    return std::any_of(gameArguments.begin(), gameArguments.end(), [](const std::string& argument) {
        return argument == AStageController::VerifySwitch ||
               argument == BStageController::VerifySwitch;
    });
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    result.engine.headless = false;
    bool windowChosen = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const auto value = [&]() -> std::optional<std::string> {
            if (index + 1 >= arguments.size()) {
                result.error = argument + " needs a value";
                return std::nullopt;
            }
            return arguments[++index];
        };
        if (argument == "--help" || argument == "-h") {
            result.showHelp = true;
        } else if (argument == "--version") {
            result.showVersion = true;
        } else if (argument == "--headless") {
            result.engine.headless = true;
        } else if (argument == "--fullscreen") {
            result.engine.fullscreen = true;
            windowChosen = true;
        } else if (argument == "--frames") {
            if (const auto text = value()) {
                const auto frames = ParseNumber<long long>(*text);
                if (!frames || *frames < 0) {
                    result.error = "--frames needs a whole number of frames";
                } else {
                    result.engine.frameLimit = *frames;
                }
            }
        } else if (argument == "--fixed-step") {
            if (const auto text = value()) {
                const auto step = ParseNumber<double>(*text);
                if (!step || !(*step > 0.0)) {
                    result.error = "--fixed-step needs a positive number of seconds";
                } else {
                    result.engine.fixedStep = *step;
                }
            }
        } else if (argument == "--data-dir") {
            if (const auto text = value()) {
                result.engine.dataDirectory = *text;
            }
        } else if (argument == "--assets") {
            if (const auto text = value()) {
                result.engine.assetsDirectory = *text;
            }
        } else if (argument == "--screenshot") {
            if (const auto text = value()) {
                result.engine.screenshotPath = *text;
            }
        } else if (argument == "--play-script") {
            if (const auto text = value()) {
                result.playScript = *text;
            }
        } else if (argument == "--dump-ui") {
            result.dumpUi = true;
        } else if (argument == "--paced") {
            result.engine.paced = true;
        } else if (argument == "--stats") {
            if (const auto text = value()) {
                result.statsPath = *text;
            }
        } else if (argument == "--language") {
            if (const auto text = value()) {
                if (!Translations::Offers(*text)) {
                    result.error = "--language needs zh or en";
                } else {
                    result.engine.language = *text;
                }
            }
        } else if (argument == "--window") {
            windowChosen = true;
            if (const auto text = value();
                text &&
                !ParseWindowSize(*text, result.engine.windowWidth, result.engine.windowHeight)) {
                result.error = "--window needs WIDTHxHEIGHT, at least 160x90";
            }
        } else {
            result.engine.arguments.push_back(argument);
        }
        if (!result.error.empty()) {
            break;
        }
    }
    // A player's own window is remembered; scripted, counted and verifying runs leave the
    // memory alone, as a verifying run leaves the saves alone.
    result.engine.rememberWindow =
        !result.engine.headless && result.playScript.empty() && !result.engine.frameLimit &&
        result.engine.screenshotPath.empty() && !Verifying(result.engine.arguments);
    result.engine.restoreWindow = result.engine.rememberWindow && !windowChosen;
    return result;
}

std::string CommandLine::HelpText() {
    return "Usage: quillmere [options] [game arguments]\n"
           "\n"
           "Options:\n"
           "  --help               show this text and exit\n"
           "  --version            show the version and exit\n"
           "  --headless           run without a window and without GL\n"
           "  --frames N           run N frames, then exit 0\n"
           "  --fixed-step SECONDS advance time by exactly SECONDS each frame instead of\n"
           "                       reading the clock (headless runs then never wait)\n"
           "  --data-dir DIR       keep saves and preferences in DIR\n"
           "                       (default: $QUILLMERE_DATA_DIR, else the user's data folder)\n"
           "  --assets DIR         read the authored assets from DIR\n"
           "  --window WxH         open the window at this size (default: as it was left)\n"
           "  --fullscreen         open the window full screen\n"
           "  --screenshot FILE    with --frames, write the last frame as PNG\n"
           "  --language zh|en     show the game in Chinese or English (default: as chosen\n"
           "                       in the settings, else the system's language)\n"
           "  --play-script FILE   play a script (taps, drags, waits, checks) with a fixed\n"
           "                       1/60 s step; exit 0 when every line held, else 1\n"
           "  --paced              with --play-script in a window, step no faster than\n"
           "                       60 frames a second and never wait for decoding\n"
           "                       inside a frame, as a player's window does; taps\n"
           "                       wait for the pictures on screen\n"
           "  --dump-ui            print the element tree when the run ends\n"
           "  --stats FILE         at exit, write the run's figures as JSON: frames stepped\n"
           "                       and presented, frame times, the longest frames, time to\n"
           "                       the first frame, peak memory and texture bytes\n"
           "\n"
           "Every other argument reaches the game, such as -aStageVerify and -bStageVerify\n"
           "(no saves or preferences are read or written for that stage).\n";
}

}  // namespace qm
