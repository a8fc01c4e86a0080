/*
 * Turns the program's arguments into a CommandLine: settings for the engine, a few run-wide
 * choices, the arguments meant for the game, and an error text that is empty on success. One
 * table, Options, drives it all: Parse looks each argument up there and calls the entry's
 * function, which writes through a Parsing into the result, while the help text, the list of names
 * and the guesses for mistyped options read the same entries. Parsing stops at the first error.
 * Checks between options and the choice to remember or restore the window wait until the arguments
 * have been read, so the order of options does not matter to them.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>
#include <optional>
#include <string_view>

#include "platform/Translations.h"
#include "stage_a/AStageController.h"
#include "stage_b/BStageController.h"

namespace qm {
namespace {

// Accepts a number only when it is the whole text. Empty text, a leading space or '+', and values
// too large for the type all give nullopt.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use: "12a" reads as 12 with ptr at
    // the 'a', and only the second test refuses it.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first lower-case 'x', so "1280x720x2" fails on the height "720x2". Width and
// height are written only once both have passed; on false they keep their old values.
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
    // The switches must match exactly, and they arrive here among the arguments that Parse passes
    // on to the game.
    return std::any_of(gameArguments.begin(), gameArguments.end(), [](const std::string& argument) {
        return argument == AStageController::VerifySwitch ||
               argument == BStageController::VerifySwitch;
    });
}

// The number in `text` into `target` when it is acceptable, else the error.
template <typename Number>
std::string ReadNumber(const std::string& text, std::optional<Number>& target,
                       bool (*acceptable)(Number), const char* error) {
    const auto number = ParseNumber<Number>(text);
    // The order matters: the number may be read only after it is known to exist. Unreadable and
    // unacceptable text get the same message, and the target stays as it was.
    if (!number || !acceptable(*number)) {
        return error;
    }
    target = *number;
    return {};
}

// What an option's function may write to during one Parse. It refers to Parse's own result and
// must not outlive it; windowChosen is kept here because only Parse needs it, to settle
// restoreWindow.
struct Parsing {
    CommandLine& result;
    bool windowChosen = false;
};

// One option: its name, the name of its value (empty for a switch), its help text (lines
// after the first are indented under it), and what it does; an error for a bad value.
struct Option {
    std::string_view name;
    // Also decides the parsing: when this is empty, Parse leaves the next argument alone.
    std::string_view value;
    std::string_view help;
    // Returns an empty string for success. A plain function pointer lets lambdas without captures
    // sit in a constexpr table, so anything they need has to come through Parsing.
    std::string (*apply)(Parsing& parsing, const std::string& value);
};

// The order here is the order of the help text, and it breaks ties between suggestions: "--f"
// begins three names, and --frames, the first of them, is offered.
constexpr std::array Options{
    Option{"--help", "", "show this text and exit",
           [](Parsing& p, const std::string&) {
               // Only sets a flag: later arguments are still parsed, and a bad one still gives an
               // error.
               p.result.showHelp = true;
               return std::string();
           }},
    Option{"--version", "", "show the version and exit",
           [](Parsing& p, const std::string&) {
               p.result.showVersion = true;
               return std::string();
           }},
    Option{"--headless", "", "run without a window and without GL",
           [](Parsing& p, const std::string&) {
               p.result.engine.headless = true;
               return std::string();
           }},
    Option{"--frames", "N", "run N frames, then exit 0",
           [](Parsing& p, const std::string& text) {
               // 0 is accepted; "1.5" is refused, since reading stops at the point.
               return ReadNumber<long long>(
                   text, p.result.engine.frameLimit, [](long long frames) { return frames >= 0; },
                   "--frames needs a whole number of frames");
           }},
    Option{"--fixed-step", "SECONDS",
           "advance time by exactly SECONDS each frame instead of\n"
           "reading the clock (headless runs then never wait)",
           [](Parsing& p, const std::string& text) {
               // Written as "greater than zero", the test turns away NaN as well as zero and
               // negative steps.
               return ReadNumber<double>(
                   text, p.result.engine.fixedStep, [](double step) { return step > 0.0; },
                   "--fixed-step needs a positive number of seconds");
           }},
    Option{"--data-dir", "DIR",
           "keep saves and preferences in DIR\n"
           "(default: $QUILLMERE_DATA_DIR, else the user's data folder)",
           [](Parsing& p, const std::string& text) {
               p.result.engine.dataDirectory = text;
               return std::string();
           }},
    Option{"--assets", "DIR", "read the authored assets from DIR",
           [](Parsing& p, const std::string& text) {
               p.result.engine.assetsDirectory = text;
               return std::string();
           }},
    Option{"--window", "WxH", "open the window at this size (default: as it was left)",
           [](Parsing& p, const std::string& text) {
               // Records that the size was given, which keeps restoreWindow off at the end of
               // Parse.
               p.windowChosen = true;
               if (!ParseWindowSize(text, p.result.engine.windowWidth,
                                    p.result.engine.windowHeight)) {
                   // The explicit std::string keeps both returns of the lambda the same type,
                   // which its deduced return type requires.
                   return std::string("--window needs WIDTHxHEIGHT, at least 160x90");
               }
               return std::string();
           }},
    Option{"--fullscreen", "", "open the window full screen",
           [](Parsing& p, const std::string&) {
               p.result.engine.fullscreen = true;
               // Full screen counts as a choice of window too, so the remembered one is not
               // restored over it.
               p.windowChosen = true;
               return std::string();
           }},
    Option{"--screenshot", "FILE",
           "with --frames in a window, write the last frame as PNG;\n"
           "the run fails when it cannot",
           [](Parsing& p, const std::string& text) {
               p.result.engine.screenshotPath = text;
               return std::string();
           }},
    Option{"--language", "zh|en",
           "show the game in Chinese or English (default: as chosen\n"
           "in the settings, else the system's language)",
           [](Parsing& p, const std::string& text) {
               // Stored before it is checked, so a refused language stands in the result beside
               // its error.
               p.result.engine.language = text;
               return Translations::Offers(text) ? std::string() : "--language needs zh or en";
           }},
    Option{"--play-script", "FILE",
           "play a script (taps, drags, waits, checks) with a fixed\n"
           "1/60 s step; exit 0 when every line held, else 1",
           [](Parsing& p, const std::string& text) {
               p.result.playScript = text;
               return std::string();
           }},
    Option{"--paced", "",
           "with --play-script in a window, step no faster than\n"
           "60 frames a second and never wait for decoding\n"
           "inside a frame, as a player's window does; taps\n"
           "wait for the pictures on screen",
           [](Parsing& p, const std::string&) {
               p.result.engine.paced = true;
               return std::string();
           }},
    Option{"--dump-ui", "", "print the element tree when the run ends",
           [](Parsing& p, const std::string&) {
               p.result.dumpUi = true;
               return std::string();
           }},
    Option{"--stats", "FILE",
           "at exit, write the run's figures as JSON: frames stepped\n"
           "and presented, frame times, the longest frames, time to\n"
           "the first frame, peak memory and texture bytes",
           [](Parsing& p, const std::string& text) {
               p.result.statsPath = text;
               return std::string();
           }},
};

// Matches the full name only; shortened names are left to UnknownOption. The pointer leads into
// the static table and stays valid, and null means no such option.
const Option* FindOption(std::string_view name) {
    const auto found = std::find_if(Options.begin(), Options.end(),
                                    [&](const Option& option) { return option.name == name; });
    return found == Options.end() ? nullptr : &*found;
}

// Counts the fewest single-character insertions, deletions and replacements that turn one text
// into the other, keeping one row of the table instead of the whole. From "ab" to "b" the row goes
// from 0 1 to 1 1 to 2 1, and the last cell, 1, is the answer.
std::size_t EditDistance(std::string_view from, std::string_view to) {
    std::vector<std::size_t> row(to.size() + 1);
    // Row zero: making j characters out of nothing takes j insertions.
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            // The old cell is saved before it is overwritten, because the next column needs it as
            // its diagonal.
            const std::size_t above = row[j];
            // The three ways to arrive: delete a character of `from`, insert one of `to`, or pair
            // the two, which is free when they are equal.
            row[j] = std::min(
                {row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0U : 1U)});
            diagonal = above;
        }
    }
    return row[to.size()];
}

// A typo, a shortened name or a value glued on with '=' is answered with the option meant.
std::string UnknownOption(const std::string& argument) {
    // Cuts at '=' for the comparison only. "--frames=60" is looked up as "--frames", while the
    // message still quotes the whole argument. Without '=' the whole name is kept.
    const std::string_view name = std::string_view(argument).substr(0, argument.find('='));
    const Option* nearest = nullptr;
    std::size_t nearestDistance = 0;
    for (const Option& option : Options) {
        // A shortened name counts as a perfect match. By edit distance alone "--screen" would be 4
        // away from "--screenshot" and get no suggestion.
        const std::size_t distance =
            option.name.starts_with(name) ? 0 : EditDistance(name, option.name);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &option;
            nearestDistance = distance;
        }
    }
    constexpr std::size_t MostLikelyTypo = 3;
    std::string error = "unknown option " + argument;
    // "--hedless" is 1 away from "--headless" and gets a suggestion; a name more than 3 edits from
    // all the options gets only the plain error.
    if (nearestDistance <= MostLikelyTypo) {
        error += ", did you mean " + std::string(nearest->name) + "?";
    }
    return error;
}

// Options start with "--"; a lone "--" and everything else go on to the game.
bool LooksLikeOption(const std::string& argument) {
    // Game switches such as -bStageVerify have a single dash, so they pass through without being
    // taken for typing errors.
    return argument.size() > 2 && argument.starts_with("--");
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    // Windowed is the starting point here; only --headless turns it off.
    result.engine.headless = false;
    Parsing parsing{result};
    for (std::size_t index = 0; index < arguments.size() && result.error.empty(); ++index) {
        // The short form is swapped here, so the table needs only --help. The expression makes a
        // temporary string, which the reference keeps alive for this round of the loop.
        const std::string& argument = arguments[index] == "-h" ? "--help" : arguments[index];
        const Option* option = FindOption(argument);
        if (option == nullptr) {
            if (LooksLikeOption(argument)) {
                result.error = UnknownOption(argument);
            } else {
                result.engine.arguments.push_back(argument);
            }
        } else if (option->value.empty()) {
            result.error = option->apply(parsing, {});
        } else if (index + 1 >= arguments.size()) {
            result.error = argument + " needs a value";
        } else {
            // Takes the next argument whatever it looks like: "--data-dir --stats" names a folder
            // "--stats". The increment makes the loop skip the value. An option given twice keeps
            // the later value.
            result.error = option->apply(parsing, arguments[++index]);
        }
    }
    // Runs only after a clean parse, so an earlier and more exact message is not replaced.
    if (result.error.empty()) {
        result.error = Conflicts(result);
    }
    // A player's own window is remembered; scripted, counted and verifying runs leave the
    // memory alone, as a verifying run leaves the saves alone.
    result.engine.rememberWindow =
        !result.engine.headless && result.playScript.empty() && !result.engine.frameLimit &&
        result.engine.screenshotPath.empty() && !Verifying(result.engine.arguments);
    // A size given by hand is still remembered for later but not overridden now: "--window
    // 1280x720" alone gives remember true and restore false. With "--frames 0" both are false,
    // since having a limit counts, not its value.
    result.engine.restoreWindow = result.engine.rememberWindow && !parsing.windowChosen;
    return result;
}

// Options that each parse but cannot work together; said before anything starts.
std::string CommandLine::Conflicts(const CommandLine& parsed) {
    if (parsed.engine.screenshotPath.empty()) {
        return {};
    }
    // Tested before the frame limit, so a headless run that lacks both is told about the window
    // first.
    if (parsed.engine.headless) {
        return "--screenshot needs a window, not --headless";
    }
    if (!parsed.engine.frameLimit) {
        return "--screenshot needs --frames, whose last frame it writes";
    }
    return {};
}

// Names in table order, with their dashes; the short form -h is not among them.
std::vector<std::string> CommandLine::OptionNames() {
    std::vector<std::string> names;
    for (const Option& option : Options) {
        names.emplace_back(option.name);
    }
    return names;
}

std::string CommandLine::HelpText() {
    // One more than the longest usage, "  --fixed-step SECONDS" with 22 characters. A longer entry
    // would need a larger column to keep the help aligned.
    constexpr std::size_t HelpColumn = 23;
    std::string text = "Usage: quillmere [options] [game arguments]\n\nOptions:\n";
    for (const Option& option : Options) {
        std::string usage = "  ";
        usage += option.name;
        if (!option.value.empty()) {
            usage += ' ';
            usage += option.value;
        }
        // Pads to the column but leaves at least one space, so a usage that is too long does not
        // run into its help.
        usage.resize(std::max(HelpColumn, usage.size() + 1), ' ');
        std::string_view help = option.help;
        for (std::size_t end = help.find('\n'); end != std::string_view::npos;
             end = help.find('\n')) {
            text += usage + std::string(help.substr(0, end)) + "\n";
            // Later lines of the same help get blanks in place of the usage, which puts them under
            // the first.
            usage.assign(HelpColumn, ' ');
            help.remove_prefix(end + 1);
        }
        // Writes the last line, or the only one, which has no newline of its own in the table.
        text += usage + std::string(help) + "\n";
    }
    return text +
           "\n"
           "Every other argument reaches the game, such as -aStageVerify and -bStageVerify\n"
           "(no saves or preferences are read or written for that stage).\n";
}

}  // namespace qm
