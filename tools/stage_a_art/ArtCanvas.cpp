/*
 * Paints pictures through Cairo and Pango and writes them out as PNG files. An ArtCanvas owns one
 * image surface and one context, and its drawing methods all work on that pair. Colour, line
 * width, transform and the open path live in the context and carry over from call to call, so a
 * method that changes more than the source wraps itself in save and restore. Noise is the
 * exception: it edits the surface's bytes directly, untouched by transform or clip. Random
 * supplies repeatable numbers, so the order in which callers draw from it decides the pixels.
 */
#include "ArtCanvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace qm::art {

namespace {

double HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    // Setting bit 0x20 turns a capital into its small letter, so 'A' and 'a' both give 10. Nothing
    // is checked: the caller must pass a hex digit.
    return (digit | 0x20) - 'a' + 10;
}

// Two digits become 0..1: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
double HexByte(const char* pair) {
    return (HexDigit(pair[0]) * 16.0 + HexDigit(pair[1])) / 255.0;
}

// A Pango layout of the text whose ink rectangle is returned in pixels.
PangoLayout* InkLayout(cairo_t* cr, const std::string& text, const std::string& font,
                       PangoRectangle& ink) {
    // The caller owns the returned layout and must release it with g_object_unref, as Text and
    // TextInRect do.
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_from_string(font.c_str());
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    return layout;
}

}  // namespace

// Reads six digits after the optional '#', so a shorter string must not be passed.
Rgb Hex(const char* hex, double alpha) {
    const char* digits = hex[0] == '#' ? hex + 1 : hex;
    return {HexByte(digits), HexByte(digits + 2), HexByte(digits + 4), alpha};
}

// Alpha is mixed like the colours. `amount` is not clamped, so values outside 0..1 go beyond the
// two ends.
Rgb Mix(const Rgb& from, const Rgb& to, double amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount, from.a + (to.a - from.a) * amount};
}

double Random::Next() {
    // A linear congruential step that wraps at 32 bits. The weak low 8 bits are dropped and the
    // other 24 are divided by 2^24, so the result can be 0 but never reaches 1.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 16777216.0;
}

ArtCanvas::ArtCanvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)),
      width_(width),
      height_(height) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

ArtCanvas::~ArtCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void ArtCanvas::SetColor(const Rgb& color) const {
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
}

void ArtCanvas::Fill(const Rgb& color) const {
    SetColor(color);
    cairo_paint(cr_);
}

// Covers the full width between `top` and `bottom`. The gradient stays the current source
// afterwards, so the next drawing must set its own colour.
void ArtCanvas::VerticalGradient(double top, double bottom, const Rgb& from, const Rgb& to) const {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(pattern, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, to.r, to.g, to.b, to.a);
    cairo_set_source(cr_, pattern);
    cairo_rectangle(cr_, 0, top, width_, bottom - top);
    cairo_fill(cr_);
    cairo_pattern_destroy(pattern);
}

void ArtCanvas::Glow(double x, double y, double radius, const Rgb& color) const {
    cairo_save(cr_);
    // The add operator would brighten everything drawn later if the save and restore did not
    // confine it.
    cairo_set_operator(cr_, CAIRO_OPERATOR_ADD);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, color.r, color.g, color.b, color.a);
    // Falling to 35% by 0.45 of the radius gives a bright core and a long faint edge; alpha 0 at
    // the rim avoids a visible circle.
    cairo_pattern_add_color_stop_rgba(pattern, 0.45, color.r, color.g, color.b, color.a * 0.35);
    cairo_pattern_add_color_stop_rgba(pattern, 1, color.r, color.g, color.b, 0);
    cairo_set_source(cr_, pattern);
    cairo_arc(cr_, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr_);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr_);
}

void ArtCanvas::Vignette(double strength) const {
    const double cx = width_ * 0.5;
    const double cy = height_ * 0.5;
    const double radius = std::hypot(cx, cy);
    // The outer circle passes through the corners and the inner 45% stays clear. On 1920 x 1080
    // the radius is about 1101, so darkening starts about 496 pixels from the centre.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, radius * 0.45, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 0, 0, 0, strength);
    cairo_set_source(cr_, pattern);
    cairo_paint(cr_);
    cairo_pattern_destroy(pattern);
}

void ArtCanvas::RoundedRect(double x, double y, double w, double h, double radius) const {
    // Capped at half the shorter side so that opposite corners cannot overlap.
    const double r = std::min({radius, w * 0.5, h * 0.5});
    // Without a new sub-path the first arc would be joined by a line to any current point. Only
    // the path is added here; the caller fills or strokes it.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void ArtCanvas::Grain(Random& random, double x, double y, double w, double h, const Rgb& dark,
                      int lines) const {
    cairo_save(cr_);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_clip(cr_);
    for (int line = 0; line < lines; ++line) {
        // Every line takes six numbers in a fixed order. Adding, dropping or moving a draw changes
        // this grain and all that the same generator paints later.
        const double baseY = y + random.Next() * h;
        const double wave = random.Range(2, 9);
        const double period = random.Range(160, 420);
        const double phase = random.Range(0, 6.28);
        cairo_move_to(cr_, x, baseY);
        for (double px = x; px <= x + w; px += 12) {
            cairo_line_to(cr_, px, baseY + wave * std::sin(phase + (px - x) / period * 6.28));
        }
        SetColor({dark.r, dark.g, dark.b, dark.a * random.Range(0.3, 1.0)});
        cairo_set_line_width(cr_, random.Range(0.8, 2.6));
        cairo_stroke(cr_);
    }
    cairo_restore(cr_);
}

void ArtCanvas::Noise(Random& random, double amount) const {
    // Cairo must finish pending drawing before the bytes are touched, and be told of the change by
    // the mark_dirty call below.
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            unsigned char* pixel = data + row * stride + column * 4;
            const int alpha = pixel[3];
            // One shift serves all three colours, so brightness varies but hue hardly does. With
            // amount 0.07 and alpha 255 it lies within -8..8.
            const int shift = static_cast<int>((random.Next() - 0.5) * amount * alpha);
            for (int channel = 0; channel < 3; ++channel) {
                pixel[channel] =
                    static_cast<unsigned char>(std::clamp(pixel[channel] + shift, 0, alpha));
            }
        }
    }
    cairo_surface_mark_dirty(surface_);
}

void ArtCanvas::Text(const std::string& text, const std::string& font, double x, double y,
                     const Rgb& color) const {
    PangoRectangle ink;
    PangoLayout* layout = InkLayout(cr_, text, font, ink);
    // The layout is placed by its own corner, so the ink's offset is taken off. Ink 100 wide
    // starting at 4, centred on 160, puts the corner at 106 and the ink at 110..210.
    cairo_move_to(cr_, x - ink.x - ink.width * 0.5, y - ink.y - ink.height * 0.5);
    SetColor(color);
    pango_cairo_show_layout(cr_, layout);
    g_object_unref(layout);
}

void ArtCanvas::TextInRect(const std::string& text, const std::string& font, double x, double y,
                           double w, double h, const Rgb& color) const {
    PangoRectangle ink;
    PangoLayout* layout = InkLayout(cr_, text, font, ink);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    // Cairo applies the last transform first: the ink's corner moves to 0, is scaled, then lands
    // on (x, y). The minimum of 1 avoids dividing by zero for text without ink.
    cairo_scale(cr_, w / std::max(1, ink.width), h / std::max(1, ink.height));
    cairo_translate(cr_, -ink.x, -ink.y);
    cairo_move_to(cr_, 0, 0);
    SetColor(color);
    pango_cairo_show_layout(cr_, layout);
    cairo_restore(cr_);
    g_object_unref(layout);
}

// A failed write ends the whole program with code 1, so callers get no result to check.
void ArtCanvas::Save(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "Could not write " << file << '\n';
        std::exit(1);
    }
}

}  // namespace qm::art
