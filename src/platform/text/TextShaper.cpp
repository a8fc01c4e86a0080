/*
 * Gives one glyph per character of a text. The text is cut into script runs, each run is cut again
 * wherever the face changes, and the pieces are shaped in text order into one glyph list. That
 * list is then folded onto the characters through each glyph's cluster, which has to be an index
 * into the whole text, not into its piece.
 */
#include "platform/text/TextShaper.h"

#include <algorithm>

namespace qm {

int TextShaper::RunEnd(std::span<const char32_t> text, int start, std::uint32_t& script) {
    script = FontFaces::ScriptOf(text[static_cast<std::size_t>(start)]);
    int end = start + 1;
    for (; end < static_cast<int>(text.size()); ++end) {
        const std::uint32_t next = FontFaces::ScriptOf(text[static_cast<std::size_t>(end)]);
        // Weak characters never end a run, so a text made only of them is one run that keeps its
        // first character's weak script.
        if (FontFaces::IsWeakScript(next)) {
            continue;
        }
        if (FontFaces::IsWeakScript(script)) {
            script = next;  // leading digits and punctuation take the first real script
        } else if (next != script) {
            break;
        }
    }
    return end;
}

void TextShaper::ShapeRun(FontFaces& faces, std::span<const char32_t> text, int start, int end,
                          std::uint32_t script, bool bold, std::vector<ShapedGlyph>& glyphs) {
    int pieceStart = start;
    int pieceFace = -1;
    for (int i = start; i <= end; ++i) {
        int face = pieceFace;
        if (i < end) {
            face = faces.FaceFor(text[static_cast<std::size_t>(i)], script);
            // A character no face has is shaped with its neighbours and shows nothing.
            face = face < 0 ? std::max(pieceFace, 0) : face;
        }
        // The step at i == end only flushes the last piece. With faces 0, 0, 1 for characters 0 to
        // 2, characters 0 and 1 are shaped at i = 2 and character 2 at i = 3.
        if (i == end || (face != pieceFace && i > pieceStart)) {
            faces.Shape(text, pieceStart, i - pieceStart, script, std::max(pieceFace, 0), bold,
                        glyphs);
            pieceStart = i;
        }
        pieceFace = face;
    }
}

void TextShaper::Assign(std::span<const ShapedGlyph> glyphs, std::vector<ShapedGlyph>& characters) {
    for (const ShapedGlyph& glyph : glyphs) {
        ShapedGlyph& character = characters[static_cast<std::size_t>(glyph.cluster)];
        if (character.slot < 0) {
            character = glyph;
        } else {
            character.advance += glyph.advance;  // a mark or second glyph of the same letter
        }
    }
}

void TextShaper::Shape(FontFaces& faces, std::span<const char32_t> text, bool bold,
                       std::vector<ShapedGlyph>& glyphs, std::vector<ShapedGlyph>& characters) {
    // Sized before the early return, so the caller can index it by character even when there are
    // no faces.
    characters.assign(text.size(), ShapedGlyph{});
    glyphs.clear();
    if (faces.SlotCount() == 0) {
        return;
    }
    const int count = static_cast<int>(text.size());
    for (int start = 0; start < count;) {
        std::uint32_t script = 0;
        const int end = RunEnd(text, start, script);
        ShapeRun(faces, text, start, end, script, bold, glyphs);
        start = end;
    }
    Assign(glyphs, characters);
}

}  // namespace qm
