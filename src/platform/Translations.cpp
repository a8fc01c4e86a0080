/*
 * Settles which language the player reads and turns the game's Chinese texts into it. Choose picks
 * one language and hands it to Use, which resets the catalog and has Read load the PO file unless
 * the language is Chinese. Translate looks texts up in that catalog and falls back to the Chinese
 * it was given, noting in warned_ what it has reported. Fill works apart from the catalog, on
 * whatever text its caller has at hand.
 */
#include "platform/Translations.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"

namespace qm {

const std::vector<std::string>& Translations::Languages() {
    static const std::vector<std::string> languages{Chinese, English};
    return languages;
}

bool Translations::Offers(std::string_view language) {
    const auto& languages = Languages();
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

std::string Translations::FromSystem(const std::vector<std::string>& systemLanguages) {
    bool other = false;
    for (const std::string& language : systemLanguages) {
        if (Offers(language)) {
            return language;
        }
        // The C locale counts only when no unoffered language stood before it: "c" alone gives
        // Chinese, while "fr" followed by "c" ends as English.
        if ((language == "c" || language == "posix") && !other) {
            return Chinese;
        }
        other = true;
    }
    return other ? English : Chinese;
}

void Translations::Choose(const std::string& asked, const Preferences& preferences,
                          const std::vector<std::string>& systemLanguages,
                          const std::filesystem::path& localesFolder) {
    std::string language = FromSystem(systemLanguages);
    if (preferences.HasKey(PreferenceKey)) {
        const float stored = preferences.GetFloat(PreferenceKey, 0.0f);
        const auto index = static_cast<long>(std::lround(stored));
        // The sign is tested on the stored value because -0.3 rounds to 0 and would pass as an
        // index; a NaN fails here as well. 1.4 rounds to 1, English, but 1.5 to 2, past the end of
        // the list.
        if (stored >= 0.0f && index < static_cast<long>(Languages().size())) {
            language = Languages()[static_cast<std::size_t>(index)];
        } else {
            Log::Warning(std::string("Unknown language in the preferences (") + PreferenceKey +
                         "); the system's is used.");
        }
    }
    if (Offers(asked)) {
        language = asked;
    }
    Use(language, localesFolder);
}

void Translations::Use(const std::string& language, const std::filesystem::path& localesFolder) {
    // Returning before the first assignment keeps the former language and its catalog in force.
    if (!Offers(language)) {
        Log::Warning("The game has no texts in the language " + language + ".");
        return;
    }
    language_ = language;
    // The old catalog goes before the new file is read, so a failed read leaves an empty one and
    // not the previous language's texts.
    catalog_ = PoCatalog();
    catalogRead_ = false;
    warned_.clear();
    if (!InChinese()) {
        Read(localesFolder);
    }
}

void Translations::Read(const std::filesystem::path& localesFolder) {
    const std::filesystem::path file = localesFolder / (language_ + ".po");
    std::string failure;
    const std::optional<std::string> text = Resources::ReadFile(file, failure);
    if (!text) {
        Log::Warning("Could not read the " + language_ + " texts: " + failure +
                     "; the game shows its Chinese.");
        return;
    }
    std::vector<PoCatalog::Problem> problems;
    catalog_ = PoCatalog::Parse(*text, problems);
    catalogRead_ = true;
    for (const PoCatalog::Problem& problem : problems) {
        Log::Warning(file.string() + ":" + std::to_string(problem.line) + ": " + problem.what +
                     "; that text shows in Chinese.");
    }
}

std::string Translations::Translate(std::string_view chinese) {
    return Translate({}, chinese);
}

std::string Translations::Translate(std::string_view context, std::string_view chinese) {
    if (InChinese() || !HasChinese(chinese)) {
        return std::string(chinese);
    }
    if (const std::string* text = catalog_.Find(context, chinese)) {
        return *text;
    }
    // With no file read, Read has already warned once for all the texts, so single ones are not
    // reported.
    const bool warn = catalogRead_ && !catalog_.IsBroken(context, chinese);
    // insert reports true for a new key only, and Use clears the set, so a text is warned about
    // once per switch of language. The separator keeps context "ab" with text "c" apart from "a"
    // with "bc".
    if (warn && warned_.insert(std::string(context) + '\x04' + std::string(chinese)).second) {
        Log::Warning("No " + language_ + " text for \"" + std::string(chinese) + "\"" +
                     (context.empty() ? "" : " (" + std::string(context) + ")") +
                     "; it shows in Chinese.");
    }
    return std::string(chinese);
}

bool Translations::HasChinese(std::string_view text) {
    for (std::size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        // The lead byte gives the length of the UTF-8 sequence, and the mask strips its length
        // bits. For 中, bytes E4 B8 AD, the length is 3 and the mask 0x0F: code goes from 4 to
        // 0x138 to 0x4E2D, inside the first range below.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t next = 1; next < length && index + next < text.size(); ++next) {
            code = (code << 6) | (static_cast<unsigned char>(text[index + next]) & 0x3F);
        }
        // CJK radicals to ideographs (with their punctuation), compatibility ideographs,
        // full-width forms, and the supplementary ideographs.
        if ((code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
            (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x20000 && code <= 0x3FFFF)) {
            return true;
        }
        index += length;
    }
    return false;
}

std::string Translations::Fill(
    std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    for (const auto& [name, value] : values) {
        std::string placeholder(1, '{');
        placeholder.append(name).push_back('}');
        // The search resumes behind the inserted value, so a value holding its own placeholder
        // cannot loop for ever. Later names are still looked for in earlier values: with a = "{b}"
        // and then b = "x", "{a}" ends as "x".
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

}  // namespace qm
