/*
 * Checks the engine's file-backed services against temporary folders: preferences, the choice of
 * data folder, the lookup and caching of resources, and what a texture keeps after upload.
 * Resources searches its roots in the order given, can decode pictures in the background, and
 * evicts cached ones to stay within a byte budget. It hands out textures as shared pointers, and
 * holding one keeps that picture from eviction. LogCapture counts the warnings where a failure is
 * expected to be logged.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

TEST(PreferencesTest, RoundTripThroughTheFile) {
    test::TemporaryDirectory directory;
    const auto file = directory.Path() / "preferences.json";
    // One object writes and a second one reads, so the values have to pass through the file.
    Preferences written(file);
    written.SetFloat("Quillmere.Volume", 0.37f);
    written.SetFloat("Quillmere.EffectsVolume", 0.0f);
    ASSERT_TRUE(written.Flush());
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    Preferences read(file);
    read.Load();
    EXPECT_FLOAT_EQ(read.GetFloat("Quillmere.Volume", 1.0f), 0.37f);
    // A stored 0 must not be taken for a missing key, which would give the fallback of 1.
    EXPECT_FLOAT_EQ(read.GetFloat("Quillmere.EffectsVolume", 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(read.GetFloat("Missing", 1.0f), 1.0f);
    // Keys come out sorted, not in the order they were set. 0.37 is written short, although the
    // float widened to a double would print as 0.37000000476 and more digits.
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
        // Having no file yet is no fault, so it stays silent; a file that is there but cannot be
        // used warns, as the loop below checks.
        EXPECT_TRUE(log.Entries().empty());
    }
    // Text that is cut off and valid JSON of the wrong type both count as corrupt: an array has no
    // keys to look up.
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
    // Nothing can be created below a regular file whatever the user's rights, so the write fails
    // even for root.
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
        // Constructing the engine is enough to create the folder and settle where the preferences
        // go; Start is not called.
        Engine engine(options);
        EXPECT_EQ(engine.DataDirectory(), fromOption.Path() / "nested");
        EXPECT_TRUE(std::filesystem::is_directory(fromOption.Path() / "nested"));
        EXPECT_EQ(engine.Prefs().File(), fromOption.Path() / "nested" / "preferences.json");
    }
    {
        // With no option given, the variable decides. It belongs to the whole process, so it is
        // unset at the end to keep it from later tests.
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
    // The authored note was written after the first load; Unload makes the next LoadText look for
    // the file again.
    resources.Unload("Texts/Note");
    EXPECT_EQ(*resources.LoadText("Texts/Note"), "designer's");
    EXPECT_EQ((*resources.LoadJson("Texts/Only"))["a"], 1);
    EXPECT_EQ(resources.LoadText("Texts/Missing"), nullptr);
    // A name that climbs out of the roots gives null, the same as a missing one.
    EXPECT_EQ(resources.LoadText("../outside"), nullptr);
}

// A 2 by 1 picture: an opaque red pixel, then a clear one.
constexpr std::string_view TwoPixelPng{
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x01\x08\x06\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xcf\xc0\x00\x46\x00\x0e\xfa\x02\xfe\xf5\x1e\x4c\xa9\x00\x00\x00\x00\x49\x45\x4e\x44"
    "\xae\x42\x60\x82",
    70};

// The same without transparency: red, then blue.
constexpr std::string_view TwoPixelRgbPng{
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x01\x08\x02\x00\x00\x00\x7b\x40\xe8\xdd\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63"
    "\xf8\xcf\x00\x04\xff\x01\x07\x00\x01\xff\x3d\x7d\x8c\x49\x00\x00\x00\x00\x49\x45\x4e\x44"
    "\xae\x42\x60\x82",
    70};

// An opaque picture is held as three bytes a pixel; one read as a file is RGBA all the same.
TEST(ResourcesTest, OpaquePicturesKeepThreeChannels) {
    test::TemporaryDirectory root;
    test::WriteFileText(root.Path() / "Rgb.png", std::string(TwoPixelRgbPng));
    Resources resources({root.Path()});
    const std::shared_ptr<Texture> texture = resources.LoadTexture("Rgb");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Channels(), 3);
    EXPECT_EQ(texture->Pixels(), (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 255}));
    // With three channels no alpha is stored, so a read answers 255, and the two pixels take 2 * 3
    // = 6 bytes instead of 8.
    EXPECT_EQ(texture->AlphaAt(0.75f, 0.5f), 255);
    EXPECT_EQ(texture->ByteSize(), 6U);
    const std::shared_ptr<Texture> file = Resources::DecodeImage(root.Path() / "Rgb.png", "Rgb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
}

// A picture with words in it has a variant per language, which resolves first from any root.
TEST(ResourcesTest, TheLanguagesVariantResolvesFirstAndEachIsCachedApart) {
    test::TemporaryDirectory authored;
    test::TemporaryDirectory generated;
    test::WriteFileText(authored.Path() / "Tag.png", std::string(TwoPixelRgbPng));
    // The variant sits in the lower-priority root and has four channels against three, so the
    // channel count shows which file was loaded, and that the language outranks the order of the
    // roots.
    test::WriteFileText(generated.Path() / "Tag.en.png", std::string(TwoPixelPng));
    test::WriteFileText(generated.Path() / "Plain.png", std::string(TwoPixelRgbPng));
    Resources resources({authored.Path(), generated.Path()});
    const std::shared_ptr<Texture> chinese = resources.LoadTexture("Tag");
    ASSERT_NE(chinese, nullptr);
    EXPECT_EQ(chinese->Channels(), 3);

    resources.SetLanguageVariant("en");
    const std::shared_ptr<Texture> english = resources.LoadTexture("Tag");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->Channels(), 4) << "the English variant, not the cached Chinese picture";
    EXPECT_EQ(resources.Resolve("Tag", ResourceKind::Texture), generated.Path() / "Tag.en.png");
    EXPECT_NE(resources.LoadTexture("Plain"), nullptr) << "no variant: the picture itself";

    resources.SetLanguageVariant("");
    // The same pointer as at first: loading the variant neither dropped nor replaced this picture.
    EXPECT_EQ(resources.LoadTexture("Tag"), chinese);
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

// What is asked for now counts as the screen still decoding until it lands or is let go;
// what is asked ahead never does.
TEST(ResourcesTest, PictureRequestReturnsAtOnceAndBecomesReady) {
    test::TemporaryDirectory root;
    for (const char* name : {"Two.png", "Ahead.png", "Dropped.png"}) {
        test::WriteFileText(root.Path() / name, std::string(TwoPixelPng));
    }
    Resources resources({root.Path()});
    resources.ForceBackgroundDecodes();
    resources.Prefetch({"Ahead"});
    EXPECT_FALSE(resources.NeededPicturesDecoding());
    const std::shared_ptr<Texture> texture = resources.LoadTexture("Two");
    ASSERT_NE(texture, nullptr);
    // Decodes land only when the frame accepts them, so it is pending here whatever the worker did.
    EXPECT_FALSE(texture->IsReady());
    EXPECT_TRUE(resources.NeededPicturesDecoding());
    // The size is known while the pixels are still pending, so callers can use it before the
    // decode lands.
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 1);
    resources.AwaitPicture("Two");
    ASSERT_TRUE(texture->IsReady());
    EXPECT_FALSE(resources.NeededPicturesDecoding());
    // Asking for Dropped makes it needed. Unloading it must also take it off that count, or the
    // screen would still pass for decoding.
    ASSERT_NE(resources.LoadTexture("Dropped"), nullptr);
    resources.Unload("Dropped");
    EXPECT_FALSE(resources.NeededPicturesDecoding());
    EXPECT_EQ(texture->Pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 0}));
    EXPECT_EQ(resources.LoadTexture("Two"), texture);
}

TEST(ResourcesTest, BudgetEvictsTheLeastRecentlyUsedPictureNothingHolds) {
    test::TemporaryDirectory root;
    for (const char* name : {"A", "B", "C", "D"}) {
        test::WriteFileText(root.Path() / (std::string(name) + ".png"), std::string(TwoPixelPng));
    }
    Resources resources({root.Path()});
    resources.ForceBackgroundDecodes();
    // A picture takes 2 * 1 * 4 = 8 bytes, so the budget is 24. A, B and C fill it, and D would
    // make 32, so one has to go.
    resources.SetTextureBudget(3 * 8);  // three 2 by 1 pictures
    std::shared_ptr<Texture> onScreen = resources.LoadTexture("A");
    resources.AwaitPicture("A");  // on screen, so decoded; a pending one would not count yet
    resources.Prefetch({"B", "C"});
    resources.AwaitPicture("B");
    resources.AwaitPicture("C");
    resources.LoadTexture("B");  // B is now more recent than C
    resources.Prefetch({"D"});
    resources.AwaitPicture("D");
    // C is the one evicted: A is older, but onScreen holds it, and B was used again after C.
    EXPECT_TRUE(resources.IsLoaded("A"));
    EXPECT_TRUE(resources.IsLoaded("B"));
    EXPECT_FALSE(resources.IsLoaded("C"));
    EXPECT_TRUE(resources.IsLoaded("D"));

    // A scene change lets go of everything its objects held.
    onScreen.reset();
    // This goes by holders, not by budget: the remaining 24 bytes are within the limit, yet A and
    // D go.
    resources.ReleaseUnusedPictures();
    EXPECT_FALSE(resources.IsLoaded("A"));
    EXPECT_FALSE(resources.IsLoaded("D"));
}

TEST(TextureTest, UploadedPictureKeepsOnlyWhatHitTestsRead) {
    Texture translucent(2, 1, {255, 0, 0, 255, 0, 0, 255, 0});
    translucent.SetReleasesPixels(true);
    // The upload drops the pixels because SetReleasesPixels was called before it; hit tests then
    // read the mask.
    translucent.MarkUploaded();
    EXPECT_TRUE(translucent.Pixels().empty());
    // Across two pixels, 0.25 is the middle of the first and 0.75 the middle of the second.
    EXPECT_EQ(translucent.AlphaAt(0.25f, 0.5f), 255);
    EXPECT_EQ(translucent.AlphaAt(0.75f, 0.5f), 0);

    // The mask keeps a bit a pixel: at least half opaque or not, across byte boundaries.
    std::vector<std::uint8_t> edge(10 * 4, 0);
    // 128 and 127 sit on either side of the threshold. Ten pixels need ten bits, so the last two,
    // 200 and 1, fall in the mask's second byte.
    const std::array<std::uint8_t, 10> alphas{255, 128, 127, 0, 0, 0, 0, 0, 200, 1};
    for (std::size_t pixel = 0; pixel < alphas.size(); ++pixel) {
        edge[pixel * 4 + 3] = alphas[pixel];
    }
    Texture soft(10, 1, edge);
    soft.SetReleasesPixels(true);
    soft.MarkUploaded();
    for (std::size_t pixel = 0; pixel < alphas.size(); ++pixel) {
        EXPECT_EQ(soft.AlphaTexel(static_cast<int>(pixel), 0), alphas[pixel] >= 128 ? 255 : 0)
            << pixel;
    }

    Texture opaque(2, 1, {1, 2, 3, 255, 4, 5, 6, 255});
    opaque.SetReleasesPixels(true);
    opaque.MarkUploaded();
    EXPECT_EQ(opaque.AlphaAt(0.75f, 0.5f), 255);
    // A new GL context asks for pixels again: it gets a whole, blank picture.
    EXPECT_EQ(opaque.MutablePixels().size(), 8U);

    // Without SetReleasesPixels an upload leaves the 8 bytes in place.
    Texture kept(2, 1, {1, 2, 3, 255, 4, 5, 6, 255});
    kept.MarkUploaded();
    EXPECT_EQ(kept.Pixels().size(), 8U);
}

}  // namespace
}  // namespace qm
