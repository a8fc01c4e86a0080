/*
 * Supplies the path and paint steps the item painters chain together: lay a path, shade it while
 * keeping it, then stroke it, which clears it for the next piece.
 */
#include "Items.h"

namespace qm::items {

void ShadeAcross(cairo_t* cr, double x0, double y0, double x1, double y1, const art::Rgb& dark,
                 const art::Rgb& light) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
    const art::Rgb mid = art::Mix(dark, light, 0.55);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, dark.r, dark.g, dark.b, dark.a);
    // The highlight sits off centre, nearer the first point: shading from y = -9 to 9 puts it at
    // -3.6. Swapping the end points moves the light to the other side.
    cairo_pattern_add_color_stop_rgba(pattern, 0.3, light.r, light.g, light.b, light.a);
    cairo_pattern_add_color_stop_rgba(pattern, 0.55, mid.r, mid.g, mid.b, mid.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, dark.r, dark.g, dark.b, dark.a);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

void TaperPath(cairo_t* cr, double x0, double halfWidth0, double x1, double halfWidth1) {
    // Adds to any path still pending, so the previous shape must have been stroked or filled away
    // first.
    cairo_move_to(cr, x0, -halfWidth0);
    cairo_line_to(cr, x1, -halfWidth1);
    cairo_line_to(cr, x1, halfWidth1);
    cairo_line_to(cr, x0, halfWidth0);
    cairo_close_path(cr);
}

void Outline(cairo_t* cr, const art::Rgb& ink, double width) {
    cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, ink.a);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace qm::items
