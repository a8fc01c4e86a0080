/*
 * Paints scene pictures on a Cairo image surface: gradients, glows, wood-like lines, pixel noise,
 * text and other pictures. Calls paint straight onto the surface, so their order decides what
 * covers what. The random effects draw from a generator passed in by the caller, so the same seed
 * gives the same picture just while the calls keep their order. RoundedRect differs from the
 * painting methods in that it leaves a path for the caller to fill or stroke.
 */
#include "ArtCanvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace qm::art {

namespace {

// A Pango layout of the text whose ink rectangle is returned in pixels.
PangoLayout* InkLayout(cairo_t* cr, const std::string& text, const std::string& font,
                       PangoRectangle& ink) {
    // The caller owns the returned layout and must release it with g_object_unref. The description
    // can be freed at once because the layout keeps its own copy.
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_from_string(font.c_str());
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    return layout;
}

}  // namespace

double Random::Next() {
    // Unsigned overflow wraps modulo 2^32, which the generator relies on. The low 8 bits are
    // dropped because they repeat with short periods, and the other 24 are divided by 2^24, so the
    // result stays below 1. With state 0 the new state is 1013904223, shifted to 3960563, which
    // gives about 0.236.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 16777216.0;
}

ArtCanvas::ArtCanvas(int width, int height) : PictureSurface(width, height) {
    cairo_set_antialias(Cr(), CAIRO_ANTIALIAS_BEST);
}

void ArtCanvas::SetColor(const Rgb& color) const {
    cairo_set_source_rgba(Cr(), color.r, color.g, color.b, color.a);
}

void ArtCanvas::Fill(const Rgb& color) const {
    SetColor(color);
    cairo_paint(Cr());
}

void ArtCanvas::VerticalGradient(double top, double bottom, const Rgb& from, const Rgb& to) const {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(pattern, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, to.r, to.g, to.b, to.a);
    cairo_set_source(Cr(), pattern);
    // A linear gradient continues its end colours past its ends, so the rectangle is what limits
    // the paint to the band.
    cairo_rectangle(Cr(), 0, top, Width(), bottom - top);
    cairo_fill(Cr());
    cairo_pattern_destroy(pattern);
}

void ArtCanvas::Glow(double x, double y, double radius, const Rgb& color) const {
    cairo_save(Cr());
    // Saved and restored around the glow, or later drawing would add light as well instead of
    // covering.
    cairo_set_operator(Cr(), CAIRO_OPERATOR_ADD);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, color.r, color.g, color.b, color.a);
    cairo_pattern_add_color_stop_rgba(pattern, 0.45, color.r, color.g, color.b, color.a * 0.35);
    cairo_pattern_add_color_stop_rgba(pattern, 1, color.r, color.g, color.b, 0);
    cairo_set_source(Cr(), pattern);
    cairo_arc(Cr(), x, y, radius, 0, 2 * M_PI);
    cairo_fill(Cr());
    cairo_pattern_destroy(pattern);
    cairo_restore(Cr());
}

void ArtCanvas::Vignette(double strength) const {
    const double cx = Width() * 0.5;
    const double cy = Height() * 0.5;
    // Half the diagonal, so the corners get the full strength. On 1600 x 900 the radius is about
    // 918 and the middle stays clear out to about 413 pixels.
    const double radius = std::hypot(cx, cy);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, radius * 0.45, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 0, 0, 0, strength);
    cairo_set_source(Cr(), pattern);
    cairo_paint(Cr());
    cairo_pattern_destroy(pattern);
}

void ArtCanvas::RoundedRect(double x, double y, double w, double h, double radius) const {
    // Limiting the radius to half of each side keeps the corner arcs from overlapping: 100 x 20
    // with radius 30 uses 10.
    const double r = std::min({radius, w * 0.5, h * 0.5});
    // Without a new sub-path the first arc would be joined by a line to an earlier current point.
    // Cairo draws the straight sides itself, from one arc's end to the next one's start.
    cairo_new_sub_path(Cr());
    cairo_arc(Cr(), x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(Cr(), x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(Cr(), x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(Cr(), x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(Cr());
}

void ArtCanvas::Grain(Random& random, double x, double y, double w, double h, const Rgb& dark,
                      int lines) const {
    cairo_save(Cr());
    cairo_rectangle(Cr(), x, y, w, h);
    // Waves near the top or bottom swing past the rectangle, and the clip cuts them off.
    cairo_clip(Cr());
    for (int line = 0; line < lines; ++line) {
        // One line takes six random numbers: height, wave, period, phase, opacity and width.
        // Adding or reordering a draw changes everything painted later from the same generator.
        const double baseY = y + random.Next() * h;
        const double wave = random.Range(2, 9);
        const double period = random.Range(160, 420);
        const double phase = random.Range(0, 6.28);
        cairo_move_to(Cr(), x, baseY);
        for (double px = x; px <= x + w; px += 12) {
            cairo_line_to(Cr(), px, baseY + wave * std::sin(phase + (px - x) / period * 6.28));
        }
        SetColor({dark.r, dark.g, dark.b, dark.a * random.Range(0.3, 1.0)});
        cairo_set_line_width(Cr(), random.Range(0.8, 2.6));
        cairo_stroke(Cr());
    }
    cairo_restore(Cr());
}

void ArtCanvas::Noise(Random& random, double amount) const {
    // Pending drawing must reach the memory before the bytes are edited, and mark_dirty afterwards
    // tells Cairo that they changed.
    cairo_surface_flush(Surface());
    unsigned char* data = cairo_image_surface_get_data(Surface());
    const int stride = cairo_image_surface_get_stride(Surface());
    for (int row = 0; row < Height(); ++row) {
        for (int column = 0; column < Width(); ++column) {
            unsigned char* pixel = data + row * stride + column * 4;
            const int alpha = pixel[3];
            // One shift for the three colour channels changes brightness rather than hue. Scaling
            // by alpha leaves transparent pixels untouched, though they still use up a random
            // number. With amount 0.1, alpha 255 and a draw of 0.9 the shift is 10.
            const int shift = static_cast<int>((random.Next() - 0.5) * amount * alpha);
            for (int channel = 0; channel < 3; ++channel) {
                // Colours are premultiplied, so a channel must not exceed its alpha.
                pixel[channel] =
                    static_cast<unsigned char>(std::clamp(pixel[channel] + shift, 0, alpha));
            }
        }
    }
    cairo_surface_mark_dirty(Surface());
}

void ArtCanvas::Text(const std::string& text, const std::string& font, double x, double y,
                     const Rgb& color) const {
    PangoRectangle ink;
    PangoLayout* layout = InkLayout(Cr(), text, font, ink);
    // The ink rectangle is offset from the layout's origin, so both the offset and half the size
    // are taken off. For x = 100, ink.x = 2 and width 40 the origin is 78, and the ink covers 80
    // to 120.
    cairo_move_to(Cr(), x - ink.x - ink.width * 0.5, y - ink.y - ink.height * 0.5);
    SetColor(color);
    pango_cairo_show_layout(Cr(), layout);
    g_object_unref(layout);
}

void ArtCanvas::TextInRect(const std::string& text, const std::string& font, double x, double y,
                           double w, double h, const Rgb& color) const {
    PangoRectangle ink;
    PangoLayout* layout = InkLayout(Cr(), text, font, ink);
    cairo_save(Cr());
    cairo_translate(Cr(), x, y);
    // Transforms apply to the text in reverse order: the ink moves to the origin, is scaled to w
    // by h, then moves to (x, y). The lower limit of 1 avoids dividing by zero for text without
    // ink, such as a space.
    cairo_scale(Cr(), w / std::max(1, ink.width), h / std::max(1, ink.height));
    cairo_translate(Cr(), -ink.x, -ink.y);
    cairo_move_to(Cr(), 0, 0);
    SetColor(color);
    pango_cairo_show_layout(Cr(), layout);
    cairo_restore(Cr());
    g_object_unref(layout);
}

void ArtCanvas::Place(cairo_surface_t* picture, double x, double y, double w, double h,
                      int quarterTurns) const {
    const double pictureWidth = cairo_image_surface_get_width(picture);
    const double pictureHeight = cairo_image_surface_get_height(picture);
    const bool sideways = quarterTurns % 2 != 0;
    cairo_save(Cr());
    cairo_translate(Cr(), x + w * 0.5, y + h * 0.5);
    cairo_rotate(Cr(), quarterTurns * M_PI * 0.5);
    // After an odd number of turns the picture's width runs along the rectangle's height, so the
    // targets swap. A 200 x 100 picture turned once into 50 x 100 is scaled by 100 / 200 and 50 /
    // 100.
    cairo_scale(Cr(), (sideways ? h : w) / pictureWidth, (sideways ? w : h) / pictureHeight);
    cairo_set_source_surface(Cr(), picture, -pictureWidth * 0.5, -pictureHeight * 0.5);
    // The filter belongs to the source pattern, so it can be set only after the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(Cr()), CAIRO_FILTER_GOOD);
    cairo_paint(Cr());
    cairo_restore(Cr());
}

}  // namespace qm::art
