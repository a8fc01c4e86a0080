#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string_view>
#include <vector>

namespace qm {

// The characters a font asset is baked for: printable ASCII, CJK punctuation and every
// non-ASCII character the content pack and the game's own texts use.
class FontCharacterSet {
public:
    void AddDefaults();
    void AddText(std::string_view utf8);
    // The strings (keys too) of a JSON file, or the raw text of any other file, so string
    // literals in sources count. False, with a warning, when the file cannot be read.
    bool AddFile(const std::filesystem::path& file);
    std::vector<char32_t> Characters() const { return {characters_.begin(), characters_.end()}; }

private:
    void AddJson(const nlohmann::json& json);
    void AddNonAscii(std::string_view utf8);

    std::set<char32_t> characters_;
};

}  // namespace qm
