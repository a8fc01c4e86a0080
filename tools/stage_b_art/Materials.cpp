/*
 * Draws the surfaces that objects are made of: wood, metal, cloth, paper, bevels, shadows and
 * lettering. The small helpers at the top build paths and fill or stroke them, and the materials
 * below are layered from these, mostly a base gradient followed by thin translucent strokes. Sizes
 * are in the user space of the cairo context, and PixelSize ties them to the device where a line
 * or a blur would otherwise become too fine or too costly. The functions that take a Random
 * advance the caller's generator, so a change in the number or order of draws alters whatever is
 * painted from it afterwards.
 */
#include "Materials.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "Geometry.h"
#include "PictureText.h"
#include "Sheet.h"

namespace qm::stageb {

// One device pixel measured in user units, along the horizontal: at a scale of 4 it is 0.25. The
// floor lets callers divide by it.
double PixelSize(cairo_t* cr) {
    double dx = 1.0;
    double dy = 0.0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::max(1e-6, std::hypot(dx, dy));
}

// A line thinner than a pixel is drawn one pixel wide and fainter instead: a width of 0.25 where a
// pixel is 1 keeps a quarter of its alpha. Fine detail thus fades evenly at small sizes. The path
// is used up.
void Stroke(cairo_t* cr, const Rgb& colour, double width) {
    const double pixel = PixelSize(cr);
    const double fade = std::min(1.0, width / pixel);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a * fade);
    cairo_set_line_width(cr, std::max(width, pixel));
    cairo_stroke(cr);
}

void Fill(cairo_t* cr, const Rgb& colour, bool keep) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
}

namespace {

// Takes over the pattern it is given and destroys it, so callers can pass a newly created one
// straight in. With `keep` the path stays for a further fill or an outline.
void FillPattern(cairo_t* cr, cairo_pattern_t* pattern, Stops stops, bool keep) {
    for (const auto& [at, colour] : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, at, colour.r, colour.g, colour.b, colour.a);
    }
    cairo_set_source(cr, pattern);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

}  // namespace

void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops, bool keep) {
    FillPattern(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops, keep);
}

void FillRadial(cairo_t* cr, double x, double y, double radius, Stops stops, bool keep) {
    FillPattern(cr, cairo_pattern_create_radial(x, y, 0, x, y, radius), stops, keep);
}

void RoundedRect(cairo_t* cr, const Px& r, double radius) {
    // The corners can take up no more than half the shorter side: a 10 by 4 box asked for a radius
    // of 5 gets 2. Without a positive radius it is a plain rectangle.
    const double k = std::min({radius, r.w * 0.5, r.h * 0.5});
    // Without a new sub-path the first arc would be joined by a line to whatever point the path
    // had reached.
    cairo_new_sub_path(cr);
    if (k <= 0) {
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        return;
    }
    cairo_arc(cr, r.Right() - k, r.y + k, k, -M_PI / 2, 0);
    cairo_arc(cr, r.Right() - k, r.Bottom() - k, k, 0, M_PI / 2);
    cairo_arc(cr, r.x + k, r.Bottom() - k, k, M_PI / 2, M_PI);
    cairo_arc(cr, r.x + k, r.y + k, k, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A unit circle drawn under a stretched matrix. The restore brings the matrix back but leaves the
// path, so a later stroke has an even width. A radius of zero would make the matrix impossible to
// invert and put the context into an error state, hence the tiny minimum.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, std::max(rx, 1e-6), std::max(ry, 1e-6));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Negative amounts grow the box. More than half a side gives a negative size, which is not caught
// here.
Px Inset(const Px& r, double dx, double dy) {
    return {r.x + dx, r.y + dy, r.w - 2 * dx, r.h - 2 * dy};
}

void Wood(cairo_t* cr, const Px& r, const Rgb& tone, Random& random, bool vertical, double radius) {
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, r, radius);
    // The clip keeps grain, knot and varnish inside the rounded board, and the path is preserved
    // because the base gradient fills it next.
    cairo_clip_preserve(cr);
    FillLinear(cr, r.x, r.y, r.x, r.Bottom(),
               {{0.0, tone.Scaled(1.12)}, {0.55, tone}, {1.0, tone.Scaled(0.78)}});
    // Long streaks of grain, darker and lighter, wavering a little along the board.
    const double along = vertical ? r.h : r.w;
    const double across = vertical ? r.w : r.h;
    // About one streak for each 1.6 units across the board, within limits: a board 40 across gets
    // 25.
    const int streaks = std::clamp(static_cast<int>(across / 1.6), 6, 90);
    for (int i = 0; i < streaks; ++i) {
        const double at = random.Range(0, across);
        const double wave = random.Range(0.2, 1.2) * std::min(across * 0.04, 2.0);
        const double period = random.Range(0.3, 0.9) * along;
        const double phase = random.Range(0, 6.28);
        const bool dark = random.Next() < 0.7;
        // The end is a little over 1 because twenty additions of 0.05 may not land on it exactly;
        // the last point must reach the board's far end.
        for (double t = 0; t <= 1.0001; t += 0.05) {
            const double u = t * along;
            const double v = at + wave * std::sin(phase + u / period * 6.28);
            const double x = vertical ? r.x + v : r.x + u;
            const double y = vertical ? r.y + u : r.y + v;
            t == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        const Rgb streak = dark ? tone.Scaled(0.55) : Mix(tone, Hex("#e8c9a0"), 0.45);
        Stroke(cr, streak.WithAlpha(random.Range(0.12, 0.35)), random.Range(0.12, 0.45));
    }
    // A knot, now and then.
    if (along * across > 400 && random.Next() < 0.6) {
        // The knot's centre stays away from the edges of the board.
        const double u = random.Range(0.2, 0.8) * along;
        const double v = random.Range(0.25, 0.75) * across;
        const double x = vertical ? r.x + v : r.x + u;
        const double y = vertical ? r.y + u : r.y + v;
        for (int ring = 3; ring >= 1; --ring) {
            // Three rings, largest first: 20 across gives sizes of 2.4, 1.6 and 0.8. They are
            // stretched along the grain.
            const double size = std::min(across * 0.12, 4.0) * ring / 3.0;
            Ellipse(cr, x, y, vertical ? size * 0.6 : size * 1.6,
                    vertical ? size * 1.6 : size * 0.6);
            Stroke(cr, tone.Scaled(0.5).WithAlpha(0.35), 0.25);
        }
    }
    // The varnish catches the light in a broad soft band.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    FillLinear(cr, r.x, r.y, r.Right(), r.Bottom(),
               {{0.0, Hex("#fff0d8", 0.0)},
                {0.3, Hex("#fff0d8", 0.08)},
                {0.45, Hex("#fff0d8", 0.0)},
                {1.0, Hex("#000000", 0.06)}});
    cairo_restore(cr);
}

// Light comes from the top left, so a raised edge is bright there and dark at the bottom right; a
// sunken one swaps the two. The four bands meet on the diagonals of the corners, and the left and
// right ones are weaker so that neighbouring sides can be told apart.
void Bevel(cairo_t* cr, const Px& r, double width, bool raised, double strength) {
    const Rgb light = Hex("#fff4e0", 0.22 * strength);
    const Rgb shade = Hex("#000000", 0.38 * strength);
    const Rgb top = raised ? light : shade;
    const Rgb bottom = raised ? shade : light;
    const auto band = [cr](std::initializer_list<std::pair<double, double>> points,
                           const Rgb& colour) {
        bool first = true;
        for (const auto& [x, y] : points) {
            first ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            first = false;
        }
        cairo_close_path(cr);
        Fill(cr, colour);
    };
    const double w = width;
    band({{r.x, r.y}, {r.Right(), r.y}, {r.Right() - w, r.y + w}, {r.x + w, r.y + w}}, top);
    band({{r.x, r.y}, {r.x + w, r.y + w}, {r.x + w, r.Bottom() - w}, {r.x, r.Bottom()}},
         top.WithAlpha(top.a * 0.7));
    band({{r.x, r.Bottom()},
          {r.x + w, r.Bottom() - w},
          {r.Right() - w, r.Bottom() - w},
          {r.Right(), r.Bottom()}},
         bottom);
    band({{r.Right(), r.y},
          {r.Right(), r.Bottom()},
          {r.Right() - w, r.Bottom() - w},
          {r.Right() - w, r.y + w}},
         bottom.WithAlpha(bottom.a * 0.8));
}

void Panel(cairo_t* cr, const Px& r, const Rgb& tone, Random& random, double depth) {
    Bevel(cr, r, depth, false, 0.9);
    // The field starts 1.6 depths in while the sunken edge is one depth wide, so a strip of 0.6
    // depths of the surface beneath shows between them as a groove. At a depth of 5 that is 3
    // units.
    const Px field = Inset(r, depth * 1.6, depth * 1.6);
    Wood(cr, field, tone.Scaled(1.04), random, true);
    Bevel(cr, field, depth * 0.7, true, 0.9);
}

void Knob(cairo_t* cr, double x, double y, double radius) {
    // The shadow goes first, both to lie under the knob and because SoftShadow clears the current
    // path.
    SoftShadow(
        cr, [&](cairo_t* c) { Ellipse(c, x, y, radius, radius); }, radius * 0.4, radius * 0.25,
        radius * 0.35, 0.5);
    Ellipse(cr, x, y, radius, radius);
    // The gradient is centred on the highlight, up and left of the middle by about 0.53 radii.
    // Reaching 1.5 radii from there, its darkest stop falls close to the opposite rim.
    FillRadial(cr, x - radius * 0.35, y - radius * 0.4, radius * 1.5,
               {{0.0, Hex("#fff2c0")},
                {0.3, Hex("#d8ae5a")},
                {0.75, Hex("#7a5620")},
                {1.0, Hex("#3a2808")}});
}

// Fills the path already set on the context. The bright band sits about a third of the way from
// the first point to the second, with both ends dark.
void Metal(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& dark,
           const Rgb& light, bool keep) {
    FillLinear(cr, x0, y0, x1, y1,
               {{0.0, dark}, {0.32, light}, {0.55, Mix(dark, light, 0.55)}, {1.0, dark}}, keep);
}

void Folds(cairo_t* cr, const Px& r, const Rgb& tone, int folds, Random& random) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(r.x, 0, r.Right(), 0);
    // Four stops to a fold: a crest, a half tone, a valley and a half tone. Three folds make 12
    // steps and 13 stops. There must be at least one fold, since the steps are divided by.
    const int steps = folds * 4;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // Crests and the two ends stay in place, and the other stops shift by at most a quarter of
        // a step, so neighbours cannot change order.
        const double jitter = i % 4 == 0 || i == steps ? 0.0 : random.Range(-0.25, 0.25) / steps;
        const double ridge = 0.5 + 0.5 * std::cos((t * folds) * 2 * M_PI);
        const Rgb colour = Mix(tone.Scaled(0.55), tone.Scaled(1.18), ridge);
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(t + jitter, 0.0, 1.0), colour.r,
                                          colour.g, colour.b, colour.a);
    }
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    // The weave, and the light falling from above.
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    // The threads keep at least three device pixels between them, or they would merge into a flat
    // tint when the cloth is drawn small.
    for (double y = r.y; y < r.Bottom(); y += std::max(r.h / 140, PixelSize(cr) * 3)) {
        cairo_move_to(cr, r.x, y);
        cairo_line_to(cr, r.Right(), y);
        Stroke(cr, Hex("#000000", 0.05), r.h / 400);
    }
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    FillLinear(
        cr, 0, r.y, 0, r.Bottom(),
        {{0.0, Hex("#fff0e0", 0.1)}, {0.4, Hex("#fff0e0", 0.0)}, {1.0, Hex("#000000", 0.2)}});
    cairo_restore(cr);
}

void PaperGrain(cairo_t* cr, const Px& r, Random& random) {
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    // One fibre for every 40 square units, from 20 to 400: a sheet of 100 by 80 gets 200. Fibres
    // may start near an edge and run over it, which the clip cuts off.
    const int fibres = std::clamp(static_cast<int>(r.w * r.h / 40), 20, 400);
    for (int i = 0; i < fibres; ++i) {
        const double x = random.Range(r.x, r.Right());
        const double y = random.Range(r.y, r.Bottom());
        const double length = random.Range(0.01, 0.04) * r.w;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + length, y + random.Range(-0.3, 0.3) * length);
        Stroke(cr, Hex("#8a6a40", random.Range(0.04, 0.1)), r.w / 600);
    }
    cairo_restore(cr);
}

// Calls `shape` twice, first on the canvas to measure it and then on a sheet to fill it, so it
// should do no more than add a path, and the same one both times. The caller's own path is lost;
// build it after the shadow.
void SoftShadow(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double blur, double dx,
                double dy, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_new_path(cr);
    shape(cr);
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // The shape's box on the device, grown by the blur.
    const Px box = OnDevice(cr, {x0, y0, x1 - x0, y1 - y0});
    double left = box.x;
    double top = box.y;
    double right = box.Right();
    double bottom = box.Bottom();
    const double blurPixels = blur / PixelSize(cr);
    // The margin gives the blurred edge room to fade out before the sheet ends: a blur of 10
    // pixels adds 24 on each side.
    const double grow = blurPixels * 2.2 + 2;
    left = std::floor(left - grow);
    top = std::floor(top - grow);
    right = std::ceil(right + grow);
    bottom = std::ceil(bottom + grow);
    // Blurred at a quarter of the pixels when it is large: a shadow has no detail to lose.
    const double reduce = blurPixels > 12 ? 4.0 : blurPixels > 4 ? 2.0 : 1.0;
    // With a blur of 16 pixels the reduction is 4, so a grown box 400 pixels wide needs a sheet
    // 101 wide.
    const int width = static_cast<int>((right - left) / reduce) + 1;
    const int height = static_cast<int>((bottom - top) / reduce) + 1;
    // A shadow with no extent, or one whose sheet would pass 4000 pixels on a side, is left out.
    if (right <= left || bottom <= top || width > 4000 || height > 4000) {
        cairo_new_path(cr);
        cairo_restore(cr);
        return;
    }
    // This matrix already holds the shift by dx and dy, so the shape lands on the sheet where its
    // shadow belongs.
    cairo_matrix_t device;
    cairo_get_matrix(cr, &device);
    cairo_new_path(cr);
    const titleart::Sheet soft(width, height);
    cairo_t* s = soft.Cr();
    // Cairo applies the last transform first: the shape goes to device pixels, then moves so the
    // box's corner is at the origin, then shrinks to the sheet.
    cairo_scale(s, 1.0 / reduce, 1.0 / reduce);
    cairo_translate(s, -left, -top);
    cairo_transform(s, &device);
    shape(s);
    cairo_set_source_rgba(s, 0, 0, 0, alpha);
    cairo_fill(s);
    soft.Blur(std::max(1, static_cast<int>(std::lround(blurPixels / reduce * 0.6))));
    // The sheet is laid back in device pixels, undoing the shift and the reduction; the user's
    // matrix is already in its pixels.
    cairo_identity_matrix(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, reduce, reduce);
    cairo_set_source_surface(cr, soft.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

void ContactShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
    SoftShadow(
        cr, [&](cairo_t* c) { Ellipse(c, x, y, rx, ry); }, ry * 0.9, 0, 0, alpha);
}

// Centres the text's ink, not its line box, on (x, y) and makes that ink `height` tall, so a word
// without tall letters comes out larger than one with them. Ink 80 pixels high asked for at 20 is
// scaled by 0.25.
void Write(cairo_t* cr, const std::string& text, const std::string& family, double height, double x,
           double y, const Rgb& colour, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(family.c_str());
    pango_font_description_set_absolute_size(font, 100 * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // Laid out at a fixed size and scaled, so the ink's height is exactly what was asked.
    const double scale = height / std::max(1, ink.height);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_move_to(cr, -ink.x - ink.width * 0.5, -ink.y - ink.height * 0.5);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    pango_cairo_show_layout(cr, layout);
    // The box is in the layout's units round the ink's centre, so it is noted before the restore,
    // while the matrix that fits it is still set.
    NoteText(cr, text,
             {-ink.width * 0.5, -ink.height * 0.5, static_cast<double>(ink.width),
              static_cast<double>(ink.height)});
    cairo_restore(cr);
    g_object_unref(layout);
}

}  // namespace qm::stageb
