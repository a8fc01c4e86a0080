#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayScriptLine.h"

namespace qm {

// A play script: one command a line, `#` starts a comment, blank lines are skipped.
class PlayScript {
public:
    // Nothing, with the reason in `error`, when the file cannot be read or a line is malformed.
    static std::optional<PlayScript> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<PlayScript> Parse(const std::string& text, std::string& error);

    const std::vector<PlayScriptLine>& Lines() const { return lines_; }

    // Splits a line into words; double quotes group words and are removed. False on an
    // unterminated quote.
    static bool Tokenize(const std::string& line, std::vector<std::string>& words);

private:
    std::vector<PlayScriptLine> lines_;
};

}  // namespace qm
