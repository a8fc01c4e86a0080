// The rug close-up: the woven board the letters lie on, the patterned edge beneath it and the
// three letters, cut out with transparent surroundings so only the letter itself can be grabbed.
#include <cmath>
#include <string>

#include "ArtCanvas.h"
#include "Pictures.h"

namespace qm::art {

namespace {

void Diamond(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_move_to(cr, cx, cy - ry);
    cairo_line_to(cr, cx + rx, cy);
    cairo_line_to(cr, cx, cy + ry);
    cairo_line_to(cr, cx - rx, cy);
    cairo_close_path(cr);
}

// A woven border band: alternating diamonds between two rules.
void Band(const ArtCanvas& canvas, double x, double y, double w, double h) {
    cairo_t* cr = canvas.Cr();
    canvas.SetColor(Hex("#1f2a3d"));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    const double step = h * 1.2;
    int index = 0;
    for (double cx = x + step * 0.5; cx < x + w; cx += step, ++index) {
        canvas.SetColor(index % 2 == 0 ? Hex("#c9a45c") : Hex("#8c2f2a"));
        Diamond(cr, cx, y + h * 0.5, h * 0.42, h * 0.36);
        cairo_fill(cr);
    }
}

void PaintBoard(const std::filesystem::path& file) {
    const int w = 941;
    const int h = 680;
    ArtCanvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    canvas.Fill(Hex("#5b1f1d"));
    Random random(310);
    canvas.Grain(random, 0, 0, w, h, Hex("#2a0c0b", 0.35), 120);
    Band(canvas, 0, 0, w, 44);
    Band(canvas, 0, h - 44, w, 44);
    canvas.SetColor(Hex("#c9a45c", 0.6));
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 60, 64, w - 120, h - 128);
    cairo_stroke(cr);
    // The bed's place: three faint medallions stacked down the middle of the field.
    for (const double fraction : {0.27, 0.5, 0.73}) {
        canvas.SetColor(Hex("#e0c48a", 0.10));
        Diamond(cr, w * 0.5, h * (1 - fraction), 120, 70);
        cairo_fill(cr);
        canvas.SetColor(Hex("#e0c48a", 0.22));
        cairo_set_line_width(cr, 2);
        Diamond(cr, w * 0.5, h * (1 - fraction), 120, 70);
        cairo_stroke(cr);
    }
    canvas.Glow(w * 0.7, h * 0.2, 520, Hex("#f2b263", 0.16));
    canvas.Noise(random, 0.08);
    canvas.Vignette(0.45);
    canvas.Save(file);
}

void PaintReference(const std::filesystem::path& file) {
    ArtCanvas canvas(1920, 1080);
    cairo_t* cr = canvas.Cr();
    Random random(311);
    canvas.VerticalGradient(0, 1080, Hex("#2b1d14"), Hex("#160e09"));
    canvas.Grain(random, 0, 0, 1920, 1080, Hex("#0b0705", 0.5), 140);
    // The rug's edge runs along the bottom; only that strip is ever shown.
    canvas.SetColor(Hex("#5b1f1d"));
    cairo_rectangle(cr, 700, 880, 1220, 200);
    cairo_fill(cr);
    Band(canvas, 700, 920, 1220, 64);
    for (double x = 712; x < 1920; x += 18) {
        canvas.SetColor(Hex("#d9c39a", 0.8));
        cairo_rectangle(cr, x, 1010, 5, 60);
        cairo_fill(cr);
    }
    canvas.Glow(1300, 700, 700, Hex("#f2b263", 0.14));
    canvas.Noise(random, 0.06);
    canvas.Save(file);
}

void PaintLetter(const std::filesystem::path& file, const std::string& letter) {
    ArtCanvas canvas(544, 512);
    cairo_t* cr = canvas.Cr();
    const std::string font = "EB Garamond 12 Bold 400";
    canvas.TextInRect(letter, font, 104, 68, 336, 384, Hex("#120806", 0.55));
    cairo_save(cr);
    cairo_push_group(cr);
    canvas.TextInRect(letter, font, 96, 56, 336, 384, Hex("#ffffff"));
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 56, 0, 440);
    cairo_pattern_add_color_stop_rgb(gold, 0, 0.96, 0.86, 0.60);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.72, 0.52, 0.24);
    cairo_set_source(cr, gold);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(gold);
    cairo_pattern_destroy(mask);
    cairo_restore(cr);
    canvas.Save(file);
}

}  // namespace

void PaintRug(const std::filesystem::path& out) {
    PaintBoard(out / "Board.png");
    PaintReference(out / "Reference.png");
    PaintLetter(out / "LetterB.png", "B");
    PaintLetter(out / "LetterE.png", "E");
    PaintLetter(out / "LetterD.png", "D");
}

}  // namespace qm::art
