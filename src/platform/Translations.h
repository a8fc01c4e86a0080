#pragma once

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PoCatalog.h"

namespace qm {

class Preferences;

// The player's language and its texts. The game is written in Chinese; every other language
// is a gettext PO file "<code>.po" of the locales folder (assets/Locales), read when the
// language is chosen. A text without a usable translation shows in Chinese, with one warning
// for it (a broken entry is warned about once, when the file is read).
class Translations {
public:
    static constexpr const char* Chinese = "zh";
    static constexpr const char* English = "en";
    // Which language the player chose in the settings, as its place in Languages(); without it
    // the language follows the system.
    static constexpr const char* PreferenceKey = "Quillmere.Language";

    // The languages the game offers, in the order the preference counts them.
    static const std::vector<std::string>& Languages();
    static bool Offers(std::string_view language);
    // The language a system's list asks for (most wanted first, lowercase codes): the first the
    // game offers; Chinese for the C locale or no list at all; English for any other language,
    // since a reader of that language more likely reads English than Chinese.
    static std::string FromSystem(const std::vector<std::string>& systemLanguages);

    // The language asked for (the command line's), else the one stored, else the system's.
    void Choose(const std::string& asked, const Preferences& preferences,
                const std::vector<std::string>& systemLanguages,
                const std::filesystem::path& localesFolder);
    // Switches to a language the game offers (the settings) and reads its texts.
    void Use(const std::string& language, const std::filesystem::path& localesFolder);

    const std::string& Language() const { return language_; }
    bool InChinese() const { return language_ == Chinese; }

    // The text in the player's language; `context` tells apart two uses of one Chinese text.
    // A text without Chinese in it (a number, a name, one translated already) stays as it is.
    std::string Translate(std::string_view chinese);
    std::string Translate(std::string_view context, std::string_view chinese);
    // Whether it holds a Chinese character or Chinese punctuation.
    static bool HasChinese(std::string_view text);
    // The text with each "{name}" replaced by its value.
    static std::string Fill(std::string text,
                            std::initializer_list<std::pair<std::string_view, std::string>> values);

private:
    void Read(const std::filesystem::path& localesFolder);

    std::string language_ = Chinese;
    PoCatalog catalog_;
    bool catalogRead_ = false;
    std::set<std::string> warned_;
};

}  // namespace qm
