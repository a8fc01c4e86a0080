#pragma once

#include <vector>

#include "platform/text/FontAsset.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/TextGeometry.h"
#include "platform/text/TextLayoutSettings.h"
#include "platform/text/TextShaper.h"

namespace qm {

// Shapes and lays out a text with a font asset: runs split by script and shaped with HarfBuzz,
// wrapping (Chinese between any two ideographs, never before closing punctuation), alignment,
// truncation, spacing, margins and the maximum number of visible characters. Never touches GL.
// Reuses the output's buffers, so laying out the same text again does not allocate.
//
// Vertically, top rows put the first line's ascender at the top margin, bottom rows the last
// line's descender at the bottom margin, and the middle row centres the ink of the text (top of
// its first line's letters to bottom of its last line's), so a caption sits where it looks
// centred. A truncated text shows only the lines that fit the rectangle's height whole.
class TextLayout {
public:
    static void Layout(FontAsset& font, const TextLayoutSettings& settings, TextGeometry& output);

private:
    // Working buffers kept per thread, so steady layouts allocate nothing.
    struct Buffers {
        std::vector<char32_t> text;
        std::vector<int> utf16Index;
        std::vector<ShapedGlyph> glyphs;
        std::vector<ShapedGlyph> characters;
        std::vector<float> advances;
        std::vector<TextLine> lines;
    };

    TextLayout(FontAsset& font, const TextLayoutSettings& settings, TextGeometry& output);
    static Buffers& ThreadBuffers();

    void PrepareMeshes();
    void Shape();
    void BreakLines();
    int LinesShown() const;
    float BlockHeight(int lines) const;
    float FirstBaseline(int lines) const;
    float MidlineBaseline(int lines) const;
    // Highest and lowest ink of a line's letters relative to its baseline.
    std::pair<float, float> LineInk(const TextLine& line) const;
    float LineStart(const TextLine& line) const;
    void EmitLine(const TextLine& line, int number, bool shown, float baseline);
    // Gives character i its quad when it has one to show.
    void EmitLetter(int i, float penX, float baseline, TextCharacterInfo& info);
    void FinishSizes(int linesShown);

    FontAsset& font_;
    const TextLayoutSettings& settings_;
    TextGeometry& output_;
    Buffers& buffers_;
    float scale_;        // layout units per atlas pixel
    float spacing_;      // extra advance after every character
    float lineAdvance_;  // baseline to baseline
    float ascender_;
    float descender_;
};

}  // namespace qm
