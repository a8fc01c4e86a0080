/*
 * Collects texts with device-space boxes in a per-thread list, which taking them empties so the
 * next picture starts fresh.
 */
#include "PictureText.h"

#include "Geometry.h"

#include <utility>

namespace qm::stageb {

namespace {

thread_local std::vector<WrittenText> written;

}  // namespace

void NoteText(cairo_t* cr, const std::string& text, const Px& box) {
    written.push_back({text, OnDevice(cr, box)});
}

std::vector<WrittenText> TakeTexts() {
    return std::exchange(written, {});
}

}  // namespace qm::stageb
