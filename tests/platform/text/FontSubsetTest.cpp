// Faces cut down with hb-subset keep their glyph numbers and layout features: every character
// the asset covers shapes to the same glyphs at the same places, and rasterises to the same
// distance field, so the baked atlas is what it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/text/FontAssetInfo.h"
#include "platform/text/FontFaces.h"
#include "platform/text/GlyphRasterizer.h"
#include "platform/text/TextShaper.h"
#include "platform/text/Utf8.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

// Reads the face list out of the baked asset, so the test uses the very faces the atlas was made
// from. If the asset cannot be read as a FontAssetInfo, the failure is recorded and an empty list
// returned, which the caller stops on; ASSERT macros cannot be used in a function that returns a
// value.
std::vector<BakedFace> BakedFaces() {
    const std::string text =
        test::ReadFileText(std::filesystem::path(QUILLMERE_TEST_PACK) / "Fonts/TestSerif.json");
    std::string error;
    const std::optional<FontAssetInfo> info =
        FontAssetInfo::FromJson(nlohmann::ordered_json::parse(text), error);
    EXPECT_TRUE(info) << error;
    return info ? info->faces : std::vector<BakedFace>{};
}

// The same faces as the pack made with QUILLMERE_SUBSET_FONTS gives them to the game.
FontFaceFile Subset(const FontFaceFile& whole) {
    // The face index moves into the file name, and each cut file is opened at index 0: Serif.ttc
    // at index 2 becomes Serif-2.otf.
    const std::string stem = std::filesystem::path(whole.path).stem().string();
    return {std::string(QUILLMERE_TEST_SUBSET_PACK) + "/Fonts/Faces/" + stem + "-" +
                std::to_string(whole.index) + ".otf",
            0, whole.embolden};
}

std::vector<char32_t> TestCharacters() {
    std::vector<char32_t> characters;
    Utf8::Decode(test::ReadFileText(std::filesystem::path(QUILLMERE_TEST_FIXTURES) /
                                    "fonts/TestCharacters.txt"),
                 characters);
    // Line feeds only lay out the fixture file and are not characters to shape.
    std::erase_if(characters, [](char32_t c) { return c == U'\n'; });
    return characters;
}

// The four-iterator form of std::equal also fails when the lengths differ. Advances and offsets
// are compared exactly, with no tolerance.
bool SameGlyphs(const std::vector<ShapedGlyph>& a, const std::vector<ShapedGlyph>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const ShapedGlyph& x, const ShapedGlyph& y) {
            return x.slot == y.slot && x.glyph == y.glyph && x.cluster == y.cluster &&
                   x.advance == y.advance && x.xOffset == y.xOffset && x.yOffset == y.yOffset;
        });
}

TEST(FontSubsetTest, ACutFaceShapesAndRasterisesAsTheWholeOne) {
    const std::vector<BakedFace> whole = BakedFaces();
    ASSERT_FALSE(whole.empty());
    // Copying keeps the order of the faces, so a slot number means the same face in both lists.
    std::vector<BakedFace> cut = whole;
    for (BakedFace& face : cut) {
        face.regular = Subset(face.regular);
        face.bold = Subset(face.bold);
        ASSERT_TRUE(std::filesystem::exists(face.regular.path)) << face.regular.path;
    }
    FontFaces wholeFaces(whole);
    FontFaces cutFaces(cut);
    const std::vector<char32_t> text = TestCharacters();
    ASSERT_FALSE(text.empty());
    GlyphRasterizer rasterizer(48.0f, 8);
    for (const bool bold : {false, true}) {
        std::vector<ShapedGlyph> wholeGlyphs;
        std::vector<ShapedGlyph> cutGlyphs;
        std::vector<ShapedGlyph> characters;
        TextShaper::Shape(wholeFaces, text, bold, wholeGlyphs, characters);
        // The last argument is reused by both calls and not compared; only the glyph lists matter
        // here.
        TextShaper::Shape(cutFaces, text, bold, cutGlyphs, characters);
        EXPECT_TRUE(SameGlyphs(wholeGlyphs, cutGlyphs)) << (bold ? "bold" : "regular");
        for (const ShapedGlyph& glyph : wholeGlyphs) {
            // Such a glyph has no face to rasterise from. In C++ -1 / 2 is 0, so without the skip
            // it would be drawn from the first face.
            if (glyph.slot < 0) {
                continue;
            }
            // A slot holds both face and weight: 4 is the regular and 5 the bold of face 2.
            const int face = glyph.slot / 2;
            const bool slotBold = glyph.slot % 2 == 1;
            const SdfGlyph original = rasterizer.Rasterize(
                slotBold ? whole[face].bold : whole[face].regular, glyph.glyph);
            // Takes the glyph number shaped with the whole face, so it finds the same letter only
            // if cutting kept the numbering.
            const SdfGlyph subset =
                rasterizer.Rasterize(slotBold ? cut[face].bold : cut[face].regular, glyph.glyph);
            // Two failed glyphs could compare equal and pass, so a failure stops the test first.
            ASSERT_FALSE(original.failed);
            EXPECT_EQ(original.pixels, subset.pixels) << "glyph " << glyph.glyph;
            EXPECT_EQ(original.left, subset.left);
            EXPECT_EQ(original.top, subset.top);
        }
    }
}

}  // namespace
}  // namespace qm
