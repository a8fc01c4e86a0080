/*
 * Turns the text of a PO translation file into a lookup from context and msgid to translated text,
 * and lists what is wrong along the way. Parse runs a Reader over the lines; it gathers one Entry
 * at a time and hands each to Add when it ends. Add checks the entry as a whole, then stores its
 * text, marks its key as broken, or leaves it out as untranslated. A bad entry does not stop the
 * reading, so one pass reports problems from the whole file. Find and IsBroken build their keys
 * just as Add does.
 */
#include "platform/PoCatalog.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace qm {
namespace {

// Keeps context and msgid apart in a key: without it, "ab" with "c" and "a" with "bc" would
// collide.
constexpr char ContextSeparator = '\x04';

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A PO string, "..." with C's escapes; what is wrong with it otherwise.
std::optional<std::string> Unquote(std::string_view quoted, std::string& problem) {
    // The caller passes what follows the keyword, leading blanks included. The size test below
    // matters for a single quote character, which would otherwise count as both its own opening
    // and closing quote.
    quoted = Trim(quoted);
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
        problem = "a string must stand in double quotes";
        return std::nullopt;
    }
    quoted = quoted.substr(1, quoted.size() - 2);
    std::string text;
    for (std::size_t index = 0; index < quoted.size(); ++index) {
        const char c = quoted[index];
        if (c == '"') {
            problem = "a double quote inside a string needs a backslash";
            return std::nullopt;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++index == quoted.size()) {
            problem = "a string ends in a lone backslash";
            return std::nullopt;
        }
        switch (quoted[index]) {
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case '"':
            case '\\':
                text += quoted[index];
                break;
            default:
                problem = std::string("unknown escape \\") + quoted[index];
                return std::nullopt;
        }
    }
    return text;
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 0x7F can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

// What one entry said, as far as it could be read.
struct PoCatalog::Entry {
    int line = 0;
    bool fuzzy = false;
    bool plural = false;
    bool hasContext = false;
    bool hasId = false;
    bool hasText = false;
    std::string context;
    std::string id;
    std::string text;
    // Lines count from 1, so 0 means that no problem has been recorded.
    int problemLine = 0;
    std::string problem;  // the first thing wrong with it

    // A problem or a plural mark alone does not start an entry, so Finish tests for a problem
    // separately.
    bool Started() const { return hasContext || hasId || hasText; }
    // Keeps the first problem and ignores later ones, which are often its consequences. Callers
    // can therefore report without checking what came before.
    void Fail(int at, std::string what) {
        if (problem.empty()) {
            problemLine = at;
            problem = std::move(what);
        }
    }
};

// Walks the file a line at a time; an entry ends at a blank line, a comment after its msgstr,
// the next entry's first keyword, or the end of the file.
class PoCatalog::Reader {
public:
    Reader(PoCatalog& catalog, std::vector<Problem>& problems)
        : catalog_(catalog), problems_(problems) {}

    void Read(std::string_view text) {
        int number = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            // When no newline is left, end is npos and substr takes the whole rest. Trimming also
            // removes the '\r' of a CRLF file.
            ReadLine(++number, Trim(text.substr(0, end)));
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
        // The last entry may have no blank line after it, so it is handed over here.
        Finish();
    }

private:
    // Names the string being read, so that a line holding only a quoted string knows where to
    // append. None means that such a line belongs to nothing.
    enum class Field { None, Context, Id, Plural, Text, PluralText };

    void ReadLine(int number, std::string_view line) {
        if (line.empty()) {
            Finish();
            return;
        }
        if (line.front() == '#') {
            // Only a comment after a msgstr ends the entry; one between msgctxt and msgid leaves
            // it open. Ending it comes first, so a fuzzy flag read next applies to the following
            // entry.
            if (entry_.hasText) {
                Finish();
            }
            // "#, fuzzy, c-format": the entry below needs a translator's look again.
            if (StartsWith(line, "#,") && line.find("fuzzy") != std::string_view::npos) {
                fuzzy_ = true;
            }
            return;
        }
        if (line.front() == '"') {
            Continue(number, line);
            return;
        }
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space);
        if (keyword == "msgctxt" || keyword == "msgid") {
            // A msgid after its own msgctxt must stay in the same entry, so it ends the current
            // one only if that already has a msgid or a text. With two msgid lines in a row, the
            // first entry is finished and reported as lacking a msgstr.
            if (entry_.hasText || (keyword == "msgctxt" && entry_.Started()) ||
                (keyword == "msgid" && entry_.hasId)) {
                Finish();
            }
            Begin(number);
            Start(number, keyword == "msgctxt" ? Field::Context : Field::Id, rest);
        } else if (keyword == "msgid_plural") {
            entry_.plural = true;
            Start(number, Field::Plural, rest);
        } else if (keyword == "msgstr") {
            Start(number, Field::Text, rest);
        } else if (StartsWith(keyword, "msgstr[")) {
            entry_.plural = true;
            Start(number, Field::PluralText, rest);
        } else {
            Begin(number);
            // Recording a problem is enough for Finish to pass the entry on, even if no keyword
            // was read. The quoted line is cut at 40 bytes to keep the message short.
            entry_.Fail(number, "unknown line \"" + std::string(line.substr(0, 40)) + "\"");
            field_ = Field::None;
        }
    }

    // Has an effect only until the entry has a keyword, so for msgctxt followed by msgid the entry
    // keeps the line of the msgctxt. Call it before Start sets the flags, or the line number and
    // the fuzzy flag are not taken over.
    void Begin(int number) {
        if (!entry_.Started()) {
            entry_.line = number;
            entry_.fuzzy = fuzzy_;
            fuzzy_ = false;
        }
    }

    void Start(int number, Field field, std::string_view rest) {
        field_ = field;
        if (field == Field::Text && !entry_.hasId) {
            Begin(number);
            entry_.Fail(number, "a msgstr without a msgid before it");
        } else if (field == Field::Text && entry_.hasText) {
            // The second text is still appended below, but the recorded problem keeps Add from
            // storing the entry. Plural forms are exempt, since msgstr[0] and msgstr[1] normally
            // follow each other.
            entry_.Fail(number, "a second msgstr");
        }
        switch (field) {
            case Field::Context:
                entry_.hasContext = true;
                break;
            case Field::Id:
                entry_.hasId = true;
                break;
            case Field::Text:
            case Field::PluralText:
                entry_.hasText = true;
                break;
            default:
                break;
        }
        Append(number, Target(field), rest);
    }

    // Long strings span several lines: msgid "" followed by "Hello " and "world" gives "Hello
    // world", since each piece is unquoted and added to the current field.
    void Continue(int number, std::string_view line) {
        if (field_ == Field::None) {
            Begin(number);
            entry_.Fail(number, "a string outside an entry");
            return;
        }
        Append(number, Target(field_), line);
    }

    void Append(int number, std::string* target, std::string_view quoted) {
        std::string problem;
        const std::optional<std::string> text = Unquote(quoted, problem);
        // The quoting is checked even when there is no target, so a malformed plural form is
        // reported too.
        if (!text) {
            entry_.Fail(number, problem);
        } else if (target != nullptr) {
            *target += *text;
        }
    }

    // Plural forms are read only to find where they end.
    std::string* Target(Field field) {
        switch (field) {
            case Field::Context:
                return &entry_.context;
            case Field::Id:
                return &entry_.id;
            case Field::Text:
                return &entry_.text;
            default:
                return nullptr;
        }
    }

    // Hands over the current entry, if there is one, and resets for the next. Repeated calls, as
    // from several blank lines, do nothing more, and a pending fuzzy flag is kept.
    void Finish() {
        if (entry_.Started() || !entry_.problem.empty()) {
            if (entry_.hasId && !entry_.hasText) {
                entry_.Fail(entry_.line, "a msgid without a msgstr");
            }
            catalog_.Add(entry_, problems_);
        }
        entry_ = Entry();
        field_ = Field::None;
    }

    PoCatalog& catalog_;
    std::vector<Problem>& problems_;
    Entry entry_;
    Field field_ = Field::None;
    // The flag stands in a comment above its entry, so it waits here until Begin moves it into
    // that entry.
    bool fuzzy_ = false;
};

PoCatalog PoCatalog::Parse(std::string_view text, std::vector<Problem>& problems) {
    PoCatalog catalog;
    Reader(catalog, problems).Read(text);
    return catalog;
}

// A missing context and an empty one give the same key.
std::string PoCatalog::Key(std::string_view context, std::string_view id) {
    std::string key(context);
    key += ContextSeparator;
    key += id;
    return key;
}

void PoCatalog::Add(const Entry& entry, std::vector<Problem>& problems) {
    const auto fail = [&](int line, const std::string& what) {
        problems.push_back(
            {line,
             what + (entry.hasId ? " (msgid \"" + entry.id.substr(0, 60) + "\")" : std::string())});
    };
    if (!entry.hasId) {
        // Without a msgid there is no key to mark as broken, so the entry is only reported, at the
        // line of its own problem if it has one.
        fail(entry.problemLine != 0 ? entry.problemLine : entry.line,
             entry.problem.empty() ? "an entry without a msgid" : entry.problem);
        return;
    }
    const std::string key = Key(entry.context, entry.id);
    // The key is claimed before the other checks, so a later duplicate never replaces the first
    // entry, even when that one is broken, fuzzy or empty.
    if (!seen_.insert(key).second) {
        fail(entry.line, "an entry that repeats an earlier one; the first is used");
        return;
    }
    std::string problem = entry.problem;
    int line = entry.problemLine;
    // A problem found while reading takes precedence; those found here point to the line where the
    // entry began.
    const auto problemAt = [&](std::string what) {
        if (problem.empty()) {
            problem = std::move(what);
            line = entry.line;
        }
    };
    if (entry.plural) {
        problemAt("plural forms, which the game does not use");
    }
    if (!IsUtf8(entry.context) || !IsUtf8(entry.id) || !IsUtf8(entry.text)) {
        problemAt("text that is not UTF-8");
    }
    // Untranslated and fuzzy texts are not going to be used, so their placeholders are not
    // compared. Sorting allows another word order: "{a} of {b}" may become "{b}: {a}", but
    // dropping or repeating a name is a mismatch.
    if (problem.empty() && !entry.text.empty() && !entry.fuzzy) {
        std::vector<std::string> wanted = Placeholders(entry.id);
        std::vector<std::string> kept = Placeholders(entry.text);
        std::sort(wanted.begin(), wanted.end());
        std::sort(kept.begin(), kept.end());
        if (wanted != kept) {
            problemAt("a translation that does not keep the placeholders of its msgid");
        }
    }
    if (!problem.empty()) {
        broken_.insert(key);
        fail(line, problem);
        return;
    }
    // The entry with neither context nor msgid is the PO header, and its text must not become a
    // translation of the empty string. It is read even when marked fuzzy.
    if (entry.context.empty() && entry.id.empty()) {
        ReadHeader(entry.text, entry.line, problems);
        return;
    }
    // An empty or fuzzy entry ends up neither stored nor broken: Find gives nullptr and IsBroken
    // false.
    if (!entry.text.empty() && !entry.fuzzy) {
        texts_.emplace(key, entry.text);
    }
}

// "Name: value" lines; the language, and the charset, which must be UTF-8.
void PoCatalog::ReadHeader(const std::string& header, int line, std::vector<Problem>& problems) {
    std::string_view rest(header);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t colon = field.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string name = Lowercase(Trim(field.substr(0, colon)));
        const std::string_view value = Trim(field.substr(colon + 1));
        if (name == "language") {
            language_ = std::string(value);
        } else if (name == "content-type") {
            const std::string lower = Lowercase(value);
            const std::size_t charset = lower.find("charset=");
            // Compared in lowercase, so "UTF-8" passes. The 8 is the length of "charset="; a
            // header without a charset is accepted.
            if (charset != std::string::npos && Trim(lower.substr(charset + 8)) != "utf-8") {
                problems.push_back({line, "a header that names " + std::string(value) +
                                              "; the game reads UTF-8 only"});
            }
        }
    }
}

// The pointer leads into the catalog's own map, so it must not outlive the catalog.
const std::string* PoCatalog::Find(std::string_view context, std::string_view id) const {
    const auto found = texts_.find(Key(context, id));
    return found != texts_.end() ? &found->second : nullptr;
}

bool PoCatalog::IsBroken(std::string_view context, std::string_view id) const {
    return broken_.contains(Key(context, id));
}

// Lists the names in order of appearance, repeats included. Braces around nothing, or around
// anything but ASCII-style words such as "{a b}", are taken as plain text.
std::vector<std::string> PoCatalog::Placeholders(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const bool word = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
        });
        if (word) {
            names.emplace_back(name);
        }
    }
    return names;
}

// Strict: no overlong forms, no surrogates, nothing past U+10FFFF.
bool PoCatalog::IsUtf8(std::string_view text) {
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++index;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Tested before the loop below reads the following bytes, so a sequence cut off at the end
        // of the text is never read past it.
        if (index + static_cast<std::size_t>(length) > text.size()) {
            return false;
        }
        for (int next = 1; next < length; ++next) {
            const auto byte =
                static_cast<unsigned char>(text[index + static_cast<std::size_t>(next)]);
            if ((byte & 0xC0) != 0x80) {
                return false;
            }
            // Each following byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then
            // 0x20AC.
            code = (code << 6) | (byte & 0x3F);
        }
        // The smallest code that needs each length, indexed by length; the first two places are
        // fillers. C0 80 decodes to 0, below 0x80, and is refused. A lead byte of F5 passes the
        // tests above but gives at least 0x140000, past the upper limit.
        constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        index += static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace qm
