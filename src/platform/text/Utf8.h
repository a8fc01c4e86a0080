#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// UTF-8 as the text API takes it; broken sequences become U+FFFD instead of failing.
class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    static void Decode(std::string_view text, std::vector<char32_t>& codes);
    static std::string Encode(std::u32string_view codes);
    // Counts as narration offsets do.
    static int Utf16Length(char32_t code) { return code >= 0x10000 ? 2 : 1; }

private:
    static char32_t Next(std::string_view text, std::size_t& position);
};

}  // namespace qm
