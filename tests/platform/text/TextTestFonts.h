#pragma once

#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/text/FontAsset.h"
#include "platform/text/FontDescriptor.h"
#include "platform/text/TextGeometry.h"
#include "platform/text/TextLayoutSettings.h"

namespace qm::test {

// A small font asset with the shipped Serif faces, baked once by the build into the test pack
// (tests/fixtures/fonts lists its faces and characters).
class TextTestFonts {
public:
    // The fixture's faces under another asset name.
    static FontDescriptor SerifDescriptor(const std::string& asset);
    // The pack the fixture asset "Fonts/TestSerif" lives in.
    static Resources& Pack();
    // A fresh load of the fixture, so glyphs added at run time by one test do not leak into
    // another.
    static std::shared_ptr<FontAsset> FreshSerif();
    // The cached fixture asset.
    static std::shared_ptr<FontAsset> Serif();
};

// A descriptor naming only the asset, as the game's content does.
FontDescriptor AssetNamed(const std::string& path);
// Settings for a text in the ink colour, in a wide rectangle, top-left.
TextLayoutSettings Settings(const std::string& text, float fontSize = 40.0f,
                            Rect rect = {0.0f, 0.0f, 1000.0f, 400.0f});
// The text laid out with the cached fixture asset.
TextGeometry LaidOut(const TextLayoutSettings& settings);
// The largest distance value the quad starting at `first` shows of its atlas: above 128 when
// its uvs cover ink.
std::uint8_t InkUnderQuad(const GlyphMesh& mesh, std::size_t first);

}  // namespace qm::test
