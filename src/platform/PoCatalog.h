#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// One language's texts as translators write them, a gettext PO file: each entry's msgid is the
// game's own (Chinese) text, its msgstr the translation, and a msgctxt tells apart two uses of
// the same Chinese text that read differently in the other language. An entry marked fuzzy or
// left empty is not translated yet. An entry that cannot be read (a bad string or escape, text
// that is not UTF-8, placeholders such as "{number}" that the translation does not keep, a
// plural form, which the game does not use) is a problem with its line; its text is known to
// be broken, so a lookup falls back without warning again. Reading never throws.
class PoCatalog {
public:
    struct Problem {
        int line = 0;
        std::string what;
    };

    static PoCatalog Parse(std::string_view text, std::vector<Problem>& problems);

    // The translation, or null when there is none (missing, fuzzy, empty or broken).
    const std::string* Find(std::string_view context, std::string_view id) const;
    // Whether the entry is there but could not be used.
    bool IsBroken(std::string_view context, std::string_view id) const;
    // The header's "Language:", empty when it names none.
    const std::string& Language() const { return language_; }
    std::size_t Size() const { return texts_.size(); }

    // The "{name}" placeholders of a text, in order.
    static std::vector<std::string> Placeholders(std::string_view text);
    static bool IsUtf8(std::string_view text);

private:
    // The context and the id joined by EOT, as gettext keys them.
    static std::string Key(std::string_view context, std::string_view id);

    struct Entry;
    class Reader;

    void Add(const Entry& entry, std::vector<Problem>& problems);
    void ReadHeader(const std::string& header, int line, std::vector<Problem>& problems);

    std::map<std::string, std::string> texts_;
    std::set<std::string> broken_;
    std::set<std::string> seen_;
    std::string language_;
};

}  // namespace qm
