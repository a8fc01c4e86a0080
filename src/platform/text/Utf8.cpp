/*
 * Converts between UTF-8 bytes and code points. Decoding takes one code point after another at a
 * moving position, which advances by at least one byte each time, so malformed input cannot stall
 * the loop.
 */
#include "platform/text/Utf8.h"

#include <array>

namespace qm {

void Utf8::Decode(std::string_view text, std::vector<char32_t>& codes) {
    codes.clear();
    std::size_t position = 0;
    while (position < text.size()) {
        codes.push_back(Next(text, position));
    }
}

char32_t Utf8::Next(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) {
        return lead;
    }
    // Stray continuation bytes, 0x80 to 0xBF, also get 0 here and are replaced one by one.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || lead > 0xF4) {
        return Replacement;
    }
    char32_t code = lead & (0x3FU >> static_cast<unsigned>(extra));
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed and starts the next code point: E2 82
        // 41 gives U+FFFD and then 'A'.
        if (position >= text.size() ||
            (static_cast<unsigned char>(text[position]) & 0xC0U) != 0x80U) {
            return Replacement;
        }
        code = (code << 6U) | (static_cast<unsigned char>(text[position++]) & 0x3FU);
    }
    // The smallest value that needs each length, indexed by extra. It rejects overlong forms such
    // as C0 80, which would otherwise decode to 0.
    constexpr std::array<char32_t, 4> Smallest{0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < Smallest[static_cast<std::size_t>(extra)] || code > 0x10FFFF || surrogate) {
        return Replacement;
    }
    return code;
}

std::string Utf8::Encode(std::u32string_view codes) {
    std::string text;
    const auto put = [&text](char32_t value) { text.push_back(static_cast<char>(value)); };
    for (const char32_t code : codes) {
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | (code >> 6U));
            put(0x80 | (code & 0x3FU));
        } else if (code < 0x10000) {
            // For example, 0x20AC becomes E2 82 AC.
            put(0xE0 | (code >> 12U));
            put(0x80 | ((code >> 6U) & 0x3FU));
            put(0x80 | (code & 0x3FU));
        } else {
            put(0xF0 | (code >> 18U));
            put(0x80 | ((code >> 12U) & 0x3FU));
            put(0x80 | ((code >> 6U) & 0x3FU));
            put(0x80 | (code & 0x3FU));
        }
    }
    return text;
}

}  // namespace qm
