#include "TextTestFonts.h"

#include <gtest/gtest.h>

#include "platform/text/FontBaker.h"
#include "platform/text/FontCharacterSet.h"
#include "platform/text/TextLayout.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

constexpr const char* AssetPath = "Fonts/TestSerif";

std::filesystem::path BakedPack() {
    static TemporaryDirectory directory;
    static const bool baked = [] {
        FontCharacterSet characters;
        characters.AddDefaults();
        characters.AddText(TextTestFonts::Characters);
        const std::vector<char32_t> set = characters.Characters();
        return FontBaker(TextTestFonts::SerifDescriptor(AssetPath), {}).Bake(set, directory.Path());
    }();
    EXPECT_TRUE(baked);
    return directory.Path();
}

}  // namespace

FontDescriptor TextTestFonts::SerifDescriptor(const std::string& asset) {
    FontDescriptor latin;
    latin.family = "EBGaramond12";
    latin.bold = true;
    latin.scripts = {"Latn"};
    FontDescriptor serif;
    serif.asset = asset;
    serif.family = "Noto Serif CJK SC";
    serif.pattern = ":lang=zh-cn";
    serif.bold = true;
    serif.scripts = {"Hani"};
    serif.fallbacks = {latin};
    return serif;
}

Resources& TextTestFonts::Pack() {
    static Resources resources({BakedPack()});
    return resources;
}

std::shared_ptr<FontAsset> TextTestFonts::FreshSerif() {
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
