/*
 * Feeds gettext PO text to PoCatalog::Parse and checks both results: the catalog of usable
 * translations, looked up by context and msgid, and the list of problems with their lines. One
 * well-formed sample covers the accepted syntax, and a table of broken entries checks that a fault
 * stays within its own entry. The last tests cover the header's charset and the UTF-8 check by
 * itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PoCatalog.h"

namespace qm {
namespace {

// In a raw string the backslashes stay as typed, so the parser sees \n, \t and \" as two
// characters each and has to undo the escapes itself.
const char* const Sample = R"(# English texts of the game.
msgid ""
msgstr ""
"Project-Id-Version: quillmere\n"
"Language: en\n"
"Content-Type: text/plain; charset=UTF-8\n"

#: src/stage_a/AStageUIMenus.cpp:120
msgid "设置"
msgstr "Settings"

# The same Chinese, two readings.
msgctxt "settings title"
msgid "返回"
msgstr "Back"
msgctxt "notice"
msgid "返回"
msgstr "OK"

msgid ""
"夜深了，台灯还亮着。\n"
"这是她写作的房间。"
msgstr ""
"It was late, and the desk lamp still burned.\n"
"This was the room where she wrote, \"all\" of it\tleft \\ as it was."

#, fuzzy
msgid "音乐"
msgstr "Musik"

msgid "音效"
msgstr ""

msgid "{date}  ·  存档{number}"
msgstr "Memory {number}  ·  {date}"
)";

TEST(PoCatalogTest, ReadsEntriesContextsContinuedStringsAndEscapes) {
    std::vector<PoCatalog::Problem> problems;
    const PoCatalog catalog = PoCatalog::Parse(Sample, problems);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().line << " " << problems.front().what;
    EXPECT_EQ(catalog.Language(), "en");

    ASSERT_NE(catalog.Find("", "设置"), nullptr);
    EXPECT_EQ(*catalog.Find("", "设置"), "Settings");
    EXPECT_EQ(*catalog.Find("settings title", "返回"), "Back");
    EXPECT_EQ(*catalog.Find("notice", "返回"), "OK");
    EXPECT_EQ(catalog.Find("", "返回"), nullptr) << "a context is part of the entry";

    // The quoted pieces of the msgid are joined with nothing added; the line break comes from the
    // \n that ends the first piece.
    const std::string* narration = catalog.Find("", "夜深了，台灯还亮着。\n这是她写作的房间。");
    ASSERT_NE(narration, nullptr);
    EXPECT_EQ(*narration,
              "It was late, and the desk lamp still burned.\n"
              "This was the room where she wrote, \"all\" of it\tleft \\ as it was.");

    EXPECT_EQ(catalog.Find("", "音乐"), nullptr) << "fuzzy is not translated yet";
    EXPECT_EQ(catalog.Find("", "音效"), nullptr) << "nor is an empty msgstr";
    EXPECT_FALSE(catalog.IsBroken("", "音乐"));
    EXPECT_EQ(*catalog.Find("", "{date}  ·  存档{number}"), "Memory {number}  ·  {date}");
    // Settings, Back, OK, the narration and the Memory line make 5; the header, the fuzzy entry
    // and the untranslated one are not counted.
    EXPECT_EQ(catalog.Size(), 5U);
}

struct BrokenCase {
    const char* entry;
    int line;  // of the problem, counted in the whole file
    const char* problem;
    const char* id;  // the broken entry's msgid, when it has one
};

// Each broken entry sits between two good ones; the good ones still read.
TEST(PoCatalogTest, ABrokenEntryIsAProblemWithItsLineAndTheEntriesAroundItStillRead) {
    const std::vector<BrokenCase> cases = {
        {"msgid \"坏\"\nmsgstr \"no closing quote\n", 5, "double quotes", "坏"},
        {"msgid \"坏\"\nmsgstr \"a \\q escape\"\n", 5, "unknown escape \\q", "坏"},
        {"msgid \"坏\"\nmsgstr \"trailing \\\"\n", 5, "lone backslash", "坏"},
        {"msgid \"坏\"\nmsgstr \"an \"inner\" quote\"\n", 5, "double quote inside", "坏"},
        {"msgid \"坏\"\n", 4, "a msgid without a msgstr", "坏"},
        {"msgstr \"orphan\"\n", 4, "a msgstr without a msgid", nullptr},
        {"\"stray\"\n", 4, "a string outside an entry", nullptr},
        {"msgfoo \"x\"\n", 4, "unknown line", nullptr},
        {"msgid \"坏\"\nmsgstr \"\xff\xfe\"\n", 4, "not UTF-8", "坏"},
        {"msgid \"坏 {n}\"\nmsgstr \"bad {m}\"\n", 4, "placeholders", "坏 {n}"},
        {"msgid \"坏\"\nmsgid_plural \"坏们\"\nmsgstr[0] \"bad\"\nmsgstr[1] \"bads\"\n", 4,
         "plural forms", "坏"},
        {"msgid \"好\"\nmsgstr \"again\"\n", 4, "repeats an earlier one", nullptr},
        {"msgid \"坏\"\nmsgstr \"one\"\nmsgstr \"two\"\n", 6, "a second msgstr", "坏"},
    };
    for (const BrokenCase& broken : cases) {
        SCOPED_TRACE(broken.entry);
        const std::string text = std::string("msgid \"好\"\nmsgstr \"good\"\n\n") + broken.entry +
                                 "\nmsgid \"也好\"\nmsgstr \"good too\"\n";
        std::vector<PoCatalog::Problem> problems;
        const PoCatalog catalog = PoCatalog::Parse(text, problems);
        // One fault gives one problem; recovering from it must not add more.
        ASSERT_EQ(problems.size(), 1U);
        EXPECT_EQ(problems.front().line, broken.line);
        EXPECT_NE(problems.front().what.find(broken.problem), std::string::npos)
            << problems.front().what;
        EXPECT_EQ(*catalog.Find("", "好"), "good");
        ASSERT_NE(catalog.Find("", "也好"), nullptr);
        // The repeated 好 carries no id in the table because that msgid belongs to the good entry
        // above, which keeps its first translation.
        if (broken.id != nullptr) {
            EXPECT_TRUE(catalog.IsBroken("", broken.id));
            EXPECT_EQ(catalog.Find("", broken.id), nullptr);
        }
    }
}

TEST(PoCatalogTest, AHeaderThatIsNotUtf8IsAProblem) {
    std::vector<PoCatalog::Problem> problems;
    PoCatalog::Parse("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=GBK\\n\"\n", problems);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_NE(problems.front().what.find("UTF-8 only"), std::string::npos);
}

TEST(PoCatalogTest, Utf8IsCheckedStrictly) {
    EXPECT_TRUE(PoCatalog::IsUtf8("plain, 中文, 𠀀"));
    // In turn: two overlong forms, a surrogate, a code point past U+10FFFF, a sequence cut short
    // and a continuation byte with no lead.
    for (const char* bad :
         {"\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe4\xb8", "\x80"}) {
        EXPECT_FALSE(PoCatalog::IsUtf8(bad)) << bad;
    }
}

}  // namespace
}  // namespace qm
