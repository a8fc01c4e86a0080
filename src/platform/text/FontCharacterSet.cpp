/*
 * Gathers code points into one ordered set, so repeated characters collapse and the exported list
 * comes out ascending. Texts are decoded from UTF-8 on the way in. Whole files pass through a
 * filter that keeps non-ASCII characters alone, since printable ASCII comes as a block from the
 * defaults.
 */
#include "platform/text/FontCharacterSet.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/text/Utf8.h"

namespace qm {
namespace {

constexpr std::string_view CjkPunctuation =
    "，。！？、；：「」『』（）《》〈〉【】〔〕［］｛｝—…“”‘’·～－％＋＝／＃＆＊＠：｜　";

}  // namespace

void FontCharacterSet::AddDefaults() {
    // Stops before 0x7F (delete), so 0x20 to 0x7E go in: 95 characters.
    for (char32_t code = 0x20; code < 0x7F; ++code) {
        characters_.insert(code);
    }
    AddText(CjkPunctuation);
}

void FontCharacterSet::AddText(std::string_view utf8) {
    std::vector<char32_t> codes;
    Utf8::Decode(utf8, codes);
    characters_.insert(codes.begin(), codes.end());
}

void FontCharacterSet::AddNonAscii(std::string_view utf8) {
    std::vector<char32_t> codes;
    Utf8::Decode(utf8, codes);
    for (const char32_t code : codes) {
        // Replacement never enters the set from a file, even where its text spells it out.
        if (code >= 0x80 && code != Utf8::Replacement) {
            characters_.insert(code);
        }
    }
}

void FontCharacterSet::AddJson(const nlohmann::json& json) {
    // Numbers, booleans and null match no branch and add nothing.
    if (json.is_string()) {
        AddNonAscii(json.get_ref<const std::string&>());
        return;
    }
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            AddNonAscii(key);
            AddJson(value);
        }
    } else if (json.is_array()) {
        for (const nlohmann::json& value : json) {
            AddJson(value);
        }
    }
}

bool FontCharacterSet::AddFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = Resources::ReadFile(file);
    if (!text) {
        Log::Warning("Could not read " + file.string() + " for its characters.");
        return false;
    }
    // JSON may spell characters as \u escapes, so its strings are read parsed.
    const nlohmann::json json = file.extension() == ".json"
                                    ? nlohmann::json::parse(*text, nullptr, false)
                                    : nlohmann::json(nlohmann::json::value_t::discarded);
    // Files without the .json extension and JSON that fails to parse (parse is told not to throw)
    // both arrive here discarded and are scanned as raw text.
    if (json.is_discarded()) {
        AddNonAscii(*text);
    } else {
        AddJson(json);
    }
    return true;
}

}  // namespace qm
