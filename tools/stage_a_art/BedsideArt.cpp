// The hanging scroll above the bed: a crescent, a moth and the words "安眠" (sleep well). Hung the
// wrong way round it is mirrored, which the writing gives away at a glance.
#include <cmath>
#include <utility>

#include "ArtCanvas.h"
#include "Pictures.h"

namespace qm::art {

void DrawScroll(const ArtCanvas& canvas, bool mirrored) {
    const int w = ScrollWidth;
    const int h = ScrollHeight;
    cairo_t* cr = canvas.Cr();
    if (mirrored) {
        // Maps x to w - x for everything below, the writing included. It is not undone, so the
        // canvas must be a fresh one and stays mirrored for its caller.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    canvas.SetColor(Hex("#3a2616"));
    cairo_rectangle(cr, 0, 0, w, 26);
    cairo_rectangle(cr, 0, h - 26, w, 26);
    cairo_fill(cr);
    canvas.SetColor(Hex("#d9c8a4"));
    cairo_rectangle(cr, 14, 26, w - 28, h - 52);
    cairo_fill(cr);
    canvas.SetColor(Hex("#7a2b22", 0.85));
    cairo_set_line_width(cr, 4);
    cairo_rectangle(cr, 30, 44, w - 60, h - 88);
    cairo_stroke(cr);
    canvas.SetColor(Hex("#2a2f45"));
    cairo_arc(cr, 200, 130, 50, 0, 2 * M_PI);
    cairo_fill(cr);
    // Paper colour over the dark disc leaves the crescent. The centres are about 25 apart, so it
    // is 50 + 25 - 44 = 31 pixels at its thickest; this colour must match the paper's.
    canvas.SetColor(Hex("#d9c8a4"));
    cairo_arc(cr, 222, 118, 44, 0, 2 * M_PI);
    cairo_fill(cr);
    canvas.SetColor(Hex("#4b3826"));
    for (const double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 110, 230);
        // One wing path serves both sides, flipped about x = 110: its point at 60 lands on 170 and
        // on 50.
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 30, -40, 70, -30, 60, 10);
        cairo_curve_to(cr, 50, 30, 20, 20, 0, 10);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    canvas.Text("安", "Noto Serif CJK SC Bold 96", w * 0.5, 360, Hex("#1f1712"));
    canvas.Text("眠", "Noto Serif CJK SC Bold 96", w * 0.5, 480, Hex("#1f1712"));
    canvas.SetColor(Hex("#a3322a"));
    cairo_rectangle(cr, 190, 536, 34, 34);
    cairo_fill(cr);
    Random random(mirrored ? 41u : 42u);
    // Works on raw pixels, so the mirror does not flip the grain; the two versions get different
    // seeds.
    canvas.Noise(random, 0.07);
}

void PaintBedside(const std::filesystem::path& out) {
    // The plain name goes with the mirrored picture and `PatternAligned.png` with the one hung
    // correctly.
    for (const auto& [name, mirrored] :
         {std::pair{"Pattern.png", true}, {"PatternAligned.png", false}}) {
        // A new canvas each time, since DrawScroll leaves its mirror in place.
        const ArtCanvas canvas(ScrollWidth, ScrollHeight);
        DrawScroll(canvas, mirrored);
        canvas.Save(out / name);
    }
}

}  // namespace qm::art
