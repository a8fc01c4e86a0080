#pragma once

#include <limits>
#include <string>

#include "platform/Color32.h"
#include "platform/Rect.h"
#include "platform/text/TextAlignment.h"

namespace qm {

// Everything that decides where a text's letters go. Units are the element's local units.
struct TextLayoutSettings {
    std::string text;  // UTF-8
    float fontSize = 36.0f;
    bool bold = false;  // the faces' heavier weight, or thickened outlines where none exists
    Color32 color;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wordWrapping = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 0.0f;       // extra, in font units of 1/100 em, as designers give it
    float characterSpacing = 0.0f;  // extra, in 1/100 em
    float marginLeft = 0.0f;
    float marginTop = 0.0f;
    float marginRight = 0.0f;
    float marginBottom = 0.0f;
    // Quads always cover the glyph's whole distance field, so this changes nothing; designers
    // set it out of habit.
    bool extraPadding = false;
    // In UTF-16 code units, as narration offsets count.
    int maxVisibleCharacters = std::numeric_limits<int>::max();
    Rect rect;  // the element's rectangle in local units
};

}  // namespace qm
