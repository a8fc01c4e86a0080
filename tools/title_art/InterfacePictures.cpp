// The square control pictures under "Interface/" and the in-game menu's book icon: parchment
// line work on a dark disc, so they read over light and dark paintings alike.
#include <cmath>

#include "Painters.h"
#include "Sheet.h"

namespace qm::titleart {
namespace {

constexpr int Side = 256;
const art::Rgb Paper = art::Hex("#E6DAC0");

// The disc every control sits on: dark glass with a parchment rim.
void Disc(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    // Kept as a function because the path is traced twice, for the shadow and for the glass.
    // Radius 104 leaves 24 pixels to each edge, room for the rim's outer half and the shadow.
    const auto disc = [](cairo_t* c) { cairo_arc(c, Side / 2.0, Side / 2.0, 104, 0, 2 * M_PI); };
    sheet.Soft(disc, art::Hex("#000000", 0.7), 8, 0, 5);
    disc(cr);
    // The inner circle sits up and left of the centre at 128, 128, so the lighter tone reads as a
    // highlight there.
    cairo_pattern_t* glass = cairo_pattern_create_radial(110, 96, 10, 128, 128, 110);
    cairo_pattern_add_color_stop_rgba(glass, 0.0, 0.2, 0.15, 0.11, 0.9);
    cairo_pattern_add_color_stop_rgba(glass, 1.0, 0.07, 0.05, 0.04, 0.9);
    cairo_set_source(cr, glass);
    // Preserve keeps the circle for the rim stroke below; a plain fill would clear it.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only releases ours.
    cairo_pattern_destroy(glass);
    sheet.Ink(Paper);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_arc(cr, Side / 2.0, Side / 2.0, 90, 0, 2 * M_PI);
    sheet.Ink(Paper.WithAlpha(0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Strokes whatever path the caller has built and clears it, so the path must be complete before
// the call.
void Stroke(const Sheet& sheet, double width) {
    sheet.Ink(Paper);
    cairo_set_line_width(sheet.Cr(), width);
    cairo_stroke(sheet.Cr());
}

void PaintClose(const std::filesystem::path& file) {
    Sheet sheet(Side, Side);
    Disc(sheet);
    cairo_t* cr = sheet.Cr();
    // Both strokes run 38 pixels either side of the centre: 128 - 38 is 90 and 128 + 38 is 166.
    cairo_move_to(cr, 90, 90);
    cairo_line_to(cr, 166, 166);
    cairo_move_to(cr, 166, 90);
    cairo_line_to(cr, 90, 166);
    Stroke(sheet, 16);
    sheet.Save(file);
}

void PaintArrow(const std::filesystem::path& file, bool left) {
    Sheet sheet(Side, Side);
    Disc(sheet);
    cairo_t* cr = sheet.Cr();
    // The right arrow is the left one mirrored by x to 256 - x, so the tip at 98 lands on 158.
    // Flipping only after Disc keeps the highlight on the same side for both.
    if (!left) {
        cairo_translate(cr, Side, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 150, 76);
    cairo_line_to(cr, 98, 128);
    cairo_line_to(cr, 150, 180);
    Stroke(sheet, 20);
    sheet.Save(file);
}

// A closed book with a ribbon and a small moth on its cover.
void PaintPauseIcon(const std::filesystem::path& file) {
    Sheet sheet(292, 316);
    cairo_t* cr = sheet.Cr();
    const auto cover = [](cairo_t* c) {
        PolygonPath(c, {{60, 40}, {236, 28}, {250, 262}, {72, 280}});
    };
    sheet.Soft(cover, art::Hex("#000000", 0.7), 10, 0, 5);
    // The page edge goes down before the cover, so the cover's outline is drawn over their shared
    // border.
    PolygonPath(cr, {{72, 280}, {250, 262}, {254, 282}, {80, 300}});
    sheet.Ink(art::Hex("#CFC1A2"));
    cairo_fill(cr);
    cover(cr);
    // The outline stroke below has no path of its own: it relies on the one from cover still being
    // current after Shade.
    Shade(cr, 60, 40, 250, 280, art::Hex("#542B1F"), art::Hex("#29140F"), true);
    sheet.Ink(Paper);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_move_to(cr, 92, 46);
    cairo_line_to(cr, 104, 270);
    sheet.Ink(Paper.WithAlpha(0.5));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The ribbon hangs out below the pages.
    PolygonPath(cr, {{196, 266}, {200, 306}, {212, 294}, {222, 304}, {218, 264}});
    sheet.Ink(art::Hex("#9A2A2A"));
    cairo_fill(cr);
    // Moth emblem: two pairs of wings and a body.
    cairo_save(cr);
    // The origin moves to the moth's middle so that its wings can be mirrored about x = 0; the
    // restore at the end undoes both this and the slight tilt.
    cairo_translate(cr, 170, 150);
    cairo_rotate(cr, -0.06);
    // Multiplying x by 1 and then -1 draws each wing and its mirror image: a control point at 58
    // becomes -58.
    for (const double side : {1.0, -1.0}) {
        cairo_move_to(cr, 0, -6);
        cairo_curve_to(cr, side * 20, -44, side * 58, -40, side * 56, -16);
        cairo_curve_to(cr, side * 52, 2, side * 24, 6, 0, 4);
        cairo_move_to(cr, 0, 6);
        cairo_curve_to(cr, side * 24, 8, side * 44, 22, side * 34, 40);
        cairo_curve_to(cr, side * 22, 50, side * 6, 32, 0, 14);
    }
    sheet.Ink(Paper.WithAlpha(0.85));
    // All four wings are filled as one path, so the 0.85 alpha is applied in a single pass.
    cairo_fill(cr);
    cairo_move_to(cr, 0, -14);
    cairo_line_to(cr, 0, 34);
    sheet.Ink(art::Hex("#2A140E"));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
    sheet.Save(file);
}

}  // namespace

void PaintInterfacePictures(const std::filesystem::path& pack) {
    PaintClose(pack / "Interface" / "Close.png");
    PaintArrow(pack / "Interface" / "NavigateLeft.png", true);
    PaintArrow(pack / "Interface" / "NavigateRight.png", false);
    PaintPauseIcon(pack / "TitleMenu" / "pause-icon.png");
}

}  // namespace qm::titleart
