/*
 * Supplies the text tests with one shared font and with short ways to build settings and lay them
 * out. The pack is opened on first use and kept for the rest of the run, and fonts come from the
 * FontAsset cache, so tests share one font's state unless they ask for a fresh load.
 */
#include "TextTestFonts.h"

#include <gtest/gtest.h>

#include "platform/text/FontBaker.h"
#include "platform/text/TextLayout.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

constexpr const char* AssetPath = "Fonts/TestSerif";

}  // namespace

FontDescriptor TextTestFonts::SerifDescriptor(const std::string& asset) {
    const std::filesystem::path list =
        std::filesystem::path(QUILLMERE_TEST_FIXTURES) / "fonts/TestFonts.json";
    // Takes the first job in the list, so the list must not be empty and the wanted faces must
    // come first.
    FontDescriptor serif =
        FontBaker::ReadJobs(nlohmann::ordered_json::parse(ReadFileText(list))).front().font;
    serif.asset = asset;
    return serif;
}

Resources& TextTestFonts::Pack() {
    static Resources resources({QUILLMERE_TEST_PACK});
    return resources;
}

std::shared_ptr<FontAsset> TextTestFonts::FreshSerif() {
    // Must come before the lookup, which could otherwise return the font already cached.
    FontAsset::ClearCache();
    return Serif();
}

std::shared_ptr<FontAsset> TextTestFonts::Serif() {
    std::shared_ptr<FontAsset> font = FontAsset::Get(Pack(), AssetNamed(AssetPath));
    EXPECT_NE(font, nullptr);
    return font;
}

FontDescriptor AssetNamed(const std::string& path) {
    FontDescriptor descriptor;
    descriptor.asset = path;
    return descriptor;
}

TextLayoutSettings Settings(const std::string& text, float fontSize, Rect rect) {
    TextLayoutSettings settings;
    settings.text = text;
    settings.fontSize = fontSize;
    settings.rect = rect;
    settings.color = {51, 44, 37, 255};
    return settings;
}

TextGeometry LaidOut(const TextLayoutSettings& settings) {
    TextGeometry geometry;
    TextLayout::Layout(*TextTestFonts::Serif(), settings, geometry);
    return geometry;
}

std::uint8_t InkUnderQuad(const GlyphMesh& mesh, std::size_t first) {
    const Vector2 low = mesh.uvs[first];
    const Vector2 high = mesh.uvs[first + 2];
    std::uint8_t ink = 0;
    // Samples a 9 by 9 grid at tenths of the quad, leaving out its edges. With u from 0.2 to 0.4,
    // s = 5 reads at 0.3.
    for (int s = 1; s < 10; ++s) {
        for (int t = 1; t < 10; ++t) {
            ink = std::max(
                ink, mesh.atlas->AlphaAt(low.x + 0.1f * static_cast<float>(s) * (high.x - low.x),
                                         low.y + 0.1f * static_cast<float>(t) * (high.y - low.y)));
        }
    }
    return ink;
}

}  // namespace qm::test
