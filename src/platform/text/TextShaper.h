#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/text/FontFaces.h"

namespace qm {

// Splits a text into runs of one script (digits and punctuation join their neighbours), picks
// each character's face within its run and shapes runs of one face with HarfBuzz. Gives one
// glyph per character: its first, carrying the advance of any further glyph of the same
// character; a character that shares a glyph with the one before it, or that no face has, keeps
// slot -1.
class TextShaper {
public:
    static void Shape(FontFaces& faces, std::span<const char32_t> text, bool bold,
                      std::vector<ShapedGlyph>& glyphs, std::vector<ShapedGlyph>& characters);

private:
    // End of the script run starting at `start`, and its script.
    static int RunEnd(std::span<const char32_t> text, int start, std::uint32_t& script);
    static void ShapeRun(FontFaces& faces, std::span<const char32_t> text, int start, int end,
                         std::uint32_t script, bool bold, std::vector<ShapedGlyph>& glyphs);
    static void Assign(std::span<const ShapedGlyph> glyphs, std::vector<ShapedGlyph>& characters);
};

}  // namespace qm
