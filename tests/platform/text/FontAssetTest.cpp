/*
 * Loads font assets from good, broken and incomplete packs, then follows glyphs that are not in
 * the baked atlas until they can be drawn. The loading tests empty the shared asset cache, point a
 * Resources at a directory and judge the outcome by the returned pointer and the captured log. The
 * glyph tests lay the same text out again and again into one TextGeometry, because a later layout
 * is what picks up a finished glyph and clears glyphsPending.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "TextTestFonts.h"
#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/text/FontAssetInfo.h"
#include "platform/text/TextLayout.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

using test::Settings;
using test::TextTestFonts;

TEST(FontAsset, MissingAssetGivesNullptrAndOneWarning) {
    // An answer remembered from an earlier test could otherwise be returned without the warning
    // counted below.
    FontAsset::ClearCache();
    const LogCapture log;
    const test::TemporaryDirectory empty;
    Resources resources({empty.Path()});
    EXPECT_EQ(FontAsset::Get(resources, test::AssetNamed("Fonts/Nowhere")), nullptr);
    // The repeated request has to fail quietly: the count stays at 1 after two misses, so the miss
    // itself must be remembered.
    EXPECT_EQ(FontAsset::Get(resources, test::AssetNamed("Fonts/Nowhere")), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1U);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Font asset \"Fonts/Nowhere\" is missing."));
}

TEST(FontAsset, IsCachedPerAssetFile) {
    // Compares pointers, so two separately loaded assets with equal contents would fail.
    EXPECT_EQ(TextTestFonts::Serif(), TextTestFonts::Serif());
}

TEST(FontAsset, CorruptAssetsGiveNullptrAndAnError) {
    const std::filesystem::path fixture = TextTestFonts::Pack().Roots().front() / "Fonts";
    // Two of the bad assets start from the valid one and change a single value, so the reason
    // logged can only come from that value.
    const nlohmann::ordered_json good =
        nlohmann::ordered_json::parse(test::ReadFileText(fixture / "TestSerif.json"));
    nlohmann::ordered_json outside = good;
    outside["glyphs"][0][3] = 5000;  // x beyond the page
    nlohmann::ordered_json tiny = good;
    tiny["baseSize"] = 0;
    struct Case {
        std::string json;
        std::string reason;
    };
    for (const Case& c :
         {Case{"{ not json", "it is not JSON"}, Case{R"({"format": 99})", "its format is not 1"},
          Case{tiny.dump(), "its base size is out of range"},
          Case{outside.dump(), "lies outside its face or page"}}) {
        // Every case uses the name Fonts/Broken, so a result cached for one case could answer for
        // the next and log no error.
        FontAsset::ClearCache();
        const test::TemporaryDirectory root;
        test::WriteFileText(root.Path() / "Fonts/Broken.json", c.json);
        // The page image is supplied so that its absence cannot be what fails. copy_file creates
        // no directories, so Fonts has to exist by now.
        std::filesystem::copy_file(fixture / "TestSerif.png", root.Path() / "Fonts/TestSerif.png");
        Resources resources({root.Path()});
        const LogCapture log;
        EXPECT_EQ(FontAsset::Get(resources, test::AssetNamed("Fonts/Broken")), nullptr) << c.reason;
        // Stops the test on a wrong count, since back() on an empty list is undefined.
        ASSERT_EQ(log.Count(LogLevel::Error), 1U) << c.reason;
        EXPECT_NE(log.Entries().back().message.find(c.reason), std::string::npos)
            << log.Entries().back().message;
    }
}

// An atlas page missing from the pack still leaves the faces it was baked from: the asset
// draws every letter from them, later, after one warning naming the page.
TEST(FontAsset, AMissingPageLeavesItsLettersToTheFacesWithOneWarning) {
    FontAsset::ClearCache();
    const std::filesystem::path fixture = TextTestFonts::Pack().Roots().front() / "Fonts";
    const test::TemporaryDirectory root;
    std::filesystem::create_directories(root.Path() / "Fonts");
    // Only the JSON is copied; leaving the PNG behind is what makes the page missing.
    std::filesystem::copy_file(fixture / "TestSerif.json", root.Path() / "Fonts/TestSerif.json");
    Resources resources({root.Path()});
    const LogCapture log;
    FontAsset::Prefetch(resources, test::AssetNamed("Fonts/TestSerif"));
    const std::shared_ptr<FontAsset> font =
        FontAsset::Get(resources, test::AssetNamed("Fonts/TestSerif"));
    ASSERT_NE(font, nullptr);
    // Covers Prefetch and Get together, so the second of them must not repeat the message.
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_NE(log.Entries().front().message.find("its atlas page \"Fonts/TestSerif\" is missing"),
              std::string::npos)
        << log.Entries().front().message;
    const TextLayoutSettings settings = Settings("你好");
    TextGeometry geometry;
    TextLayout::Layout(*font, settings, geometry);
    // Bounded at 1000 rounds of 5 ms, about five seconds, so a glyph that does not arrive fails
    // the assertion below instead of hanging the run.
    for (int attempt = 0; attempt < 1000 && geometry.glyphsPending; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        TextLayout::Layout(*font, settings, geometry);
    }
    ASSERT_FALSE(geometry.glyphsPending);
    EXPECT_TRUE(geometry.characters[0].isVisible);
    EXPECT_TRUE(geometry.characters[1].isVisible);
}

TEST(FontAsset, GlyphMissingFromTheAssetAppearsOnceTheWorkerHasRasterisedIt) {
    // A shared asset could already hold 龘 from another test, and then nothing would be pending in
    // the first layout.
    const std::shared_ptr<FontAsset> font = TextTestFonts::FreshSerif();
    // Read before any layout, because a rasterised glyph may add a page.
    const int bakedPages = font->PageCount();
    const TextLayoutSettings settings = Settings("你龘好");  // 龘 was left out of the bake
    TextGeometry geometry;
    TextLayout::Layout(*font, settings, geometry);
    ASSERT_TRUE(geometry.glyphsPending);
    EXPECT_TRUE(geometry.characters[0].isVisible);
    EXPECT_FALSE(geometry.characters[1].isVisible);
    const float pendingAdvance = geometry.preferredSize.x;

    for (int attempt = 0; attempt < 1000 && geometry.glyphsPending; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        TextLayout::Layout(*font, settings, geometry);
    }
    ASSERT_FALSE(geometry.glyphsPending);
    const TextCharacterInfo& added = geometry.characters[1];
    ASSERT_TRUE(added.isVisible);
    // Material indices follow the pages, so with one baked page index 0 is baked and 1 is the
    // first added one. The new glyph must be on an added page.
    EXPECT_GE(added.materialIndex, bakedPages);
    const GlyphMesh& mesh = geometry.meshes[static_cast<std::size_t>(added.materialIndex)];
    EXPECT_TRUE(mesh.atlas->PixelsChanged());
    EXPECT_EQ(geometry.preferredSize.x, pendingAdvance);  // letters never move when it arrives
}

// A fixed step says nothing about how long FreeType takes: the layout after a glyph was asked
// for has it, whatever the worker's speed.
TEST(FontAsset, OnAFixedStepTheNextLayoutHasTheGlyphItAskedFor) {
    EngineOptions options;
    options.fixedStep = 1.0 / 60.0;
    // Nothing below calls the engine. Its existence with a fixed step is what makes the second
    // layout wait for the glyph, so it has to be built first and outlive both layouts.
    const Engine engine(options);
    const std::shared_ptr<FontAsset> font = TextTestFonts::FreshSerif();
    const TextLayoutSettings settings = Settings("你龘好");
    TextGeometry geometry;
    TextLayout::Layout(*font, settings, geometry);
    ASSERT_TRUE(geometry.glyphsPending);
    // One more call with no sleep or retry: a loop here would hide a glyph that came late.
    TextLayout::Layout(*font, settings, geometry);
    EXPECT_FALSE(geometry.glyphsPending);
    EXPECT_TRUE(geometry.characters[1].isVisible);
}

}  // namespace
}  // namespace qm
