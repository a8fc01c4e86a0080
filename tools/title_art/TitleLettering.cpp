// The two title images. The game shows only a window of each (the screen's title areas), so
// the lettering is placed to fill exactly that window.
#include <cmath>

#include "Painters.h"
#include "Sheet.h"

namespace qm::titleart {
namespace {

// The part of a picture the title screen shows, in pixels from the top-left.
Box ShownWindow(int width, int height, double u, double v, double w, double h) {
    return {u * width, (1.0 - v - h) * height, w * width, h * height};
}

// Letters in pale parchment with a warm halo, drawn into `area` left-aligned and centred
// vertically at the largest size that fits.
void Letter(const Sheet& sheet, const std::string& text, TextStyle style, const Box& area,
            const art::Rgb& ink, double haloRadius) {
    const Box natural = sheet.Measure(text, style);
    const double fit = std::min(area.width / natural.width, area.height / natural.height);
    style.pixels *= fit * 0.94;
    style.letterSpacing *= fit * 0.94;
    const Box inkBox = sheet.Measure(text, style);
    const double x = area.x + 4;
    const double y = area.y + (area.height - inkBox.height) / 2;

    const auto outline = [&](cairo_t* c) { TextPath(c, text, style, x, y); };
    sheet.Soft(outline, art::Hex("#FF9C4A", 0.55), static_cast<int>(haloRadius), 0, 0);
    sheet.Soft(outline, art::Hex("#000000", 0.8), 4, 3, 5);

    cairo_t* cr = sheet.Cr();
    const Box drawn = TextPath(cr, text, style, x, y);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, drawn.y, 0, drawn.y + drawn.height);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, ink.r * 1.05, ink.g * 1.04, ink.b, ink.a);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, ink.r * 0.82, ink.g * 0.76, ink.b * 0.66, ink.a);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

void PaintChineseTitle(const std::filesystem::path& pack) {
    constexpr int Width = 1200;
    constexpr int Height = 298;
    Sheet sheet(Width, Height);
    const Box window = ShownWindow(Width, Height, 0.058310993, 0.18623482, 0.8837131, 0.5802969);
    Box lettering = window;
    lettering.width *= 0.66;
    Letter(sheet, ChineseTitle, {ChineseSerif, 150, true, 38}, lettering, art::Hex("#EDE2C8"), 14);
    // A hairline rule runs on from the last letter, ending in a small diamond.
    cairo_t* cr = sheet.Cr();
    const double ruleY = window.y + window.height * 0.52;
    const double start = window.x + lettering.width + 24;
    const double end = window.x + window.width - 30;
    cairo_move_to(cr, start, ruleY);
    cairo_line_to(cr, end - 14, ruleY);
    sheet.Ink(art::Hex("#C9B894", 0.7));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, end - 14, ruleY);
    cairo_line_to(cr, end, ruleY - 9);
    cairo_line_to(cr, end + 14, ruleY);
    cairo_line_to(cr, end, ruleY + 9);
    cairo_close_path(cr);
    cairo_fill(cr);
    sheet.Save(pack / "TitleMenu" / "title-zh.png");
}

void PaintEnglishTitle(const std::filesystem::path& pack) {
    constexpr int Width = 1200;
    constexpr int Height = 526;
    Sheet sheet(Width, Height);
    const Box window = ShownWindow(Width, Height, 0.05204301, 0.5554465, 0.8855914, 0.23356232);
    Letter(sheet, "QUILLMERE", {LatinSerif, 110, false, 40}, window, art::Hex("#CDBFA4"), 10);
    sheet.Save(pack / "TitleMenu" / "title-en.png");
}

}  // namespace

void PaintTitleLettering(const std::filesystem::path& pack) {
    PaintChineseTitle(pack);
    PaintEnglishTitle(pack);
}

}  // namespace qm::titleart
