// The lilies: a vase with stems, leaves and two bloom hearts, and four petals painted apart in
// colour and in grey. Petal boxes are fractions of the base picture (y from the bottom), the
// same fractions the content asset uses for the petals in the room and in the close-up.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "ArtCanvas.h"
#include "Pictures.h"

namespace qm::art {

namespace {

constexpr int BaseWidth = LilyBaseWidth;
constexpr int BaseHeight = LilyBaseHeight;

struct PetalBox {
    double u, v, w, h;      // fractions of the base, v from the bottom
    double heartX, heartY;  // the bloom heart it grows from, base pixels from the top-left
};

constexpr std::array<PetalBox, 4> Petals{{{0.14, 0.66, 0.24, 0.17, 300, 300},
                                          {0.34, 0.72, 0.22, 0.19, 300, 300},
                                          {0.56, 0.54, 0.21, 0.16, 620, 440},
                                          {0.72, 0.60, 0.20, 0.18, 620, 440}}};

double BoxLeft(const PetalBox& box) {
    return box.u * BaseWidth;
}
double BoxTop(const PetalBox& box) {
    return (1 - box.v - box.h) * BaseHeight;
}

// A lily petal filling its box: a long leaf shape from the corner nearest its heart outwards,
// drawn with the box's top-left corner at the current origin.
void DrawPetal(const ArtCanvas& canvas, const PetalBox& box, bool gray) {
    cairo_t* cr = canvas.Cr();
    const double left = BoxLeft(box);
    const double top = BoxTop(box);
    const double w = std::round(box.w * BaseWidth);
    const double h = std::round(box.h * BaseHeight);
    const double baseX = std::clamp(box.heartX - left, 0.0, w);
    const double baseY = std::clamp(box.heartY - top, 0.0, h);
    const double tipX = w - baseX;
    const double tipY = h - baseY;
    const double dx = tipX - baseX;
    const double dy = tipY - baseY;
    const double nx = -dy * 0.32;
    const double ny = dx * 0.32;
    cairo_move_to(cr, baseX, baseY);
    cairo_curve_to(cr, baseX + dx * 0.3 + nx, baseY + dy * 0.3 + ny, baseX + dx * 0.8 + nx * 0.6,
                   baseY + dy * 0.8 + ny * 0.6, tipX, tipY);
    cairo_curve_to(cr, baseX + dx * 0.8 - nx * 0.6, baseY + dy * 0.8 - ny * 0.6,
                   baseX + dx * 0.3 - nx, baseY + dy * 0.3 - ny, baseX, baseY);
    cairo_pattern_t* paint = cairo_pattern_create_linear(baseX, baseY, tipX, tipY);
    const Rgb inner = gray ? Hex("#5f5d5a") : Hex("#c4305a");
    const Rgb outer = gray ? Hex("#b9b6b0") : Hex("#f6d9e0");
    cairo_pattern_add_color_stop_rgb(paint, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(paint, 0.55, outer.r, outer.g, outer.b);
    cairo_pattern_add_color_stop_rgb(paint, 1, outer.r * 0.92, outer.g * 0.92, outer.b * 0.92);
    cairo_set_source(cr, paint);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(paint);
    canvas.SetColor(gray ? Hex("#3a3936", 0.6) : Hex("#8a1f3c", 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    canvas.SetColor(gray ? Hex("#4a4846", 0.5) : Hex("#9b1f45", 0.55));
    cairo_move_to(cr, baseX, baseY);
    cairo_line_to(cr, baseX + dx * 0.7, baseY + dy * 0.7);
    cairo_stroke(cr);
}

void PaintPetal(const std::filesystem::path& file, const PetalBox& box, bool gray) {
    ArtCanvas canvas(static_cast<int>(std::lround(box.w * BaseWidth)),
                     static_cast<int>(std::lround(box.h * BaseHeight)));
    DrawPetal(canvas, box, gray);
    canvas.Save(file);
}

// Every petal where it grows on the base.
void DrawPetalsInPlace(const ArtCanvas& canvas, bool gray) {
    for (const PetalBox& box : Petals) {
        cairo_save(canvas.Cr());
        cairo_translate(canvas.Cr(), BoxLeft(box), BoxTop(box));
        DrawPetal(canvas, box, gray);
        cairo_restore(canvas.Cr());
    }
}

}  // namespace

void DrawLilies(const ArtCanvas& canvas) {
    cairo_t* cr = canvas.Cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    canvas.SetColor(Hex("#35532a"));
    cairo_set_line_width(cr, 12);
    for (const auto& [x, y] : {std::pair{300.0, 300.0}, std::pair{620.0, 440.0}}) {
        cairo_move_to(cr, 430, 700);
        cairo_curve_to(cr, 430, 560, x, y + 160, x, y);
        cairo_stroke(cr);
    }
    canvas.SetColor(Hex("#2d4a24"));
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 430, 660);
        cairo_curve_to(cr, 430 + side * 60, 560, 430 + side * 170, 540, 430 + side * 210, 500);
        cairo_curve_to(cr, 430 + side * 150, 600, 430 + side * 60, 640, 430, 690);
        cairo_fill(cr);
    }
    for (const auto& [x, y] : {std::pair{300.0, 300.0}, std::pair{620.0, 440.0}}) {
        canvas.SetColor(Hex("#c98c2f"));
        for (int stamen = 0; stamen < 5; ++stamen) {
            const double angle = -2.4 + stamen * 0.35;
            cairo_set_line_width(cr, 3);
            canvas.SetColor(Hex("#b7c27a"));
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 46 * std::cos(angle), y + 46 * std::sin(angle));
            cairo_stroke(cr);
            canvas.SetColor(Hex("#b5561f"));
            cairo_arc(cr, x + 46 * std::cos(angle), y + 46 * std::sin(angle), 6, 0, 6.283);
            cairo_fill(cr);
        }
    }
    cairo_move_to(cr, 360, 690);
    cairo_curve_to(cr, 290, 780, 320, 960, 380, 990);
    cairo_line_to(cr, 480, 990);
    cairo_curve_to(cr, 540, 960, 570, 780, 500, 690);
    cairo_close_path(cr);
    cairo_pattern_t* glass = cairo_pattern_create_linear(300, 0, 560, 0);
    cairo_pattern_add_color_stop_rgba(glass, 0, 0.30, 0.36, 0.44, 0.95);
    cairo_pattern_add_color_stop_rgba(glass, 0.35, 0.62, 0.70, 0.78, 0.95);
    cairo_pattern_add_color_stop_rgba(glass, 1, 0.20, 0.25, 0.32, 0.95);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    canvas.SetColor(Hex("#f3e6c4", 0.35));
    cairo_rectangle(cr, 352, 760, 12, 170);
    cairo_fill(cr);
    // The black-and-white lilies keep grey petals; the coloured ones are laid over them.
    DrawPetalsInPlace(canvas, true);
}

void DrawColouredPetals(const ArtCanvas& canvas) {
    DrawPetalsInPlace(canvas, false);
}

void PaintLilies(const std::filesystem::path& out) {
    const ArtCanvas base(LilyBaseWidth, LilyBaseHeight);
    DrawLilies(base);
    base.Save(out / "Base.png");
    for (std::size_t index = 0; index < Petals.size(); ++index) {
        const std::string name = "Petal" + std::to_string(index);
        PaintPetal(out / (name + ".png"), Petals[index], false);
        PaintPetal(out / (name + "Gray.png"), Petals[index], true);
    }
}

}  // namespace qm::art
