/*
 * Checks the path from a font description to glyphs on the screen: resolving font files,
 * collecting characters, baking them into a JSON file with PNG pages, and choosing a face for each
 * run of text. The bakes write into temporary folders, and the tests then read the files back or
 * load them through FontAsset and lay text out. Where a baked asset is loaded by name, the font
 * cache is cleared first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "TextTestFonts.h"
#include "platform/LogCapture.h"
#include "platform/text/FontAssetInfo.h"
#include "platform/text/FontBaker.h"
#include "platform/text/FontCharacterSet.h"
#include "platform/text/FontResolver.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextShaper.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

using test::Settings;
using test::TextTestFonts;

// Returns the JSON and the PNG joined together, so one comparison covers both the glyph table and
// the picture.
std::string BakeInto(const test::TemporaryDirectory& root, int threads) {
    FontBakeOptions options;
    options.threads = threads;
    const std::u32string characters = U"你好，世界。Hello, world! 123";
    EXPECT_TRUE(FontBaker(TextTestFonts::SerifDescriptor("Fonts/Tiny"), options)
                    .Bake({characters.data(), characters.size()}, root.Path()));
    return test::ReadFileText(root.Path() / "Fonts/Tiny.json") +
           test::ReadFileText(root.Path() / "Fonts/Tiny.png");
}

TEST(FontBaker, GivesTheSameBytesWhateverTheThreads) {
    const test::TemporaryDirectory one;
    const test::TemporaryDirectory many;
    const std::string single = BakeInto(one, 1);
    // Guards the comparison below, which two empty results would also pass.
    EXPECT_FALSE(single.empty());
    EXPECT_EQ(single, BakeInto(many, 8));
}

TEST(FontBaker, KeepsAnUnchangedAssetAndBakesAgainForNewCharacters) {
    const test::TemporaryDirectory root;
    const std::filesystem::path json = root.Path() / "Fonts/Kept.json";
    const auto bake = [&root](const std::u32string& characters) {
        return FontBaker(TextTestFonts::SerifDescriptor("Fonts/Kept"), {})
            .Bake({characters.data(), characters.size()}, root.Path());
    };
    ASSERT_TRUE(bake(U"你好"));
    const std::string first = test::ReadFileText(json);
    // The file is dated an hour back so that a later write shows plainly, whatever the precision
    // of the file system's clock.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(json, old);

    ASSERT_TRUE(bake(U"你好"));
    EXPECT_EQ(test::ReadFileText(json), first);
    // The contents stay the same but the file time must still move forward, or a build that
    // compares times would go on seeing the asset as out of date.
    EXPECT_GT(std::filesystem::last_write_time(json), old) << "the build would bake it every time";

    ASSERT_TRUE(bake(U"你好龘"));
    std::string error;
    const std::optional<FontAssetInfo> grown =
        FontAssetInfo::FromJson(nlohmann::ordered_json::parse(test::ReadFileText(json)), error);
    ASSERT_TRUE(grown) << error;
    // The first bake held two letters in two weights, four glyphs; the added letter brings this to
    // six, so the old asset was not kept.
    EXPECT_EQ(grown->glyphs.size(), 6U);  // three letters, regular and bold
}

TEST(FontBaker, SpreadsGlyphsOverAsManyPagesAsTheyNeed) {
    const test::TemporaryDirectory root;
    FontBakeOptions options;
    // Sixteen characters in regular and bold make 32 glyphs, too many for one page of this size.
    options.pageSize = {256, 256};
    const std::u32string characters = U"天地玄黄宇宙洪荒日月盈昃辰宿列张";
    ASSERT_TRUE(FontBaker(TextTestFonts::SerifDescriptor("Fonts/Paged"), options)
                    .Bake({characters.data(), characters.size()}, root.Path()));
    FontAsset::ClearCache();
    Resources resources({root.Path()});
    const std::shared_ptr<FontAsset> font =
        FontAsset::Get(resources, test::AssetNamed("Fonts/Paged"));
    ASSERT_NE(font, nullptr);
    ASSERT_GE(font->PageCount(), 2);
    // The first page has the asset's plain name; the second takes the suffix _1.
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "Fonts/Paged_1.png"));

    TextGeometry geometry;
    TextLayout::Layout(*font, Settings("天地玄黄宇宙洪荒日月盈昃辰宿列张"), geometry);
    ASSERT_FALSE(geometry.glyphsPending);
    std::set<int> pages;
    for (const TextCharacterInfo& character : geometry.characters) {
        ASSERT_TRUE(character.isVisible);
        pages.insert(character.materialIndex);
        const GlyphMesh& mesh = geometry.meshes[static_cast<std::size_t>(character.materialIndex)];
        // One index picks both the mesh and the font page, so the two lists must stay in the same
        // order for a letter to be drawn from the right picture.
        EXPECT_EQ(mesh.atlas, font->Page(character.materialIndex));
        // Looks at the atlas beneath the letter's own quad, so a glyph recorded on the wrong page
        // or at the wrong place is noticed even though layout calls it visible.
        EXPECT_GT(test::InkUnderQuad(mesh, static_cast<std::size_t>(character.vertexIndex)), 128);
    }
    // The text itself has to draw from two pages; a font that merely owns a second page would not
    // be enough.
    EXPECT_GE(pages.size(), 2U);
}

// When the family has a real bold file, that file is used as it is and no artificial thickening is
// added on top. Both faces, Chinese and Latin, must follow this.
TEST(FontBaker, BoldTextsUseTheHeavierFaces) {
    const std::filesystem::path json =
        TextTestFonts::Pack().Roots().front() / "Fonts/TestSerif.json";
    std::string error;
    const std::optional<FontAssetInfo> info =
        FontAssetInfo::FromJson(nlohmann::ordered_json::parse(test::ReadFileText(json)), error);
    ASSERT_TRUE(info) << error;
    ASSERT_EQ(info->faces.size(), 2U);
    for (const BakedFace& face : info->faces) {
        EXPECT_NE(face.bold.path.find("Bold"), std::string::npos) << face.bold.path;
        EXPECT_FALSE(face.bold.embolden);
    }
}

TEST(FontBaker, CoversPunctuationAndDigitsInChineseAndEnglishRuns) {
    TextGeometry geometry;
    TextLayoutSettings settings = Settings("Hello, 世界! 123 “你好”，说：1。(Hi)");
    for (const bool bold : {false, true}) {
        settings.bold = bold;
        // A fresh font for each weight keeps glyphs added during one pass from hiding a gap in the
        // other. Nothing may be pending in the very first layout, so every glyph must come from
        // the bake.
        TextLayout::Layout(*TextTestFonts::FreshSerif(), settings, geometry);
        EXPECT_FALSE(geometry.glyphsPending) << (bold ? "bold" : "regular");
    }
}

// One description fails by family name and the other by file path; each must give an empty result
// and exactly one warning.
TEST(FontResolver, RefusesFontsThatAreNotInstalled) {
    const LogCapture log;
    FontDescriptor unknown;
    unknown.family = "No Such Family Anywhere";
    FontDescriptor absentFile;
    absentFile.file = "/nonexistent/font.otf";
    EXPECT_FALSE(FontResolver::Resolve(unknown));
    EXPECT_FALSE(FontResolver::Resolve(absentFile));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2U);
}

TEST(FontResolver, EmboldensAFaceGivenByFile) {
    // Resolving a known family first yields the path of a font file that exists on this machine,
    // so the test needs no fixed path.
    const std::optional<ResolvedFace> serif =
        FontResolver::Resolve(TextTestFonts::SerifDescriptor("Fonts/Any"));
    ASSERT_TRUE(serif);
    FontDescriptor byFile;
    byFile.file = serif->regular.path;
    byFile.faceIndex = serif->regular.index;
    byFile.bold = true;
    const std::optional<ResolvedFace> resolved = FontResolver::Resolve(byFile);
    ASSERT_TRUE(resolved);
    // A single file offers no heavier sibling, so bold reuses the same path and index with
    // emboldening switched on.
    EXPECT_EQ(resolved->bold, (FontFaceFile{serif->regular.path, serif->regular.index, true}));
}

// Digits, spaces and ASCII punctuation have no script of their own and follow the letters around
// them. The 1 in "你1，" takes the Chinese slot 0, the one in "Hi 1," the Latin slot 2, and a
// leading 1 with nothing before it takes the face of the 你 that follows.
TEST(TextShaper, RunsTakeTheFaceOfTheirScript) {
    FontFaces& faces = TextTestFonts::Serif()->Faces();
    constexpr int Chinese = 0;
    constexpr int Latin = 2;  // slot of the second face, regular
    struct Case {
        std::u32string text;
        std::vector<int> slots;
    };
    for (const Case& c :
         {Case{U"你好", {Chinese, Chinese}}, Case{U"Hi你", {Latin, Latin, Chinese}},
          Case{U"你1，", {Chinese, Chinese, Chinese}},
          Case{U"Hi 1,", {Latin, Latin, Latin, Latin, Latin}}, Case{U"1你", {Chinese, Chinese}}}) {
        std::vector<ShapedGlyph> glyphs;
        std::vector<ShapedGlyph> characters;
        TextShaper::Shape(faces, c.text, false, glyphs, characters);
        std::vector<int> slots;
        // The expected lists have one slot for each input character, so characters must keep that
        // count and order.
        for (const ShapedGlyph& character : characters) {
            slots.push_back(character.slot);
        }
        EXPECT_EQ(slots, c.slots) << c.text.size() << " characters";
    }
}

// Each wanted character has its own source. The JSON gives a key, an escape that must be decoded
// to 你, and a nested value; the C++ file gives a string literal. Broken.json cannot be parsed, yet
// AddFile must succeed and still collect 缝, which appears nowhere else. A, ~ and the Chinese comma
// and full stop come from AddDefaults.
TEST(FontCharacterSet, CollectsContentStringsAndSourceLiterals) {
    const test::TemporaryDirectory root;
    test::WriteFileText(root.Path() / "Content.json",
                        R"({"钥匙": ["\u4f60", {"text": "门"}], "size": 34})");
    test::WriteFileText(root.Path() / "Screen.cpp", "Label(\"继续游戏\"); // ok\n");
    test::WriteFileText(root.Path() / "Broken.json", "{\"门缝\": ");
    FontCharacterSet set;
    set.AddDefaults();
    for (const char* file : {"Content.json", "Screen.cpp", "Broken.json"}) {
        EXPECT_TRUE(set.AddFile(root.Path() / file));
    }
    const std::vector<char32_t> characters = set.Characters();
    const auto has = [&characters](char32_t c) {
        return std::find(characters.begin(), characters.end(), c) != characters.end();
    };
    for (const char32_t c : std::u32string(U"钥匙你门继续游戏缝A~，。")) {
        EXPECT_TRUE(has(c)) << static_cast<unsigned>(c);
    }
    EXPECT_FALSE(has(U'\t'));
}

}  // namespace
}  // namespace qm
