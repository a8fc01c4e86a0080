/*
 * Drawing helpers for the film's shots: timing curves, repeatable scatter, fills, light, a flower
 * and text. They work in the context's current user space, so a shot may move or zoom it first.
 * Functions that fill consume the current path and may leave their colour or gradient as the
 * source, so callers set their own source before painting.
 */
#include "FilmPaint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qm::film {

double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// Smoothstep, flat at both ends: a quarter of the way through gives 0.156, halfway gives 0.5.
// Times outside the range hold at 0 or 1. `from` and `to` must differ, or the division breaks
// down.
double Ease(double t, double from, double to) {
    const double x = Clamp01((t - from) / (to - from));
    return x * x * (3.0 - 2.0 * x);
}

double Lerp(double from, double to, double amount) {
    return from + (to - from) * amount;
}

// Mixes index and salt with unsigned arithmetic, which wraps in a defined way, so every run gives
// the same value. The low 24 bits are divided by 2^24, so 1 itself is never reached. Changing a
// constant moves everything placed with it.
double Scatter(int index, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(index) * 747796405u + 2891336453u +
                      static_cast<std::uint32_t>(salt) * 2246822519u;
    h ^= h >> 16;
    h *= 2654435769u;
    h ^= h >> 13;
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

void SetColour(cairo_t* cr, const art::Rgb& colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, const art::Rgb& colour) {
    cairo_rectangle(cr, x, y, w, h);
    SetColour(cr, colour);
    cairo_fill(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, const art::Rgb& top, const art::Rgb& bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only drops ours.
    cairo_pattern_destroy(gradient);
}

void VerticalSky(cairo_t* cr, double x, double y, double w, double h, const art::Rgb& top,
                 const art::Rgb& bottom) {
    cairo_rectangle(cr, x, y, w, h);
    FillVertical(cr, y, y + h, top, bottom);
}

// The light falls quickly, then trails off: at radius 700 and alpha 0.5, it is down to 0.225 at
// 245 pixels. Saving and restoring the context keeps the additive operator from leaking into later
// drawing.
void Glow(cairo_t* cr, double x, double y, double radius, const art::Rgb& colour) {
    if (colour.a <= 0.0) {
        return;
    }
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_pattern_t* light = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(light, 0, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(light, 0.35, colour.r, colour.g, colour.b, colour.a * 0.45);
    cairo_pattern_add_color_stop_rgba(light, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, light);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    cairo_restore(cr);
}

// Covers the frame in current user space, so a zoom still in force would shift the black as well.
// Zero or less paints nothing.
void Darken(cairo_t* cr, double amount) {
    if (amount > 0.0) {
        FillRect(cr, 0, 0, Width, Height, {0, 0, 0, Clamp01(amount)});
    }
}

// Only adds the outline; the caller fills or strokes it. The path survives cairo_restore while the
// scale does not, so a later stroke keeps an even width. Both radii must be non-zero, or the
// matrix cannot be inverted.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// The point (cx, cy) stays where it is: at scale 1.1 about x = 640, 740 lands on 750. The change
// stays on the context, so the caller has to save and restore around it.
void Push(cairo_t* cr, double scale, double cx, double cy) {
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -cx, -cy);
}

// Six petals of length `size`, drawn pointing up and turned in steps of 60 degrees, with a dotted
// stalk over each. `light` darkens the colours but not the alpha, so a dark lily still hides what
// is behind it.
void Lily(cairo_t* cr, double x, double y, double size, double turn, double light) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 3);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, size * 0.4, -size * 0.3, size * 0.32, -size * 0.9, 0, -size);
        cairo_curve_to(cr, -size * 0.32, -size * 0.9, -size * 0.4, -size * 0.3, 0, 0);
        cairo_pattern_t* petal = cairo_pattern_create_linear(0, 0, 0, -size);
        cairo_pattern_add_color_stop_rgb(petal, 0, 0.9 * light, 0.55 * light, 0.62 * light);
        cairo_pattern_add_color_stop_rgb(petal, 0.45, 0.98 * light, 0.93 * light, 0.92 * light);
        cairo_pattern_add_color_stop_rgb(petal, 1, light, 0.99 * light, 0.97 * light);
        cairo_set_source(cr, petal);
        cairo_fill(cr);
        cairo_pattern_destroy(petal);
        cairo_restore(cr);
    }
    for (int s = 0; s < 6; ++s) {
        // The 0.5 is about 29 degrees and one petal points at 30, so each stalk runs almost along
        // the middle of a petal.
        const double a = s * M_PI / 3 + 0.5;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(a) * size * 0.5, std::sin(a) * size * 0.5);
        SetColour(cr, art::Hex("#7a8a3a").Scaled(light));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        Ellipse(cr, std::cos(a) * size * 0.5, std::sin(a) * size * 0.5, 4, 3);
        SetColour(cr, art::Hex("#c8761e").Scaled(light));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

namespace {

// Byte length of the first `characters` UTF-8 characters of `text`.
int PrefixBytes(const std::string& text, int characters) {
    if (characters < 0) {
        return static_cast<int>(text.size());
    }
    // GLib does not stop at the end of the text, so the count is capped first. Two characters of
    // "天亮了。" give 6 bytes.
    const char* end = g_utf8_offset_to_pointer(
        text.c_str(), std::min<glong>(characters, g_utf8_strlen(text.c_str(), -1)));
    return static_cast<int>(end - text.c_str());
}

}  // namespace

// Lays the text out twice in one layout: whole for the size, then cut to the visible part for
// drawing. The returned height is therefore that of the whole text, even when no character is
// shown yet.
double Write(cairo_t* cr, const std::string& text, const Writing& style, double x, double y,
             bool left, int visibleCharacters) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(style.family.c_str());
    // An absolute size is in pixels times PANGO_SCALE, so the screen resolution does not affect
    // it.
    pango_font_description_set_absolute_size(font, style.pixels * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    if (style.letterSpacing != 0.0) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(
            attributes,
            pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attributes);
        // The layout keeps its own reference to the list, which in turn owns the attribute.
        pango_attr_list_unref(attributes);
    }
    // Measured on the whole text, so a line being written out does not slide as it grows.
    pango_layout_set_text(layout, text.c_str(), -1);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    pango_layout_set_text(layout, text.c_str(), PrefixBytes(text, visibleCharacters));
    // A text 300 pixels wide centred on 640 starts at 490.
    cairo_move_to(cr, left ? x : x - width / 2.0, y);
    SetColour(cr, style.colour);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    return height;
}

}  // namespace qm::film
