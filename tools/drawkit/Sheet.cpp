/*
 * Paints layered pictures with soft light, blurred shapes, grain and Pango text, and offers path
 * and noise helpers that work on a bare Cairo context. A soft shape is drawn on a temporary sheet,
 * blurred there and then composited, so the blur doesn't touch what is already painted. Randomness
 * comes from a stateless hash of coordinates and seed, so results don't depend on the order of
 * calls. Measuring and outlining text share one layout builder, which keeps their sizes in
 * agreement.
 */
#include "Sheet.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace qm::titleart {
namespace {

double Smooth(double t) {
    // Eases 0..1 with zero slope at both ends, so neighbouring noise cells meet without a crease;
    // 0.25 becomes about 0.156.
    return t * t * (3.0 - 2.0 * t);
}

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Unhinted, greyscale antialiased text, so every machine draws the same pixels.
LayoutPtr MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& style) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    PangoContext* context = pango_layout_get_context(layout.get());
    pango_context_set_language(context, pango_language_from_string("zh-cn"));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // The layout must be told that its context's language and font options changed, or it may keep
    // results made with the old ones.
    pango_layout_context_changed(layout.get());

    PangoFontDescription* font = pango_font_description_from_string(style.family.c_str());
    // An absolute size is in device units, so the text does not grow with the screen's resolution
    // setting.
    pango_font_description_set_absolute_size(font, style.pixels * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);

    PangoAttrList* attributes = pango_attr_list_new();
    // The list takes ownership of the attribute, so only the list is released here. Spacing is in
    // Pango units: 1.5 pixels become 1536.
    pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(static_cast<int>(
                                           std::lround(style.letterSpacing * PANGO_SCALE))));
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

// One horizontal or vertical box-blur pass over premultiplied ARGB.
void BlurPass(std::vector<std::uint8_t>& pixels, int width, int height, int stride, int radius,
              bool horizontal) {
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const int step = horizontal ? 4 : stride;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(length) * 4);
    for (int l = 0; l < lines; ++l) {
        std::uint8_t* start = pixels.data() + (horizontal ? l * stride : l * 4);
        for (int i = 0; i < length; ++i) {
            // The pass writes its results in place, so the window has to read from a copy of the
            // unblurred line.
            std::copy_n(start + i * step, 4, line.begin() + i * 4);
        }
        for (int channel = 0; channel < 4; ++channel) {
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) {
                // Positions beyond an end repeat the edge pixel, which keeps borders from
                // darkening or fading.
                sum += line[static_cast<std::size_t>(std::clamp(i, 0, length - 1) * 4 + channel)];
            }
            const int window = 2 * radius + 1;
            for (int i = 0; i < length; ++i) {
                // The sum is updated by one pixel in and one out, so the cost per pixel does not
                // grow with the radius. Adding half the window rounds to nearest. With radius 1
                // the values 0, 0, 90, 0 become 0, 30, 30, 30.
                start[i * step + channel] = static_cast<std::uint8_t>((sum + window / 2) / window);
                const int out = std::clamp(i - radius, 0, length - 1);
                const int in = std::clamp(i + radius + 1, 0, length - 1);
                sum += line[static_cast<std::size_t>(in * 4 + channel)] -
                       line[static_cast<std::size_t>(out * 4 + channel)];
            }
        }
    }
}

}  // namespace

double Hash(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
    // The products wrap modulo 2^32 by design, and the shifts spread high bits into the low ones
    // that are kept. Dividing 24 bits by their largest value makes both 0 and 1 possible; three
    // zero arguments give exactly 0.
    std::uint32_t h = a * 0x8DA6B343u ^ b * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<double>(h & 0xFFFFFFu) / static_cast<double>(0xFFFFFFu);
}

double Noise(double x, double y, std::uint32_t seed) {
    // Blends the hashes of the four surrounding grid points, first along x and then along y.
    // Floor, unlike a plain cast, also works below zero: -0.25 lies in cell -1 at fraction 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    // Converting a negative double straight to unsigned is undefined, so it goes through a signed
    // integer. Cell -1 wraps to the largest value and its neighbour ix + 1 to 0, so the cells join
    // up across zero.
    const auto ix = static_cast<std::uint32_t>(static_cast<std::int64_t>(fx));
    const auto iy = static_cast<std::uint32_t>(static_cast<std::int64_t>(fy));
    const double tx = Smooth(x - fx);
    const double ty = Smooth(y - fy);
    const double top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * tx;
    const double bottom =
        Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * tx;
    return top + (bottom - top) * ty;
}

void PolygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        // The first point starts a new sub-path, so the polygon is added to a path already begun
        // rather than joined to it.
        first ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double x, double y, double radiusX, double radiusY) {
    // Restoring drops the scale but keeps the path, so a later stroke has an even width. Both
    // radii must be nonzero, since a zero scale puts the context into an error state.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, radiusX, radiusY);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
    cairo_restore(cr);
}

void Shade(cairo_t* cr, double x0, double y0, double x1, double y1, const art::Rgb& from,
           const art::Rgb& to, bool keepPath) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, to.r, to.g, to.b, to.a);
    cairo_set_source(cr, pattern);
    // Keeping the path lets the caller stroke or clip the same shape next. The gradient stays the
    // current source, so a different outline colour has to be set first.
    keepPath ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

Sheet::Sheet(int width, int height) : art::PictureSurface(width, height) {
    // Lines drawn on a sheet get round ends and corners unless the caller changes this.
    cairo_set_line_cap(Cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(Cr(), CAIRO_LINE_JOIN_ROUND);
}

void Sheet::Ink(const art::Rgb& tone) const {
    cairo_set_source_rgba(Cr(), tone.r, tone.g, tone.b, tone.a);
}

void Sheet::FillAll(const art::Rgb& tone) const {
    Ink(tone);
    cairo_paint(Cr());
}

void Sheet::Light(double x, double y, double radius, const art::Rgb& tone,
                  cairo_operator_t blend) const {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x, y, 0.0, x, y, radius);
    constexpr int Stops = 8;
    for (int i = 0; i <= Stops; ++i) {
        const double t = static_cast<double>(i) / Stops;
        // Nine stops approximate a curve that drops quickly and reaches zero at the rim; halfway
        // out about 22 % of the alpha is left.
        const double falloff = std::pow(1.0 - t, 2.2);
        cairo_pattern_add_color_stop_rgba(pattern, t, tone.r, tone.g, tone.b, tone.a * falloff);
    }
    cairo_save(Cr());
    cairo_set_operator(Cr(), blend);
    cairo_set_source(Cr(), pattern);
    cairo_arc(Cr(), x, y, radius, 0.0, 2.0 * M_PI);
    cairo_fill(Cr());
    cairo_restore(Cr());
    cairo_pattern_destroy(pattern);
}

void Sheet::Vignette(double centreX, double centreY, double strength) const {
    const double cx = centreX * Width();
    const double cy = centreY * Height();
    // The centre is given as fractions of the sheet, and the radius reaches the farthest corner.
    // At 0.25 of a width of 400 the horizontal part is 300, not 100.
    const double radius = std::hypot(std::max(cx, Width() - cx), std::max(cy, Height() - cy));
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, radius * 0.3, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(pattern, 0.6, 0, 0, 0, strength * 0.55);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, 0, 0, 0, strength);
    cairo_save(Cr());
    // ATOP leaves the sheet's alpha as it is, so transparent areas of a layer are not filled with
    // black.
    cairo_set_operator(Cr(), CAIRO_OPERATOR_ATOP);
    cairo_set_source(Cr(), pattern);
    cairo_paint(Cr());
    cairo_restore(Cr());
    cairo_pattern_destroy(pattern);
}

void Sheet::Grain(double amount, std::uint32_t seed) const {
    cairo_surface_flush(Surface());
    unsigned char* data = cairo_image_surface_get_data(Surface());
    const int stride = cairo_image_surface_get_stride(Surface());
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            unsigned char* pixel = data + y * stride + x * 4;
            // The hash takes the pixel's position, so the pattern depends on place and seed alone.
            // The offset scales with alpha, which leaves transparent pixels empty. With amount
            // 0.1, alpha 255 and hash 1 it is 12.75, and a channel of 100 becomes 113.
            const double offset =
                (Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) - 0.5) *
                amount * pixel[3];
            for (int channel = 0; channel < 3; ++channel) {
                const double value = pixel[channel] + offset;
                // The upper limit is the alpha, since a premultiplied channel must not exceed it.
                pixel[channel] = static_cast<unsigned char>(
                    std::clamp(std::lround(value), 0L, static_cast<long>(pixel[3])));
            }
        }
    }
    cairo_surface_mark_dirty(Surface());
}

void Sheet::Blur(int radius) const {
    if (radius <= 0) {
        return;
    }
    cairo_surface_flush(Surface());
    unsigned char* data = cairo_image_surface_get_data(Surface());
    const int stride = cairo_image_surface_get_stride(Surface());
    std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(stride) * Height());
    // Three box blurs in a row come close to a Gaussian. Colour can spread up to three times the
    // radius along each axis, so radius 4 reaches 12 pixels.
    for (int pass = 0; pass < 3; ++pass) {
        BlurPass(pixels, Width(), Height(), stride, radius, true);
        BlurPass(pixels, Width(), Height(), stride, radius, false);
    }
    std::copy(pixels.begin(), pixels.end(), data);
    cairo_surface_mark_dirty(Surface());
}

void Sheet::Soft(const ShapePath& shape, const art::Rgb& tone, int blur, double dx, double dy,
                 double strokeWidth) const {
    // The temporary sheet has the same size as this one, so parts of the shape beyond its edges
    // are cut before the offset is applied. The callback should leave a path behind; it is stroked
    // for a positive width and filled otherwise.
    const Sheet soft(Width(), Height());
    shape(soft.Cr());
    soft.Ink(tone);
    if (strokeWidth > 0.0) {
        cairo_set_line_width(soft.Cr(), strokeWidth);
        cairo_stroke(soft.Cr());
    } else {
        cairo_fill(soft.Cr());
    }
    soft.Blur(blur);
    Draw(soft, dx, dy);
}

void Sheet::Draw(const Sheet& other, double x, double y, double alpha) const {
    cairo_save(Cr());
    // The other sheet's top-left corner lands on (x, y) in this context's current coordinates.
    cairo_set_source_surface(Cr(), other.Surface(), x, y);
    cairo_paint_with_alpha(Cr(), alpha);
    cairo_restore(Cr());
}

Box Sheet::Measure(const std::string& text, const TextStyle& style) const {
    const LayoutPtr layout = MakeLayout(Cr(), text, style);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
    // Nothing is drawn; the box carries the ink's size, with its position left at zero.
    return {0.0, 0.0, static_cast<double>(ink.width), static_cast<double>(ink.height)};
}

Box TextPath(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y) {
    const LayoutPtr layout = MakeLayout(cr, text, style);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
    // Subtracting the ink's offset puts the visible top-left corner, not the layout's origin, at
    // (x, y): with ink.x = 3 and x = 50 the origin is 47. The outline is added to the path for the
    // caller to fill or stroke.
    cairo_move_to(cr, x - ink.x, y - ink.y);
    pango_cairo_layout_path(cr, layout.get());
    return {x, y, static_cast<double>(ink.width), static_cast<double>(ink.height)};
}

}  // namespace qm::titleart
