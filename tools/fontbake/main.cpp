// fontbake: bakes the game's SDF font assets into the generated pack.
//
//   fontbake --list FontAssets.json --pack DIR --sources FILE [--threads N]
//   fontbake --sources FILE --characters-out TEXT
//
// FILE names one file per line whose characters the assets must cover (the content pack's
// JSON and the game's sources); printable ASCII and CJK punctuation are always baked. The second
// form writes those characters as UTF-8 instead, for the font subsetter.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/text/FontBaker.h"
#include "platform/text/FontCharacterSet.h"
#include "platform/text/Utf8.h"

namespace {

// Reads flags in pairs, so `--list A --pack` yields only `--list`: the loop stops before a last
// flag that has no value. A flag given twice keeps its later value.
std::map<std::string, std::string> Arguments(int argc, char** argv) {
    std::map<std::string, std::string> arguments;
    for (int i = 1; i + 1 < argc; i += 2) {
        arguments[argv[i]] = argv[i + 1];
    }
    return arguments;
}

// Fails only when the listing itself cannot be opened; blank lines in it are skipped.
bool AddSources(const std::string& listing, qm::FontCharacterSet& characters) {
    std::ifstream stream(listing);
    if (!stream) {
        qm::Log::Error("Could not read the list of sources " + listing + ".");
        return false;
    }
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) {
            characters.AddFile(line);
        }
    }
    return true;
}

// Parse errors and wrongly typed values end in the catch with the parser's message. An unreadable
// file skips the return inside the try and falls through to the second message.
std::optional<std::vector<qm::FontBakeJob>> ReadJobs(const std::string& file) {
    const std::optional<std::string> text = qm::Resources::ReadFile(file);
    try {
        if (text) {
            return qm::FontBaker::ReadJobs(nlohmann::ordered_json::parse(*text));
        }
    } catch (const nlohmann::json::exception& error) {
        qm::Log::Error("The font list " + file + " is malformed: " + error.what());
        return std::nullopt;
    }
    qm::Log::Error("Could not read the font list " + file + ".");
    return std::nullopt;
}

}  // namespace

// Every character once, as UTF-8.
bool WriteCharacters(const std::vector<char32_t>& set, const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    out << qm::Utf8::Encode(std::u32string_view(set.data(), set.size())) << '\n';
    return static_cast<bool>(out);
}

int main(int argc, char** argv) {
    std::map<std::string, std::string> arguments = Arguments(argc, argv);
    if (arguments.contains("--characters-out") && arguments.contains("--sources")) {
        qm::FontCharacterSet characters;
        characters.AddDefaults();
        if (!AddSources(arguments["--sources"], characters)) {
            return 1;
        }
        return WriteCharacters(characters.Characters(), arguments["--characters-out"]) ? 0 : 1;
    }
    if (!arguments.contains("--list") || !arguments.contains("--pack") ||
        !arguments.contains("--sources")) {
        std::cerr << "usage: fontbake --list FontAssets.json --pack DIR --sources FILE "
                     "[--threads N]\n";
        return 2;
    }
    qm::FontCharacterSet characters;
    characters.AddDefaults();
    const std::optional<std::vector<qm::FontBakeJob>> jobs = ReadJobs(arguments["--list"]);
    if (!jobs || !AddSources(arguments["--sources"], characters)) {
        return 1;
    }
    const std::vector<char32_t> set = characters.Characters();
    bool baked = true;
    for (const qm::FontBakeJob& job : *jobs) {
        qm::FontBakeOptions options = job.options;
        options.threads = std::atoi(arguments["--threads"].c_str());
        baked = qm::FontBaker(job.font, options).Bake(set, arguments["--pack"]) && baked;
    }
    return baked ? 0 : 1;
}
