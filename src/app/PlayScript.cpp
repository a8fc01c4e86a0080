/*
 * Turns the text of a play script into checked lines, or stops at the first bad one and gives its
 * number, its raw text and the problem. Each line loses its comment, is split into words and is
 * then held against a table of commands and argument counts, with stricter checks for a few
 * commands. Blank lines yield nothing but still count, so the numbers match the file. Numeric
 * arguments are not judged here but when the line runs.
 */
#include "app/PlayScript.h"

#include <map>
#include <sstream>

#include "app/PlayScriptDevices.h"
#include "platform/Resources.h"

namespace qm {
namespace {

struct Arity {
    std::size_t minimum;
    std::size_t maximum;
};

// A command added here also needs a branch in PlayScriptRunner::Execute, which treats whatever no
// branch took as "quit".
const std::map<std::string, Arity>& Commands() {
    static const std::map<std::string, Arity> commands = {
        {"click", {1, 1}},        {"click-until-gone", {1, 2}},
        {"wait-for", {1, 2}},     {"drag", {3, 5}},
        {"click-if", {1, 1}},     {"wait", {1, 1}},
        {"frames", {1, 1}},       {"key", {1, 1}},
        {"pause", {0, 0}},        {"resume", {0, 0}},
        {"expect", {1, 1}},       {"expect-not", {1, 1}},
        {"expect-text", {2, 2}},  {"screenshot", {1, 1}},
        {"quit", {0, 0}},         {"click-at", {2, 2}},
        {"pad", {1, 1}},          {"stick", {2, 3}},
        {"focus", {1, 1}},        {"pad-drag", {3, 5}},
        {"pad-click", {1, 1}},    {"pad-click-until-gone", {1, 2}},
        {"pad-click-if", {1, 1}},
    };
    return commands;
}

// Toggles on quotes just as Tokenize does, so `click "a#1" # go` keeps the first # and is cut at
// the second. After an unclosed quote nothing is cut, and Tokenize then refuses the line.
std::string StripComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t index = 0; index < line.size(); ++index) {
        if (line[index] == '"') {
            quoted = !quoted;
        } else if (line[index] == '#' && !quoted) {
            return line.substr(0, index);
        }
    }
    return line;
}

std::string CheckShape(const PlayScriptLine& line) {
    const auto found = Commands().find(line.command);
    if (found == Commands().end()) {
        return "unknown command '" + line.command + "'";
    }
    const std::size_t count = line.arguments.size();
    if (count < found->second.minimum || count > found->second.maximum) {
        return "wrong number of arguments for '" + line.command + "'";
    }
    const bool dragging = line.command == "drag" || line.command == "pad-drag";
    // Four arguments fit the table's range of three to five, so `drag P 0.5 0.5 in` is caught only
    // here.
    if (dragging && count != 3 && !(count == 5 && line.arguments[3] == "in")) {
        return line.command + " takes PATH X Y [in OTHER]";
    }
    // The runner dereferences KeyNamed's result without testing it, so an unknown name has to stop
    // here. The same holds for the pad and stick names below.
    if (line.command == "key" && !PlayScriptDevices::KeyNamed(line.arguments[0])) {
        return "keys are escape, enter, tab, space, up, down, left and right";
    }
    if (line.command == "pad" && !PlayScriptDevices::ButtonNamed(line.arguments[0])) {
        return "pad buttons are a, b, x, y, start, up, down, left and right";
    }
    // With two arguments both are numbers and there is no stick name to check.
    if (line.command == "stick" && count == 3 &&
        !PlayScriptDevices::StickNamed(line.arguments[0])) {
        return "stick takes [left|right] X Y";
    }
    return {};
}

}  // namespace

bool PlayScript::Tokenize(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char character : line) {
        if (character == '"') {
            quoted = !quoted;
            // A quote begins a word even when nothing follows, so `""` gives an empty argument
            // instead of none. Quotes may also sit inside a word: `a"b c"d` becomes the single
            // word `ab cd`.
            inWord = true;
        } else if (!quoted && (character == ' ' || character == '\t' || character == '\r')) {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            word += character;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return !quoted;
}

std::optional<PlayScript> PlayScript::Parse(const std::string& text, std::string& error) {
    PlayScript script;
    std::istringstream stream(text);
    std::string raw;
    int number = 0;
    std::vector<std::string> words;
    while (std::getline(stream, raw)) {
        ++number;
        if (!Tokenize(StripComment(raw), words)) {
            error = "line " + std::to_string(number) + ": " + raw + ": unterminated quote";
            return std::nullopt;
        }
        if (words.empty()) {
            continue;
        }
        PlayScriptLine line{number, raw, words.front(), {words.begin() + 1, words.end()}};
        if (const std::string problem = CheckShape(line); !problem.empty()) {
            error = "line " + std::to_string(number) + ": " + raw + ": " + problem;
            return std::nullopt;
        }
        script.lines_.push_back(std::move(line));
    }
    return script;
}

std::optional<PlayScript> PlayScript::Load(const std::filesystem::path& file, std::string& error) {
    std::string failure;
    const std::optional<std::string> text = Resources::ReadFile(file, failure);
    if (!text) {
        error = "cannot read play script " + file.string() + ": " + failure;
        return std::nullopt;
    }
    return Parse(*text, error);
}

}  // namespace qm
