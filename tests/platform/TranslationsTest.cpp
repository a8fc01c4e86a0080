/*
 * Checks how the game picks its language and turns Chinese source texts into that language. A
 * choice goes from the command line, the stored preference or the system's list to a language,
 * whose file under Locales then answers each lookup, with the Chinese text itself as the fallback.
 * The fixture writes a small English file into a temporary directory, so the tests share no state
 * on disk. Log captures count the warnings, because a text that cannot be translated may be
 * reported once but not on each lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/Preferences.h"
#include "platform/Translations.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

const char* const EnglishTexts = R"(msgid "设置"
msgstr "Settings"

msgctxt "notice"
msgid "返回"
msgstr "OK"

msgid "坏"
msgstr "broken \q"
)";

class TranslationsTest : public ::testing::Test {
protected:
    TranslationsTest() { test::WriteFileText(Locales() / "en.po", EnglishTexts); }

    std::filesystem::path Locales() const { return directory_.Path() / "assets" / "Locales"; }

    test::TemporaryDirectory directory_;
};

TEST_F(TranslationsTest, TheSystemsFirstOfferedLanguageWinsAndOthersReadEnglish) {
    struct Case {
        std::vector<std::string> system;
        const char* language;
    };
    // Languages the game lacks are skipped: fr, zh gives zh. With nothing usable the answer is en.
    // The C locale means Chinese only in first place, so fr, c still reads English.
    const std::vector<Case> cases = {
        {{}, "zh"},     {{"c", "en"}, "zh"},  // the C locale before anything: the game's own
                                              // Chinese
        {{"zh"}, "zh"}, {{"en", "zh"}, "en"}, {{"fr", "zh"}, "zh"},
        {{"de"}, "en"}, {{"fr", "c"}, "en"},
    };
    for (const Case& c : cases) {
        std::string list;
        for (const std::string& language : c.system) {
            list += language + " ";
        }
        EXPECT_EQ(Translations::FromSystem(c.system), c.language) << list;
    }
}

TEST_F(TranslationsTest, TheCommandLineBeatsTheStoredChoiceWhichBeatsTheSystem) {
    Preferences preferences(directory_.Path() / "preferences.json");
    Translations texts;
    texts.Choose("", preferences, {"en"}, Locales());
    EXPECT_EQ(texts.Language(), "en");
    // 0 stands for zh in the stored choice. The system list still says en, so only the preference
    // can turn the answer to zh.
    preferences.SetFloat(Translations::PreferenceKey, 0.0f);
    texts.Choose("", preferences, {"en"}, Locales());
    EXPECT_EQ(texts.Language(), "zh");
    texts.Choose("en", preferences, {"zh"}, Locales());
    EXPECT_EQ(texts.Language(), "en");

    LogCapture log;
    // 7 matches no language, so the choice falls through to the system's. The last language in use
    // was en, so zh also shows that the old one is not simply kept.
    preferences.SetFloat(Translations::PreferenceKey, 7.0f);
    texts.Choose("", preferences, {"zh"}, Locales());
    EXPECT_EQ(texts.Language(), "zh");
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, "Unknown language in the preferences"));
}

TEST_F(TranslationsTest, AMissingOrBrokenTextFallsBackToChineseWithOneWarning) {
    LogCapture log;
    Translations texts;
    texts.Use("en", Locales());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1U) << "the broken entry, when the file is read";
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, (Locales() / "en.po").string() + ":9: "));

    EXPECT_EQ(texts.Translate("设置"), "Settings");
    EXPECT_EQ(texts.Translate("notice", "返回"), "OK");
    EXPECT_EQ(texts.Translate("坏"), "坏");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1U) << "broken: already said";
    // 音乐 is not in the file at all, and 返回 is there only under the context "notice", so a lookup
    // without context misses it. Six lookups add two warnings to the first one: 1 + 2 = 3.
    for (int time = 0; time < 3; ++time) {
        EXPECT_EQ(texts.Translate("音乐"), "音乐");
        EXPECT_EQ(texts.Translate("返回"), "返回");
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3U) << "once for each missing text";
    EXPECT_EQ(texts.Translate("1 / 3"), "1 / 3");
    EXPECT_EQ(texts.Translate("Settings"), "Settings");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3U) << "nothing Chinese to translate";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No en text for \"音乐\"; it shows in Chinese."));

    log.Clear();
    texts.Use("zh", Locales());
    EXPECT_EQ(texts.Translate("设置"), "设置");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0U);
}

TEST_F(TranslationsTest, WithoutItsFileALanguageShowsChineseAfterOneWarning) {
    std::filesystem::remove(Locales() / "en.po");
    LogCapture log;
    Translations texts;
    texts.Use("en", Locales());
    EXPECT_EQ(texts.Translate("设置"), "设置");
    EXPECT_EQ(texts.Translate("音乐"), "音乐");
    // With no file read, the single warning covers the whole language; the two lookups above add
    // none of their own.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1U);
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, "Could not read the en texts: "));
}

TEST_F(TranslationsTest, TheSettingsChoiceIsStoredAndTheNextStartReadsIt) {
    EngineOptions options;
    options.dataDirectory = directory_.Path() / "data";
    options.assetsDirectory = directory_.Path() / "assets";
    {
        Engine engine(options);
        EXPECT_EQ(engine.Texts().Language(), "zh") << "the tests' C locale";
        engine.SetLanguage("en");
        EXPECT_EQ(engine.Texts().Translate("设置"), "Settings");
    }
    Engine engine(options);
    EXPECT_EQ(engine.Texts().Language(), "en");
    options.language = "zh";
    Engine asked(options);
    EXPECT_EQ(asked.Texts().Language(), "zh");
}

TEST_F(TranslationsTest, ChineseIsToldFromEverythingElse) {
    // Full-width punctuation and letters count as Chinese, and so does a character beyond the
    // 16-bit range, four bytes long in UTF-8. Curly quotes alone do not count, as the second list
    // shows, so “。” passes by its full stop.
    for (const char* chinese : {"设置", "Memory 1 · 存档", "“。”", "，", "ＡＢ", "𠀀"}) {
        EXPECT_TRUE(Translations::HasChinese(chinese)) << chinese;
    }
    for (const char* other : {"", "Settings", "2024-05-01 12:00", "18°C", "Gödel — “quoted”"}) {
        EXPECT_FALSE(Translations::HasChinese(other)) << other;
    }
}

TEST_F(TranslationsTest, FillReplacesEveryPlaceholder) {
    EXPECT_EQ(Translations::Fill("Memory {number}  ·  {date}, {number}",
                                 {{"number", "3"}, {"date", "2024-05-01"}}),
              "Memory 3  ·  2024-05-01, 3");
    EXPECT_EQ(Translations::Fill("{n}{n}", {{"n", "{n}"}}), "{n}{n}")
        << "values are not read again";
}

}  // namespace
}  // namespace qm
