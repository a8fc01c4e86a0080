// The morning: the garden gate, her postcard, and the two endings by the window.
#include <cmath>
#include <string>

#include <glib.h>

#include "FilmPaint.h"
#include "FilmShots.h"
#include "Moth.h"

namespace qm::film {
namespace {

using art::Hex;
using art::Mix;
using art::Rgb;

// A small white house by the sea, in the morning: the postcard's picture and the view from
// the open window share it.
void SeaView(cairo_t* cr, double x, double y, double w, double h, double t) {
    VerticalSky(cr, x, y, w, h * 0.62, Hex("#a9cbe8"), Hex("#f6dcb2"));
    Glow(cr, x + w * 0.7, y + h * 0.58, h * 0.5, Hex("#fff0c8", 0.6));
    VerticalSky(cr, x, y + h * 0.62, w, h * 0.38, Hex("#5f93b4"), Hex("#2f5f80"));
    for (int glint = 0; glint < 24; ++glint) {
        const double gy = y + h * (0.64 + 0.3 * Scatter(glint, 31));
        const double spread = (gy - y - h * 0.62) / h;
        const double gx = x + w * 0.7 + (Scatter(glint, 32) - 0.5) * w * spread * 1.4;
        const double shimmer = 0.5 + 0.5 * std::sin(t * 3.0 + glint);
        Ellipse(cr, gx, gy, 6 + 10 * spread * 3, 1.5);
        SetColour(cr, Hex("#fff6dc", 0.6 * shimmer));
        cairo_fill(cr);
    }
}

void WhiteHouse(cairo_t* cr, double x, double y, double size) {
    FillRect(cr, x, y, size, size * 0.7, Hex("#f4f0e6"));
    titleart::PolygonPath(
        cr, {{x - size * 0.1, y}, {x + size * 0.5, y - size * 0.4}, {x + size * 1.1, y}});
    SetColour(cr, Hex("#b5523e"));
    cairo_fill(cr);
    FillRect(cr, x + size * 0.35, y + size * 0.2, size * 0.3, size * 0.28, Hex("#3a5a78"));
}

// The sill by the window in full morning light: what both endings stand on.
void MorningSill(cairo_t* cr) {
    VerticalSky(cr, 0, 0, Width, 520, Hex("#d8c3a0"), Hex("#c4a981"));
    Glow(cr, 900, 200, 700, Hex("#fff0c8", 0.35));
    FillRect(cr, 0, 520, Width, 40, Hex("#8a6242"));
    FillRect(cr, 0, 560, Width, 160, Hex("#6a4a32"));
    FillRect(cr, 0, 516, Width, 6, Hex("#b08866"));
}

void SpecimenBox(const titleart::Sheet& sheet, double x, double y, double w, double h,
                 double openness, const std::string& label) {
    cairo_t* cr = sheet.Cr();
    FillRect(cr, x - 10, y - 10, w + 20, h + 20, Hex("#5b3d26"));
    FillRect(cr, x, y, w, h, Hex("#efe6d2"));
    titleart::DrawMoth(
        sheet, {x + w / 2, y + h * 0.42, 0.0, w * (0.18 + 0.2 * openness), openness, openness});
    Writing small{"Noto Serif CJK SC", std::max(12.0, h * 0.075), Hex("#3a2c20")};
    FillRect(cr, x + w * 0.18, y + h * 0.8, w * 0.64, h * 0.12, Hex("#f8f3e6"));
    Write(cr, label, small, x + w / 2, y + h * 0.8 + h * 0.015);
    // Glass: a sheen across the front.
    titleart::PolygonPath(
        cr, {{x, y + h * 0.2}, {x + w * 0.25, y}, {x + w * 0.4, y}, {x, y + h * 0.45}});
    SetColour(cr, Hex("#ffffff", 0.16));
    cairo_fill(cr);
}

void PaintLilies(const titleart::Sheet& sheet, double t) {
    cairo_t* cr = sheet.Cr();
    cairo_save(cr);
    Push(cr, 1.0 + 0.03 * t / 6.0, 560, 420);
    MorningSill(cr);
    // The vase in fresh water, the light playing in it.
    Ellipse(cr, 520, 500, 70, 18);
    SetColour(cr, Hex("#000000", 0.15));
    cairo_fill(cr);
    cairo_move_to(cr, 470, 300);
    cairo_curve_to(cr, 440, 420, 450, 480, 480, 505);
    cairo_line_to(cr, 560, 505);
    cairo_curve_to(cr, 590, 480, 600, 420, 570, 300);
    cairo_close_path(cr);
    SetColour(cr, Hex("#d8ecf0", 0.45));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex("#ffffff", 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    VerticalSky(cr, 455, 370, 130, 132, Hex("#9fd0dc", 0.45), Hex("#6fa9b8", 0.5));
    for (int glint = 0; glint < 6; ++glint) {
        const double shimmer = 0.5 + 0.5 * std::sin(t * 2.5 + glint * 1.7);
        Ellipse(cr, 480 + glint * 14, 380 + (glint % 3) * 30, 5, 2);
        SetColour(cr, Hex("#ffffff", 0.7 * shimmer));
        cairo_fill(cr);
    }
    const double heads[][3] = {{430, 150, -0.3}, {530, 110, 0.1}, {630, 170, 0.4}};
    for (const auto& head : heads) {
        cairo_move_to(cr, 520, 470);
        cairo_curve_to(cr, 520, 330, head[0], 260, head[0], head[1] + 30);
        SetColour(cr, Hex("#4f7a3a"));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    for (const auto& head : heads) {
        Lily(cr, head[0], head[1], 62, head[2] + 0.02 * std::sin(t + head[0]), 1.0);
    }
    // In the drawer's place on the sill, the specimen box, still shut, its moth still folded.
    SpecimenBox(sheet, 800, 380, 220, 130, 0.12, "飞蛾　三月二十八日");
    cairo_restore(cr);
}

void PaintWings(const titleart::Sheet& sheet, double t) {
    cairo_t* cr = sheet.Cr();
    // The window wide open on the sea.
    SeaView(cr, 0, 0, Width, 620, t);
    WhiteHouse(cr, 150, 330, 70);
    FillRect(cr, 0, 600, Width, 120, Hex("#8a6242"));
    FillRect(cr, 0, 596, Width, 8, Hex("#b08866"));
    FillRect(cr, 0, 0, 60, 600, Hex("#6b4a31"));
    FillRect(cr, 1220, 0, 60, 600, Hex("#6b4a31"));
    // The board with the spread moth, hung in the window, the sun through its wings.
    Glow(cr, 640, 300, 300, Hex("#fff0c8", 0.5));
    SpecimenBox(sheet, 470, 140, 340, 300, 1.0, "飞蛾　三月二十八日　翅已展开");
    // A living moth with the same markings leaves the sill for the sea.
    if (t > 1.2) {
        const double away = Ease(t, 1.2, 5.6);
        const titleart::MothPose pose{Lerp(640, 1010, away),
                                      Lerp(640, 360, away),
                                      0.6 - 0.3 * away,
                                      Lerp(48, 5, away),
                                      0.55 + 0.45 * std::sin(2 * M_PI * 7 * t),
                                      0.5};
        titleart::DrawMoth(sheet, pose, 1.0 - Ease(t, 5.0, 5.9));
    }
}

}  // namespace

void PaintGate(const titleart::Sheet& sheet, double t, const FilmStory&, Ending) {
    cairo_t* cr = sheet.Cr();
    cairo_save(cr);
    Push(cr, 1.0 + 0.3 * Ease(t, 0.0, 7.0), 712, 340);
    VerticalSky(cr, 0, 0, Width, 400, Hex("#8fb6dd"), Hex("#f6d6a4"));
    Glow(cr, 300, 330, 500, Hex("#fff0c0", 0.6));
    cairo_move_to(cr, 0, 400);
    cairo_curve_to(cr, 300, 350, 700, 390, 1280, 360);
    cairo_line_to(cr, 1280, 420);
    cairo_line_to(cr, 0, 420);
    cairo_close_path(cr);
    SetColour(cr, Hex("#6c8a6a"));
    cairo_fill(cr);
    VerticalSky(cr, 0, 400, Width, 320, Hex("#a5bd72"), Hex("#5e7f3e"));
    // The path up to the gate.
    titleart::PolygonPath(cr, {{470, 720}, {622, 410}, {662, 410}, {820, 720}});
    SetColour(cr, Hex("#d4c29c"));
    cairo_fill(cr);
    for (int blade = 0; blade < 260; ++blade) {
        const double bx = Scatter(blade, 41) * Width;
        const double by = 430 + Scatter(blade, 42) * 290;
        const double tall = 6 + 18 * (by - 400) / 320;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + 3 * std::sin(t + blade), by - tall);
        SetColour(cr, Hex("#49672f", 0.7));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The gate, and the letter box on its post with a card standing in it.
    FillRect(cr, 586, 320, 12, 100, Hex("#efe9dc"));
    FillRect(cr, 686, 320, 12, 100, Hex("#efe9dc"));
    for (int slat = 0; slat < 6; ++slat) {
        FillRect(cr, 604 + slat * 13, 340, 7, 72, Hex("#e6dfcf"));
    }
    FillRect(cr, 598, 352, 88, 6, Hex("#e6dfcf"));
    FillRect(cr, 598, 392, 88, 6, Hex("#e6dfcf"));
    FillRect(cr, 698, 322, 30, 26, Hex("#2f4a3a"));
    cairo_save(cr);
    cairo_translate(cr, 713, 322);
    cairo_rotate(cr, 0.12);
    FillRect(cr, -7, -14, 14, 16, Hex("#f8f2e2"));
    cairo_restore(cr);
    // The corner of the house, its window catching the sun.
    FillRect(cr, 0, 70, 230, 400, Hex("#d9cbb2"));
    VerticalSky(cr, 60, 150, 120, 150, Hex("#f7e2b8"), Hex("#f0b778"));
    FillRect(cr, 117, 150, 6, 150, Hex("#6b4a31"));
    FillRect(cr, 60, 222, 120, 6, Hex("#6b4a31"));
    cairo_restore(cr);
}

void PaintLetter(const titleart::Sheet& sheet, double t, const FilmStory&, Ending) {
    cairo_t* cr = sheet.Cr();
    VerticalSky(cr, 0, 0, Width, Height, Hex("#8a5c3b"), Hex("#5e3c24"));
    for (int stripe = 0; stripe < 3; ++stripe) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        titleart::PolygonPath(cr, {{200 + stripe * 330, 0},
                                   {420 + stripe * 330, 0},
                                   {260 + stripe * 330, Height},
                                   {40 + stripe * 330, Height}});
        SetColour(cr, Hex("#ffd9a0", 0.12));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 640, 360);
    cairo_rotate(cr, -0.04 + 0.01 * t / 7.0);
    cairo_translate(cr, -410, -260);
    FillRect(cr, 12, 16, 820, 520, Hex("#000000", 0.28));
    FillRect(cr, 0, 0, 820, 520, Hex("#f4ecdc"));
    // The picture side: the sea where she lives now.
    SeaView(cr, 24, 24, 372, 472, t);
    WhiteHouse(cr, 90, 300, 46);
    FillRect(cr, 409, 40, 2, 440, Hex("#c9bda5"));
    // The stamp, with a moth on it.
    FillRect(cr, 690, 34, 96, 112, Hex("#d9c4a0"));
    FillRect(cr, 698, 42, 80, 96, Hex("#6f9bb8"));
    titleart::DrawMoth(sheet, {738, 90, 0.0, 26, 1.0, 0.4});
    // Her hand, written out as if now.
    const char* lines[] = {"我在海边住下了，", "又开始写了。", "窗边的百合，", "记得换水。"};
    Writing hand{"Noto Serif CJK SC", 34, Hex("#27355a")};
    const double written = Clamp01((t - 0.6) / 4.8) * 27;
    int shown = static_cast<int>(written);
    for (int line = 0; line < 4; ++line) {
        const int length = static_cast<int>(g_utf8_strlen(lines[line], -1));
        Write(cr, lines[line], hand, 440, 170 + line * 62, true, std::min(shown, length));
        shown = std::max(0, shown - length);
    }
    // Signed with a small moth instead of a name.
    if (t > 5.6) {
        titleart::DrawMoth(sheet, {700, 440, 0.2, 22, 1.0, 0.0}, Ease(t, 5.6, 6.2));
    }
    cairo_restore(cr);
}

void PaintEndingOfHerOwn(const titleart::Sheet& sheet, double t, const FilmStory&, Ending ending) {
    if (ending == Ending::Wings) {
        PaintWings(sheet, t);
    } else {
        PaintLilies(sheet, t);
    }
}

}  // namespace qm::film
