/*
 * Paints a moth with Cairo in units of its half-span, from back to front: each side's hindwing and
 * forewing, then the body and antennae over both. DrawMoth sets position, heading and scale, then
 * draws the same right-hand wing twice, the second time mirrored by a negative x scale. The
 * helpers share the context's current path: FillWith keeps it and Line uses it up, so a shape is
 * filled first and outlined after.
 */
#include "Moth.h"

#include <cmath>

namespace qm::titleart {
namespace {

// Wing outlines of the right side in moth units (half-span 1, head towards -y): a swept,
// triangular forewing over a rounder hindwing, as moths hold them at rest.
void ForewingPath(cairo_t* cr) {
    cairo_move_to(cr, 0.04, -0.15);
    cairo_curve_to(cr, 0.3, -0.3, 0.7, -0.3, 0.97, -0.2);
    cairo_curve_to(cr, 0.9, -0.02, 0.78, 0.18, 0.62, 0.32);
    cairo_curve_to(cr, 0.44, 0.3, 0.22, 0.22, 0.06, 0.16);
    cairo_close_path(cr);
}

void HindwingPath(cairo_t* cr) {
    cairo_move_to(cr, 0.05, 0.04);
    cairo_curve_to(cr, 0.3, 0.08, 0.56, 0.2, 0.58, 0.34);
    cairo_curve_to(cr, 0.56, 0.5, 0.38, 0.56, 0.24, 0.5);
    cairo_curve_to(cr, 0.12, 0.46, 0.06, 0.36, 0.04, 0.28);
    cairo_close_path(cr);
}

// Candle light warms a colour without pushing it into orange.
art::Rgb Lit(const art::Rgb& tone, double warmth) {
    // At full warmth a grey of 0.5 heads for red 0.65, green 0.54 and blue 0.41; alpha stays as it
    // was.
    return art::Mix(tone, {tone.r * 1.3, tone.g * 1.08, tone.b * 0.82, tone.a}, warmth);
}

void FillWith(cairo_t* cr, const art::Rgb& tone) {
    cairo_set_source_rgba(cr, tone.r, tone.g, tone.b, tone.a);
    cairo_fill_preserve(cr);
}

void Line(cairo_t* cr, const art::Rgb& tone, double width) {
    cairo_set_source_rgba(cr, tone.r, tone.g, tone.b, tone.a);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Dusty speckles, clipped to the current wing.
void Speckle(cairo_t* cr, std::uint32_t seed, const art::Rgb& tone) {
    // The second argument to Hash tells apart a speck's x, y, radius and opacity. The specks are
    // scattered over a box, not the wing's outline, so the caller's clip has to cut off those that
    // miss the wing.
    for (std::uint32_t i = 0; i < 40; ++i) {
        const double x = 0.08 + 0.88 * Hash(i, 1, seed);
        const double y = -0.3 + 0.6 * Hash(i, 2, seed);
        cairo_arc(cr, x, y, 0.008 + 0.018 * Hash(i, 3, seed), 0.0, 2.0 * M_PI);
        cairo_set_source_rgba(cr, tone.r, tone.g, tone.b, tone.a * Hash(i, 4, seed));
        cairo_fill(cr);
    }
}

void DrawWing(cairo_t* cr, double warmth) {
    HindwingPath(cr);
    FillWith(cr, Lit(art::Hex("#6E5A46"), warmth));
    Line(cr, art::Hex("#2A2018", 0.5), 0.02);

    ForewingPath(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0.05, 0.1, 0.95, -0.2);
    const art::Rgb inner = Lit(art::Hex("#45331F"), warmth);
    const art::Rgb outer = Lit(art::Hex("#7A6248"), warmth);
    cairo_pattern_add_color_stop_rgb(shade, 0.0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.7, outer.r, outer.g, outer.b);
    cairo_pattern_add_color_stop_rgb(shade, 1.0, inner.r, inner.g, inner.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    // This drops only the local reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(shade);
    cairo_save(cr);
    // The path is kept for the outline below. The clip hides the outer half of that stroke, so
    // 0.015 of its 0.03 width shows.
    cairo_clip_preserve(cr);
    Line(cr, art::Hex("#241A12", 0.8), 0.03);
    Speckle(cr, 31, art::Hex("#2E241A", 0.5));
    Speckle(cr, 32, Lit(art::Hex("#B09A7C"), warmth).WithAlpha(0.2));
    // Two wavy cross lines and the kidney spot between them.
    cairo_move_to(cr, 0.26, -0.3);
    cairo_curve_to(cr, 0.22, -0.14, 0.32, 0.0, 0.26, 0.22);
    Line(cr, art::Hex("#2E2218", 0.75), 0.035);
    cairo_move_to(cr, 0.62, -0.3);
    cairo_curve_to(cr, 0.56, -0.1, 0.6, 0.08, 0.46, 0.3);
    Line(cr, art::Hex("#2E2218", 0.75), 0.035);
    // The dark line's curve again, moved 0.03 along x, which puts a pale edge beside it.
    cairo_move_to(cr, 0.65, -0.3);
    cairo_curve_to(cr, 0.59, -0.1, 0.63, 0.08, 0.49, 0.3);
    Line(cr, Lit(art::Hex("#C9BBA0"), warmth).WithAlpha(0.5), 0.015);
    cairo_save(cr);
    cairo_translate(cr, 0.43, -0.05);
    cairo_rotate(cr, 0.4);
    cairo_scale(cr, 0.05, 0.085);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
    // Cairo's save and restore do not cover the path, so the ellipse stays while the uneven scale
    // goes; otherwise the outline would be stroked with uneven thickness.
    cairo_restore(cr);
    FillWith(cr, art::Hex("#2A1F16", 0.8));
    Line(cr, Lit(art::Hex("#BFAF92"), warmth).WithAlpha(0.6), 0.012);
    // Lifts the clip, so that the fringe can reach past the wing's edge.
    cairo_restore(cr);
    // A fringe along the outer margin.
    for (int i = 0; i <= 12; ++i) {
        // The hairs run along a straight line from (0.97, -0.2) to (0.62, 0.32), the ends of
        // ForewingPath's second curve; if that outline changes, these numbers must follow.
        const double t = i / 12.0;
        const double x = 0.97 - 0.35 * t;
        const double y = -0.2 + 0.52 * t;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 0.035, y + 0.02);
    }
    Line(cr, Lit(art::Hex("#8A7A66"), warmth).WithAlpha(0.7), 0.012);
}

// `side` is 1 or -1 and mirrors every x. The colour is whatever source the caller has set.
void DrawAntenna(cairo_t* cr, double side) {
    cairo_move_to(cr, side * 0.03, -0.3);
    cairo_curve_to(cr, side * 0.08, -0.48, side * 0.2, -0.58, side * 0.3, -0.64);
    cairo_set_line_width(cr, 0.018);
    cairo_stroke(cr);
    for (int i = 1; i <= 6; ++i) {
        // Dividing by 7 keeps the six pairs of barbs off both ends of the stalk; the factor 1 - t
        // shortens them towards the tip.
        const double t = i / 7.0;
        const double x = side * (0.03 + 0.27 * t);
        const double y = -0.3 - 0.34 * t + 0.06 * t * (1.0 - t);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + side * 0.05 * (1.0 - t), y + 0.02);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - side * 0.02, y - 0.045 * (1.0 - t));
    }
    cairo_set_line_width(cr, 0.01);
    cairo_stroke(cr);
}

void DrawBody(cairo_t* cr, double warmth) {
    const art::Rgb fur = Lit(art::Hex("#54463A"), warmth);
    EllipsePath(cr, 0.0, 0.285, 0.075, 0.3);
    FillWith(cr, fur.Scaled(0.85));
    // FillWith left the ellipse as the current path; without this the stroke below would outline
    // it along with the four bands.
    cairo_new_path(cr);
    for (int i = 1; i <= 4; ++i) {
        const double y = 0.1 + 0.1 * i;
        cairo_move_to(cr, -0.06, y);
        cairo_curve_to(cr, -0.02, y + 0.02, 0.02, y + 0.02, 0.06, y);
    }
    cairo_set_source_rgba(cr, 0.12, 0.08, 0.05, 0.6);
    cairo_set_line_width(cr, 0.015);
    cairo_stroke(cr);
    EllipsePath(cr, 0.0, -0.0595, 0.1, 0.17);
    FillWith(cr, fur);
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, -0.25, 0.06, 0.0, 2.0 * M_PI);
    FillWith(cr, fur.Scaled(0.7));
    cairo_new_path(cr);
    // One source colour serves both antennae, since DrawAntenna sets none.
    cairo_set_source_rgba(cr, 0.1, 0.07, 0.05, 0.9);
    DrawAntenna(cr, 1.0);
    DrawAntenna(cr, -1.0);
}

}  // namespace

void DrawMoth(const Sheet& sheet, const MothPose& pose, double alpha) {
    DrawMoth(sheet.Cr(), pose, alpha);
}

void DrawMoth(cairo_t* cr, const MothPose& pose, double alpha) {
    cairo_save(cr);
    // The parts overlap, so they are painted into a group and `alpha` is applied once to the
    // result; fading each part separately would let the wings show through the body.
    cairo_push_group(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_translate(cr, pose.x, pose.y);
    cairo_rotate(cr, pose.heading);
    cairo_scale(cr, pose.halfSpan, pose.halfSpan);
    // The floor keeps a sliver of wing in view and the x scale away from zero, which Cairo rejects
    // as a matrix it cannot invert. An openness of 0 gives an x scale of 0.12 and a y scale of
    // about 0.894.
    const double openness = std::max(0.12, pose.openness);
    for (const double side : {1.0, -1.0}) {
        cairo_save(cr);
        // Folding wings shorten across the body and lift slightly forward.
        cairo_scale(cr, side * openness, 1.0 - 0.12 * (1.0 - openness));
        DrawWing(cr, pose.warmth);
        cairo_restore(cr);
    }
    DrawBody(cr, pose.warmth);
    // Popping also brings back the state from before the push, so the moth's transform is gone
    // when the group is painted.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace qm::titleart
