/*
 * Works out the light of a room on a small map and multiplies a picture by it. The constructor
 * lays down the ambient, then adds the blurred pools and the falloff of the lamps. Apply stretches
 * the finished map over the canvas and At reads one pixel of it, so both draw on the same light.
 * Halo does not use the map: it adds its glow straight to the canvas, and is dimmed too if Apply
 * runs after it.
 */
#include "Light.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Sheet.h"

namespace qm::stageb {

namespace {

// The light map is smooth, so a quarter of the picture's pixels holds it.
constexpr int Reduce = 4;

}  // namespace

// The extra column and row cover what the division drops: a picture 1001 pixels wide gets 251
// columns, and its last pixel, 1000, falls in column 250.
LightMap::LightMap(int pictureWidth, int pictureHeight, const RoomLight& light)
    : map_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pictureWidth / Reduce + 1,
                                      pictureHeight / Reduce + 1)) {
    const int width = pictureWidth / Reduce + 1;
    const int height = pictureHeight / Reduce + 1;
    cairo_t* m = cairo_create(map_);
    cairo_set_source_rgb(m, light.ambient.r, light.ambient.g, light.ambient.b);
    cairo_paint(m);
    // Pools and lamps are given in picture pixels, and this scale brings them down to the map.
    cairo_scale(m, 1.0 / Reduce, 1.0 / Reduce);
    // Lights add up where they overlap, and a channel stops at full: ambient 0.2 under a pool of
    // 0.3 gives 0.5.
    cairo_set_operator(m, CAIRO_OPERATOR_ADD);
    for (const LightPool& pool : light.pools) {
        const titleart::Sheet soft(width, height);
        cairo_t* s = soft.Cr();
        cairo_scale(s, 1.0 / Reduce, 1.0 / Reduce);
        bool first = true;
        for (const auto& [x, y] : pool.corners) {
            first ? cairo_move_to(s, x, y) : cairo_line_to(s, x, y);
            first = false;
        }
        cairo_close_path(s);
        cairo_set_source_rgb(s, pool.colour.r * pool.colour.a, pool.colour.g * pool.colour.a,
                             pool.colour.b * pool.colour.a);
        cairo_fill(s);
        // The blur shrinks with the map, so the default of 20 becomes 5.
        soft.Blur(std::max(1, static_cast<int>(pool.blur / Reduce)));
        cairo_save(m);
        // The sheet is already at the map's size; under the scaled matrix it would shrink a second
        // time.
        cairo_identity_matrix(m);
        cairo_set_source_surface(m, soft.Surface(), 0, 0);
        cairo_paint(m);
        cairo_restore(m);
    }
    for (const PointLight& lamp : light.lights) {
        cairo_pattern_t* falloff =
            cairo_pattern_create_radial(lamp.x, lamp.y, 0, lamp.x, lamp.y, lamp.radius);
        constexpr int Steps = 10;
        for (int i = 0; i <= Steps; ++i) {
            const double t = static_cast<double>(i) / Steps;
            // Bright near the source and a long soft tail, reaching nothing at the radius.
            const double strength = (1.0 / (1.0 + 12.0 * t * t) - 1.0 / 13.0) * 13.0 / 12.0;
            // The strength is 1 at the source, 0.1875 halfway and 0 at the radius, so the circle
            // has no visible rim.
            cairo_pattern_add_color_stop_rgba(falloff, t, lamp.colour.r, lamp.colour.g,
                                              lamp.colour.b, lamp.colour.a * strength);
        }
        cairo_set_source(m, falloff);
        cairo_arc(m, lamp.x, lamp.y, lamp.radius, 0, 2 * M_PI);
        cairo_fill(m);
        cairo_pattern_destroy(falloff);
    }
    cairo_destroy(m);
    cairo_surface_flush(map_);
}

LightMap::~LightMap() {
    cairo_surface_destroy(map_);
}

void LightMap::Apply(const ArtCanvas& canvas) const {
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_scale(cr, Reduce, Reduce);
    // White light leaves the picture as it is and darker light dims it; multiplying cannot
    // brighten.
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_surface(cr, map_, 0, 0);
    // Blending between map pixels hides the 4 by 4 blocks.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

Rgb LightMap::At(int x, int y) const {
    const int width = cairo_image_surface_get_width(map_);
    const int height = cairo_image_surface_get_height(map_);
    const int column = std::clamp(x / Reduce, 0, width - 1);
    const int row = std::clamp(y / Reduce, 0, height - 1);
    const unsigned char* data = cairo_image_surface_get_data(map_);
    const auto pixel = *reinterpret_cast<const std::uint32_t*>(
        data + row * cairo_image_surface_get_stride(map_) + column * 4);
    // The map is opaque, so its premultiplied channels can be read as they are.
    return {((pixel >> 16) & 0xff) / 255.0, ((pixel >> 8) & 0xff) / 255.0, (pixel & 0xff) / 255.0};
}

void Halo(const ArtCanvas& canvas, double x, double y, double radius, const Rgb& colour) {
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    constexpr int Steps = 8;
    for (int i = 0; i <= Steps; ++i) {
        const double t = static_cast<double>(i) / Steps;
        // The glow drops fast: halfway out about 19% of the alpha is left, and none at the radius.
        cairo_pattern_add_color_stop_rgba(glow, t, colour.r, colour.g, colour.b,
                                          colour.a * std::pow(1.0 - t, 2.4));
    }
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

}  // namespace qm::stageb
