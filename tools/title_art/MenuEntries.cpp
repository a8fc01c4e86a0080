// The title's menu entries: a line-drawn icon, a Chinese caption and a small English one, on a
// transparent picture the screen draws 72 pixels high (painted here at four times that). Each
// has an English variant ("NAME.en"), the English word alone in the caption's place.
#include <cmath>
#include <string>

#include "Painters.h"
#include "Sheet.h"

namespace qm::titleart {
namespace {

// The icons' coordinates and the captions' centres are fixed pixel values within this height and
// nothing rescales them, so changing it means moving them as well.
constexpr int EntryHeight = 288;
// Every icon must keep its strokes within this width: the continue picture is made 248 * 94 / 31 =
// 752 pixels wide, so that its left 31/94 is exactly these 248 pixels.
constexpr double IconWidth = 248;
constexpr double CaptionX = 400;
const art::Rgb Parchment = art::Hex("#D1C9B8");

// Strokes the icon in parchment over a soft dark shadow, so it reads on light and dark.
void DrawIcon(const Sheet& sheet, const ShapePath& path) {
    sheet.Soft(path, art::Hex("#000000", 0.85), 6, 0, 4, 22);
    // The icon functions only add to the current path and must not stroke it themselves. The path
    // is built anew here, and the stroke below consumes it.
    path(sheet.Cr());
    sheet.Ink(Parchment);
    cairo_set_line_width(sheet.Cr(), 11);
    cairo_stroke(sheet.Cr());
}

// Centres the measured ink, not the font's line, on centreY: ink 100 pixels high around 108 starts
// at y = 58.
void DrawCaption(const Sheet& sheet, const std::string& text, const TextStyle& style,
                 double centreY, double x) {
    const Box ink = sheet.Measure(text, style);
    const double y = centreY - ink.height / 2;
    const auto outline = [&](cairo_t* cr) { TextPath(cr, text, style, x, y); };
    sheet.Soft(outline, art::Hex("#000000", 0.8), 5, 2, 5);
    outline(sheet.Cr());
    sheet.Ink(Parchment);
    cairo_fill(sheet.Cr());
}

const TextStyle ChineseCaption{ChineseSerif, 156, false, 10};
// Large enough that its capitals stand 9 pixels high on a 1280-pixel-wide screen.
const TextStyle EnglishCaption{LatinSerif, 88, false, 9};
const TextStyle EnglishAlone{LatinSerif, 176, false, 4};

// The one-pixel sheet is there only to measure with, since the real sheet cannot be made before
// its width is known.
double CaptionWidth(const std::string& chinese, const std::string& english) {
    Sheet probe(1, 1);
    return std::max(probe.Measure(chinese, ChineseCaption).width,
                    probe.Measure(english, EnglishCaption).width);
}

// A width of zero or less means "fit the text": if the wider caption measures 500, the picture is
// 400 + 500 + 40 = 940 wide. A positive width is used as given.
void PaintEntry(const std::filesystem::path& file, const ShapePath& icon,
                const std::string& chinese, const std::string& english, double width = 0) {
    if (width <= 0) {
        width = CaptionX + CaptionWidth(chinese, english) + 40;
    }
    Sheet sheet(static_cast<int>(std::ceil(width)), EntryHeight);
    DrawIcon(sheet, icon);
    DrawCaption(sheet, chinese, ChineseCaption, 108, CaptionX);
    DrawCaption(sheet, english, EnglishCaption, 244, CaptionX + 4);
    sheet.Save(file);
}

// "start.png" gets "start.en.png" beside it: the same icon and the English word alone, in the
// middle of the entry.
void PaintEnglishEntry(const std::filesystem::path& file, const ShapePath& icon,
                       const std::string& english) {
    Sheet probe(1, 1);
    const double width = CaptionX + probe.Measure(english, EnglishAlone).width + 40;
    Sheet sheet(static_cast<int>(std::ceil(width)), EntryHeight);
    DrawIcon(sheet, icon);
    DrawCaption(sheet, english, EnglishAlone, 150, CaptionX);
    std::filesystem::path variant = file;
    // Only the last extension is replaced, and on a copy, so the path of the bilingual picture
    // stays as it was.
    variant.replace_extension(".en.png");
    sheet.Save(variant);
}

// The lone English word is passed separately because it is set in mixed case, while the small
// caption is in capitals.
void PaintBoth(const std::filesystem::path& file, const ShapePath& icon, const std::string& chinese,
               const std::string& english, const std::string& englishAlone) {
    PaintEntry(file, icon, chinese, english);
    PaintEnglishEntry(file, icon, englishAlone);
}

void QuillIcon(cairo_t* cr) {
    cairo_move_to(cr, 54, 258);
    cairo_curve_to(cr, 100, 190, 160, 110, 214, 34);
    cairo_move_to(cr, 86, 212);
    cairo_curve_to(cr, 96, 140, 150, 70, 214, 34);
    cairo_curve_to(cr, 196, 110, 160, 170, 100, 224);
    for (int barb = 1; barb < 5; ++barb) {
        // The barbs climb the feather as t goes from 0.2 to 0.8; the first runs from (120, 178) to
        // (139.2, 192).
        const double t = barb / 5.0;
        cairo_move_to(cr, 100 + 100 * t, 210 - 160 * t);
        cairo_line_to(cr, 120 + 96 * t, 204 - 150 * t + 18);
    }
    cairo_move_to(cr, 40, 262);
    cairo_line_to(cr, 64, 262);
}

// The pages mirror each other about the spine at x = 124, so a point at x on one has its partner
// at 248 - x on the other. Change both together.
void NotebookIcon(cairo_t* cr) {
    cairo_move_to(cr, 124, 92);
    cairo_curve_to(cr, 96, 70, 56, 66, 24, 76);
    cairo_line_to(cr, 24, 236);
    cairo_curve_to(cr, 56, 226, 96, 230, 124, 252);
    cairo_curve_to(cr, 152, 230, 192, 226, 224, 236);
    cairo_line_to(cr, 224, 76);
    cairo_curve_to(cr, 192, 66, 152, 70, 124, 92);
    cairo_line_to(cr, 124, 252);
    for (int line = 0; line < 3; ++line) {
        const double y = 122 + line * 36;
        cairo_move_to(cr, 48, y - 4);
        cairo_curve_to(cr, 70, y - 8, 90, y - 6, 104, y);
        cairo_move_to(cr, 144, y);
        cairo_curve_to(cr, 158, y - 6, 178, y - 8, 200, y - 4);
    }
    // The bookmark's outline is left open at the bottom, where it meets the page's edge.
    cairo_move_to(cr, 176, 68);
    cairo_line_to(cr, 176, 30);
    cairo_line_to(cr, 190, 42);
    cairo_line_to(cr, 204, 30);
    cairo_line_to(cr, 204, 70);
}

void GearIcon(cairo_t* cr) {
    constexpr int Teeth = 8;
    constexpr double Cx = 124;
    constexpr double Cy = 150;
    for (int i = 0; i <= Teeth * 4; ++i) {
        const double angle = 2 * M_PI * i / (Teeth * 4.0);
        // Each tooth takes four points, 11.25 degrees apart: inner, outer, outer, inner. The 33rd
        // point falls on the first again, at radius 78.
        const double radius = (i % 4 == 1 || i % 4 == 2) ? 100 : 78;
        const double x = Cx + radius * std::cos(angle);
        const double y = Cy + radius * std::sin(angle);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // Without a new sub-path, cairo_arc would draw a line from the rim at x = 202 to the hub's
    // start at x = 158.
    cairo_new_sub_path(cr);
    cairo_arc(cr, Cx, Cy, 34, 0, 2 * M_PI);
}

void DoorIcon(cairo_t* cr) {
    cairo_rectangle(cr, 52, 40, 140, 226);
    cairo_move_to(cr, 52, 40);
    cairo_line_to(cr, 128, 64);
    cairo_line_to(cr, 128, 250);
    cairo_line_to(cr, 52, 266);
    // Two pixels long, but the 11-pixel stroke makes it a visible handle.
    cairo_move_to(cr, 108, 158);
    cairo_line_to(cr, 110, 158);
    for (int ray = 0; ray < 3; ++ray) {
        // The rays fan out: they start at y = 110, 166 and 222 and end at 98, 166 and 234.
        const double y = 110 + ray * 56;
        cairo_move_to(cr, 154, y);
        cairo_line_to(cr, 226, y - 12 + ray * 12);
    }
}

void GramophoneIcon(cairo_t* cr) {
    cairo_rectangle(cr, 30, 206, 180, 58);
    cairo_move_to(cr, 40, 196);
    cairo_curve_to(cr, 70, 180, 170, 180, 200, 196);
    cairo_move_to(cr, 120, 196);
    cairo_curve_to(cr, 130, 160, 150, 130, 160, 112);
    // The horn starts and ends at (160, 112), where the arm stops, so moving that joint means
    // changing all three places.
    cairo_move_to(cr, 160, 112);
    cairo_curve_to(cr, 120, 90, 90, 40, 96, 22);
    cairo_curve_to(cr, 150, 14, 222, 40, 236, 70);
    cairo_curve_to(cr, 210, 86, 180, 100, 160, 112);
    cairo_move_to(cr, 112, 50);
    cairo_curve_to(cr, 150, 46, 196, 58, 214, 74);
    cairo_move_to(cr, 120, 236);
    cairo_line_to(cr, 124, 236);
}

}  // namespace

// The continue picture skips PaintBoth, so it gets no English variant.
void PaintMenuEntries(const std::filesystem::path& pack) {
    const std::filesystem::path folder = pack / "TitleMenu";
    PaintBoth(folder / "start.png", QuillIcon, "开始游戏", "NEW GAME", "New Game");
    PaintBoth(folder / "notes.png", NotebookIcon, "回放存档", "MEMORIES", "Memories");
    PaintBoth(folder / "settings.png", GearIcon, "设置", "SETTINGS", "Settings");
    PaintBoth(folder / "exit.png", DoorIcon, "退出游戏", "EXIT", "Exit");
    // The screen shows only this picture's left 31/94, the gramophone, and draws the
    // caption itself.
    PaintEntry(folder / "continue-source.png", GramophoneIcon, "", "", IconWidth * 94.0 / 31.0);
}

}  // namespace qm::titleart
