/*
 * Draws laid-out text into an in-memory image and counts the inked pixels, which shows the result
 * on screen rather than the geometry alone. One test compares regular with bold letters; the other
 * stacks samples down a single image and saves it.
 */
#include <gtest/gtest.h>

#include "SdfPreview.h"
#include "TextTestFonts.h"

namespace qm {
namespace {

using test::Settings;

int InkOf(const TextLayoutSettings& settings) {
    test::SdfPreview preview(400, 100);
    preview.Draw(test::LaidOut(settings));
    return preview.InkPixels();
}

TEST(TextRendering, BoldLettersCarryClearlyMoreInk) {
    TextLayoutSettings settings = Settings("永远真的 Hello", 40.0f, {0.0f, 0.0f, 400.0f, 100.0f});
    const int regular = InkOf(settings);
    settings.bold = true;
    const int bold = InkOf(settings);
    EXPECT_GT(regular, 1000);
    // Integer arithmetic: 1001 regular pixels give 5005 / 4 = 1251, which bold must exceed.
    EXPECT_GT(bold, regular * 5 / 4);
}

// Kept as an artefact for people to look at: the game's sizes, and twice the largest.
TEST(TextRendering, SampleAtTheGameSizesIsSaved) {
    test::SdfPreview preview(1400, 760);
    float top = 760.0f;
    for (const float size : {24.0f, 34.0f, 58.0f, 116.0f}) {
        for (const bool bold : {false, true}) {
            const char* text =
                size > 100.0f ? "永远，说 Hi" : "天地玄黄，宇宙洪荒。“你好” Hello, world!";
            // The rectangle's upper edge is at top, so lowering top by the preferred height puts
            // the next sample right below this one.
            TextLayoutSettings settings = Settings(text, size, {10.0f, 0.0f, 1380.0f, top});
            settings.bold = bold;
            const TextGeometry geometry = test::LaidOut(settings);
            preview.Draw(geometry);
            top -= geometry.preferredSize.y;
        }
    }
    EXPECT_GT(preview.InkPixels(), 0);
    EXPECT_TRUE(preview.SavePng(std::filesystem::current_path() / "artifacts/text/sample.png"));
}

}  // namespace
}  // namespace qm
