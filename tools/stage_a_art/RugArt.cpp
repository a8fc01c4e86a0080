// The rug: teal, with a flowered border and flowers scattered over the field, the same rug in the
// close-up and in the room. Three faint medallions down the middle of the field show where the
// letters go, one above the other. The letters are cut out with transparent surroundings, each
// glyph small enough that three stacked letters never touch.
#include <array>
#include <cmath>
#include <string>

#include "ArtCanvas.h"
#include "Pictures.h"

namespace qm::art {

namespace {

constexpr double BorderHeight = 56;

void Diamond(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_move_to(cr, cx, cy - ry);
    cairo_line_to(cr, cx + rx, cy);
    cairo_line_to(cr, cx, cy + ry);
    cairo_line_to(cr, cx - rx, cy);
    cairo_close_path(cr);
}

// A five-petalled woven flower with a pale heart.
void Flower(const ArtCanvas& canvas, double cx, double cy, double radius, const Rgb& petal) {
    cairo_t* cr = canvas.Cr();
    canvas.SetColor(Hex("#5b7657"));
    cairo_rectangle(cr, cx - radius * 0.08, cy, radius * 0.16, radius * 1.5);
    cairo_fill(cr);
    canvas.SetColor(petal);
    for (int leaf = 0; leaf < 5; ++leaf) {
        const double angle = leaf * 2 * M_PI / 5 - M_PI / 2;
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(angle) * radius * 0.5,
                        cy + std::sin(angle) * radius * 0.5);
        cairo_rotate(cr, angle);
        cairo_scale(cr, radius * 0.55, radius * 0.36);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    canvas.SetColor(Hex("#efe2bf"));
    cairo_arc(cr, cx, cy, radius * 0.22, 0, 2 * M_PI);
    cairo_fill(cr);
}

const std::array<Rgb, 3>& FlowerColours() {
    static const std::array<Rgb, 3> colours{Hex("#dcb85a"), Hex("#789367"), Hex("#cb7956")};
    return colours;
}

// The border: a dark teal band between two gold rules, with a row of small flowers.
void Band(const ArtCanvas& canvas, double x, double y, double w, double h) {
    cairo_t* cr = canvas.Cr();
    canvas.SetColor(Hex("#1f3136"));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    canvas.SetColor(Hex("#c9a45c", 0.8));
    cairo_rectangle(cr, x, y + 4, w, 3);
    cairo_rectangle(cr, x, y + h - 7, w, 3);
    cairo_fill(cr);
    const double step = h * 1.3;
    int index = 0;
    for (double cx = x + step * 0.5; cx < x + w; cx += step, ++index) {
        Flower(canvas, cx, y + h * 0.44, h * 0.3, FlowerColours()[index % 3]);
    }
}

}  // namespace

void DrawRugField(const ArtCanvas& canvas) {
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Cr();
    canvas.Fill(Hex("#3a4e55"));
    Random random(310);
    canvas.Grain(random, 0, 0, w, h, Hex("#1b2a2e", 0.35), 120);
    Band(canvas, 0, 0, w, BorderHeight);
    Band(canvas, 0, h - BorderHeight, w, BorderHeight);
    canvas.SetColor(Hex("#c9a45c", 0.6));
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 60, BorderHeight + 16, w - 120, h - 2 * BorderHeight - 32);
    cairo_stroke(cr);
    // Flowers in two columns on either side; the middle is kept for the letters.
    int index = 0;
    for (const double u : {0.11, 0.21, 0.79, 0.89}) {
        for (const double v : {0.3, 0.5, 0.7}) {
            Flower(canvas, w * u, h * v - 10, 34, FlowerColours()[index++ % 3]);
        }
    }
    // The bed's place: three faint medallions stacked down the middle of the field.
    for (const double fraction : {0.27, 0.5, 0.73}) {
        canvas.SetColor(Hex("#e0c48a", 0.12));
        Diamond(cr, w * 0.5, h * (1 - fraction), 120, 70);
        cairo_fill(cr);
        canvas.SetColor(Hex("#e0c48a", 0.3));
        cairo_set_line_width(cr, 2);
        Diamond(cr, w * 0.5, h * (1 - fraction), 120, 70);
        cairo_stroke(cr);
    }
    canvas.Glow(w * 0.7, h * 0.2, 520, Hex("#f2b263", 0.14));
    canvas.Noise(random, 0.08);
}

void DrawLetter(const ArtCanvas& canvas, const std::string& letter) {
    cairo_t* cr = canvas.Cr();
    const std::string font = "EB Garamond 12 Bold 400";
    // The ink covers the middle of the picture only: stacked one step apart, the game's letter
    // boxes overlap, the glyphs inside them must not. The glyph sits a little left of centre so
    // its stem crosses the picture at a bit over a third of its width, where a finger grabs it.
    const double glyphWidth = 240;
    const double glyphHeight = 250;
    const double x = 132;
    const double y = (canvas.Height() - glyphHeight) * 0.5;
    canvas.TextInRect(letter, font, x + 6, y + 9, glyphWidth, glyphHeight, Hex("#120806", 0.55));
    cairo_save(cr);
    cairo_push_group(cr);
    canvas.TextInRect(letter, font, x, y, glyphWidth, glyphHeight, Hex("#ffffff"));
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, y, 0, y + glyphHeight);
    cairo_pattern_add_color_stop_rgb(gold, 0, 0.96, 0.86, 0.60);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.72, 0.52, 0.24);
    cairo_set_source(cr, gold);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(gold);
    cairo_pattern_destroy(mask);
    cairo_restore(cr);
}

namespace {

// The floor the rug's close-up lies on; the board is all of the rug there is to see.
void PaintReference(const std::filesystem::path& file) {
    ArtCanvas canvas(1920, 1080);
    Random random(311);
    canvas.VerticalGradient(0, 1080, Hex("#2b1d14"), Hex("#160e09"));
    canvas.Grain(random, 0, 0, 1920, 1080, Hex("#0b0705", 0.5), 140);
    canvas.Glow(1300, 700, 700, Hex("#f2b263", 0.14));
    canvas.Noise(random, 0.06);
    canvas.Save(file);
}

}  // namespace

void PaintRug(const std::filesystem::path& out) {
    const ArtCanvas board(RugBoardWidth, RugBoardHeight);
    DrawRugField(board);
    board.Save(out / "Board.png");
    PaintReference(out / "Reference.png");
    for (const char* letter : {"B", "E", "D"}) {
        const ArtCanvas canvas(LetterWidth, LetterHeight);
        DrawLetter(canvas, letter);
        canvas.Save(out / ("Letter" + std::string(letter) + ".png"));
    }
}

}  // namespace qm::art
