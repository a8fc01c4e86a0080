#pragma once

// The texts a picture's painters write into it, noted as they are written, so the contrast of
// every word the player reads can be checked against what lies under it.
#include <cairo.h>

#include <string>
#include <vector>

#include "Art.h"

namespace qm::stageb {

struct WrittenText {
    std::string text;
    // The ink's box on the picture, in pixels from the top-left.
    Px box;
};

// Notes a text whose ink fills the box (in the current user space) on this thread's picture.
void NoteText(cairo_t* cr, const std::string& text, const Px& box);
// The texts noted on this thread since the last call.
std::vector<WrittenText> TakeTexts();

}  // namespace qm::stageb
