// The candle and the box of matches.
#include <cmath>

#include "Items.h"

namespace qm::items {

namespace {

using art::Hex;
using art::Rgb;

const Rgb Ink = Hex("#1c1712", 0.85);

// A tall unlit candle with wax runs, standing in a brass dish.
void PaintCandle(const art::ArtCanvas& canvas) {
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, 256, 440);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, 170, 0, 2 * M_PI);
    cairo_restore(cr);
    ShadeAcross(cr, 86, 0, 426, 0, Hex("#6d4f1b"), Hex("#f4d98a"));
    Outline(cr, Ink, 4);
    // Wax body: straight sides, a soft top and runs of wax.
    cairo_move_to(cr, 196, 120);
    cairo_curve_to(cr, 220, 108, 292, 108, 316, 120);
    cairo_line_to(cr, 316, 430);
    cairo_curve_to(cr, 290, 446, 222, 446, 196, 430);
    cairo_close_path(cr);
    ShadeAcross(cr, 196, 0, 316, 0, Hex("#cfc2a4"), Hex("#fffaf0"));
    Outline(cr, Ink, 5);
    for (const auto& [x, length] : {std::pair{214.0, 70.0}, {262.0, 120.0}, {300.0, 46.0}}) {
        cairo_move_to(cr, x, 118);
        cairo_line_to(cr, x, 118 + length);
        Outline(cr, Hex("#fffdf6", 0.9), 12);
    }
    cairo_move_to(cr, 256, 114);
    cairo_curve_to(cr, 254, 96, 262, 88, 258, 72);
    Outline(cr, Hex("#231a12"), 5);
}

// A slide box half open, a few matches inside and one lying in front.
void PaintMatches(const art::ArtCanvas& canvas) {
    cairo_t* cr = canvas.Cr();
    const auto match = [cr](double x0, double y0, double x1, double y1) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        Outline(cr, Hex("#5a3d1c"), 14);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        Outline(cr, Hex("#e2bf84"), 9);
        cairo_arc(cr, x1, y1, 11, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.62, 0.12, 0.09);
        cairo_fill_preserve(cr);
        Outline(cr, Ink, 2);
    };
    // The drawer, pulled out to the right, with its matches.
    cairo_rectangle(cr, 170, 186, 270, 120);
    ShadeAcross(cr, 0, 186, 0, 306, Hex("#9a7a4e"), Hex("#e8d3a8"));
    Outline(cr, Ink, 4);
    for (int row = 0; row < 5; ++row) {
        match(180, 206 + row * 20, 420, 204 + row * 20);
    }
    // The sleeve with its label and striking strip.
    cairo_rectangle(cr, 70, 170, 250, 152);
    ShadeAcross(cr, 0, 170, 0, 322, Hex("#1f3c5a"), Hex("#3f77a6"));
    Outline(cr, Ink, 5);
    cairo_rectangle(cr, 70, 322, 250, 22);
    cairo_set_source_rgb(cr, 0.33, 0.22, 0.17);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 4);
    cairo_rectangle(cr, 100, 196, 190, 100);
    cairo_set_source_rgb(cr, 0.93, 0.87, 0.74);
    cairo_fill_preserve(cr);
    Outline(cr, Hex("#7a2b22"), 4);
    cairo_arc(cr, 195, 246, 30, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.75, 0.19, 0.12);
    cairo_fill(cr);
    canvas.Text("火", "Noto Serif CJK SC Bold 34", 195, 246, Hex("#f7ecd6"));
    match(150, 420, 380, 388);
}

}  // namespace

void PaintLights(const std::filesystem::path& out) {
    Picture(out / "蜡烛.png", 512, 512, PaintCandle);
    Picture(out / "火柴.png", 512, 512, PaintMatches);
}

}  // namespace qm::items
