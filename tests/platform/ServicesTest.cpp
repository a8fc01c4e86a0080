#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

TEST(PreferencesTest, RoundTripThroughTheFile) {
    test::TemporaryDirectory directory;
    const auto file = directory.Path() / "preferences.json";
    Preferences written(file);
    written.SetFloat("Quillmere.Volume", 0.37f);
    written.SetFloat("Quillmere.EffectsVolume", 0.0f);
    ASSERT_TRUE(written.Flush());
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    Preferences read(file);
    read.Load();
    EXPECT_FLOAT_EQ(read.GetFloat("Quillmere.Volume", 1.0f), 0.37f);
    EXPECT_FLOAT_EQ(read.GetFloat("Quillmere.EffectsVolume", 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(read.GetFloat("Missing", 1.0f), 1.0f);
    EXPECT_EQ(test::ReadFileText(file),
              R"({"Quillmere.EffectsVolume":0.0,"Quillmere.Volume":0.37})");
}

TEST(PreferencesTest, MissingOrCorruptFileGivesDefaults) {
    test::TemporaryDirectory directory;
    const auto file = directory.Path() / "preferences.json";
    {
        LogCapture log;
        Preferences missing(file);
        missing.Load();
        EXPECT_FLOAT_EQ(missing.GetFloat("Quillmere.Volume", 1.0f), 1.0f);
        EXPECT_TRUE(log.Entries().empty());
    }
    for (const std::string corrupt : {"{\"Quillmere.Volume\": 0.5", "[1, 2]", ""}) {
        test::WriteFileText(file, corrupt);
        LogCapture log;
        Preferences preferences(file);
        preferences.Load();
        EXPECT_FLOAT_EQ(preferences.GetFloat("Quillmere.Volume", 1.0f), 1.0f) << corrupt;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1U) << corrupt;
    }
}

TEST(PreferencesTest, UnwritableLocationWarnsAndKeepsValues) {
    test::TemporaryDirectory directory;
    test::WriteFileText(directory.Path() / "blocker", "a file where a folder should be");
    Preferences preferences(directory.Path() / "blocker" / "preferences.json");
    preferences.SetFloat("Quillmere.Volume", 0.5f);
    LogCapture log;
    EXPECT_FALSE(preferences.Flush());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1U);
    EXPECT_FLOAT_EQ(preferences.GetFloat("Quillmere.Volume", 1.0f), 0.5f);
}

TEST(DataDirectoryTest, OptionBeatsEnvironmentWhichBeatsTheDefault) {
    test::TemporaryDirectory fromOption;
    test::TemporaryDirectory fromEnvironment;
    ::setenv("QUILLMERE_DATA_DIR", fromEnvironment.Path().c_str(), 1);
    {
        EngineOptions options;
        options.dataDirectory = fromOption.Path() / "nested";
        Engine engine(options);
        EXPECT_EQ(engine.DataDirectory(), fromOption.Path() / "nested");
        EXPECT_TRUE(std::filesystem::is_directory(fromOption.Path() / "nested"));
        EXPECT_EQ(engine.Prefs().File(), fromOption.Path() / "nested" / "preferences.json");
    }
    {
        Engine engine{EngineOptions{}};
        EXPECT_EQ(engine.DataDirectory(), fromEnvironment.Path());
    }
    ::unsetenv("QUILLMERE_DATA_DIR");
}

TEST(ResourcesTest, AuthoredFilesReplaceGeneratedOnesOfTheSamePath) {
    test::TemporaryDirectory authored;
    test::TemporaryDirectory generated;
    test::WriteFileText(generated.Path() / "Texts" / "Note.txt", "placeholder");
    test::WriteFileText(generated.Path() / "Texts" / "Only.json", "{\"a\": 1}");
    Resources resources({authored.Path(), generated.Path()});
    EXPECT_EQ(*resources.LoadText("Texts/Note"), "placeholder");

    test::WriteFileText(authored.Path() / "Texts" / "Note.txt", "designer's");
    resources.Unload("Texts/Note");
    EXPECT_EQ(*resources.LoadText("Texts/Note"), "designer's");
    EXPECT_EQ((*resources.LoadJson("Texts/Only"))["a"], 1);
    EXPECT_EQ(resources.LoadText("Texts/Missing"), nullptr);
    EXPECT_EQ(resources.LoadText("../outside"), nullptr);
}

TEST(ResourcesTest, BrokenJsonAndUndecodablePicturesWarn) {
    test::TemporaryDirectory root;
    test::WriteFileText(root.Path() / "Broken.json", "{");
    test::WriteFileText(root.Path() / "Picture.png", "not a png");
    Resources resources({root.Path()});
    LogCapture log;
    EXPECT_FALSE(resources.LoadJson("Broken").has_value());
    EXPECT_EQ(resources.LoadTexture("Picture"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2U);
}

}  // namespace
}  // namespace qm
