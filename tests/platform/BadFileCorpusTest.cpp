#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/JsonText.h"
#include "platform/LogCapture.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

const fs::path Corpus = fs::path(QUILLMERE_TEST_FIXTURES) / "bad-files";

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// One damaged, hostile or odd thing where a JSON file should be, made in `file`.
struct BadFile {
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* reason;  // part of the warning
};

void Copy(const char* corpusFile, const fs::path& file) {
    fs::copy_file(Corpus / corpusFile, file, fs::copy_options::overwrite_existing);
}

const std::vector<BadFile>& BadFiles() {
    static const std::vector<BadFile> files{
        {"Truncated", [](const fs::path& file) { Copy("truncated.json", file); }, "parse error"},
        {"RandomBytes", [](const fs::path& file) { Copy("random.json", file); }, "parse error"},
        {"NumberNoDoubleHolds", [](const fs::path& file) { Copy("number-overflow.json", file); },
         "number overflow"},
        {"LoneSurrogate", [](const fs::path& file) { Copy("lone-surrogate.json", file); },
         "surrogate"},
        {"DeepNesting", [](const fs::path& file) { test::WriteFileText(file, Nested(100000)); },
         "nested deeper than 64 levels"},
        {"Huge",
         [](const fs::path& file) {
             test::WriteFileText(file, "[" + std::string(JsonText::AuthoredFileLimit, ' ') + "]");
         },
         "larger than"},
        {"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "not a regular file"},
        {"Directory", [](const fs::path& file) { fs::create_directory(file); }, "Is a directory"},
    };
    return files;
}

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class BadFileTest : public ::testing::TestWithParam<BadFile> {
protected:
    test::TemporaryDirectory directory_;
};

// An authored JSON resource: one warning naming the file and the reason, then nothing, and
// never a hang or a crash. What is not a regular file is no resource at all, said as missing;
// read by its path, it is refused at once with the reason.
TEST_P(BadFileTest, ResourceJsonWarnsOnceAndGivesNothing) {
    const fs::path file = directory_.Path() / "Settings.json";
    GetParam().make(file);
    Resources resources({directory_.Path()});
    LogCapture log;
    EXPECT_FALSE(resources.LoadJson("Settings").has_value());
    if (!fs::is_regular_file(file)) {
        ASSERT_EQ(log.Entries().size(), 1U);
        EXPECT_EQ(log.Entries()[0].message,
                  "No file \"Settings\" in " + directory_.Path().string());
        std::string failure;
        EXPECT_FALSE(Resources::ReadFile(file, failure).has_value());
        EXPECT_EQ(failure, GetParam().reason);
        return;
    }
    ASSERT_EQ(log.Entries().size(), 1U);
    const std::string& warning = log.Entries()[0].message;
    EXPECT_NE(warning.find((directory_.Path() / "Settings.json").string()), std::string::npos)
        << warning;
    EXPECT_NE(warning.find(GetParam().reason), std::string::npos) << warning;
}

// Preferences start from the defaults; the first write keeps what could not be read aside.
TEST_P(BadFileTest, PreferencesStartFromDefaultsAndKeepTheFileAside) {
    const fs::path file = directory_.Path() / "preferences.json";
    GetParam().make(file);
    const auto before = fs::status(file).type();
    const std::string content = fs::is_regular_file(file) ? test::ReadFileText(file) : "";
    LogCapture log;
    Preferences preferences(file);
    preferences.Load();
    EXPECT_FLOAT_EQ(preferences.GetFloat("Quillmere.Volume", 1.0f), 1.0f);
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning,
                                   "Could not read preferences " + file.string() + ": "));
    EXPECT_NE(log.Entries().at(0).message.find(GetParam().reason), std::string::npos)
        << log.Entries()[0].message;

    preferences.SetFloat("Quillmere.Volume", 0.5f);
    ASSERT_TRUE(preferences.Flush());
    const fs::path aside(file.string() + ".unreadable");
    EXPECT_EQ(fs::symlink_status(aside).type(), before);
    if (before == fs::file_type::regular) {
        EXPECT_EQ(test::ReadFileText(aside), content);
    }
    EXPECT_EQ(test::ReadFileText(file), R"({"Quillmere.Volume":0.5})");
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadFileTest, ::testing::ValuesIn(BadFiles()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(JsonTextTest, NestingUpToTheLimitIsRead) {
    std::string failure;
    EXPECT_TRUE(JsonText::Parse(Nested(JsonText::MaxDepth), JsonText::SaveFileLimit, failure))
        << failure;
    EXPECT_FALSE(JsonText::Parse(Nested(JsonText::MaxDepth + 1), JsonText::SaveFileLimit, failure));
    // Brackets inside strings, escaped quotes among them, are no nesting.
    const std::string quoted = "[\"\\\"" + std::string(100, '[') + "\"]";
    EXPECT_TRUE(JsonText::Parse(quoted, JsonText::SaveFileLimit, failure)) << failure;
    EXPECT_FALSE(JsonText::Parse(R"({"a": 1})", 7, failure));
    EXPECT_EQ(failure, "it is larger than 0 MiB");
}

// A number too large for a float is used as the largest float and written back as that, not
// as 0; entries that are not numbers survive a rewrite as they were.
TEST(PreferencesTest, OddValuesAreWrittenBackAsTheyAreUsed) {
    test::TemporaryDirectory directory;
    const fs::path file = directory.Path() / "preferences.json";
    test::WriteFileText(file, R"({"Big": 1e300, "Name": "moth", "List": [1, "two", {"x": null}], )"
                              R"("Flag": true, "Nothing": null})");
    Preferences preferences(file);
    preferences.Load();
    const float big = preferences.GetFloat("Big", 0.0f);
    EXPECT_EQ(big, std::numeric_limits<float>::max());
    preferences.SetFloat("Quillmere.Volume", 0.5f);
    ASSERT_TRUE(preferences.Flush());
    EXPECT_EQ(test::ReadFileText(file),
              R"({"Big":3.4028235e+38,"Flag":true,"List":[1,"two",{"x":null}],)"
              R"("Name":"moth","Nothing":null,"Quillmere.Volume":0.5})");
    Preferences reread(file);
    reread.Load();
    EXPECT_EQ(reread.GetFloat("Big", 0.0f), big);
}

// Reading follows a link, writing replaces it: the file it points to is never written.
TEST(PreferencesTest, ALinkedFileIsReadButNeverWrittenThrough) {
    test::TemporaryDirectory directory;
    test::TemporaryDirectory outside;
    const fs::path target = outside.Path() / "elsewhere.json";
    test::WriteFileText(target, R"({"Quillmere.Volume":0.25})");
    const fs::path file = directory.Path() / "preferences.json";
    fs::create_symlink(target, file);
    fs::create_symlink(target, file.string() + ".tmp");
    Preferences preferences(file);
    preferences.Load();
    EXPECT_FLOAT_EQ(preferences.GetFloat("Quillmere.Volume", 1.0f), 0.25f);
    preferences.SetFloat("Quillmere.Volume", 0.75f);
    ASSERT_TRUE(preferences.Flush());
    EXPECT_EQ(test::ReadFileText(target), R"({"Quillmere.Volume":0.25})");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(test::ReadFileText(file), R"({"Quillmere.Volume":0.75})");
}

TEST(ResourcesTest, APictureThatDoesNotDecodeIsWarnedAboutOnce) {
    test::TemporaryDirectory root;
    test::WriteFileText(root.Path() / "Picture.png", "not a png");
    Resources resources({root.Path()});
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(resources.LoadTexture("Picture"), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1U);
}

}  // namespace
}  // namespace qm
