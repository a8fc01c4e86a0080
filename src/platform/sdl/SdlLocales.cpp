/*
 * Collects language codes from the environment and then from SDL into one list, in order of
 * preference. Every source adds to the list instead of replacing earlier ones, and duplicates
 * stay, so a caller should take the first language it supports.
 */
#include "platform/sdl/SdlLocales.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace qm {
namespace {

// "zh_CN.UTF-8" and "zh-Hans" are "zh"; "C.UTF-8" is "c".
std::string LanguageOf(std::string_view locale) {
    // Without a separator this is npos, and substr then takes the whole text.
    const std::size_t end = locale.find_first_of("_-.@");
    std::string language(locale.substr(0, end));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language;
}

void AddList(std::string_view list, std::vector<std::string>& languages) {
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        // "en_GB::de" gives "en" and "de"; the empty entry between the colons is skipped.
        if (std::string language = LanguageOf(list.substr(0, colon)); !language.empty()) {
            languages.push_back(std::move(language));
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
}

void AddVariable(const char* name, std::vector<std::string>& languages) {
    if (const char* value = std::getenv(name); value != nullptr) {
        AddList(value, languages);
    }
}

}  // namespace

std::vector<std::string> SdlLocales::Preferred() {
    std::vector<std::string> languages;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"}) {
        AddVariable(variable, languages);
    }
    if (SDL_Locale* locales = SDL_GetPreferredLocales(); locales != nullptr) {
        // SDL ends the array with an entry whose language is null, and the whole array is freed
        // with one call.
        for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale) {
            languages.push_back(LanguageOf(locale->language));
        }
        SDL_free(locales);
    }
    return languages;
}

}  // namespace qm
