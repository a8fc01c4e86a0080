// The house's paintings in their gilt frames, and its moths.
#include <algorithm>
#include <cmath>

#include "Materials.h"
#include "Moth.h"
#include "Painters.h"

namespace qm::stageb::paint {

namespace P = palette;

namespace {

// Fills everything below a wavy crest. `level` and `height` are fractions of the picture's height,
// and the two sines keep the crest between level - height and level: for 0.62 and 0.22 that is
// 0.40 to 0.62 from the top. `waves` is the angle in radians run through across the width, so 7
// gives a little over one full wave.
void Hills(cairo_t* cr, const Px& r, double level, double height, double waves, double phase,
           const Rgb& tone) {
    cairo_move_to(cr, r.x, r.Bottom());
    // Fifty steps of 0.02 may add up to slightly more than 1, and the slack in the limit still
    // lets the last point in. Without it the crest could stop at 0.98 and slope straight down to
    // the corner.
    for (double x = 0; x <= 1.0001; x += 0.02) {
        // The second sine runs 2.3 times as fast and only varies the height between 0.4 and 1 of
        // its full value, which keeps the hills from looking evenly spaced.
        const double y = level - height * (0.5 + 0.5 * std::sin(x * waves + phase)) *
                                     (0.7 + 0.3 * std::sin(x * waves * 2.3 + phase * 1.7));
        cairo_line_to(cr, r.x + x * r.w, r.y + y * r.h);
    }
    cairo_line_to(cr, r.Right(), r.Bottom());
    cairo_close_path(cr);
    Fill(cr, tone);
}

// Painted from back to front: sky, sun, then three ranges of hills, each set lower than the one
// before. The sky's colours may end at 0.7 of the height because the farthest range covers
// everything below 0.62.
void PaintLandscape(cairo_t* cr, const Px& r) {
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    FillLinear(cr, 0, r.y, 0, r.y + r.h * 0.7,
               {{0.0, Hex("#2a3650")}, {0.6, Hex("#8a6a58")}, {1.0, Hex("#d8a070")}});
    // Both radii come from the width, so the sun stays round in any frame. At 0.7 across, the
    // farthest crest dips to about 0.61 of the height, which leaves the sun at 0.42 clear of the
    // hills.
    Ellipse(cr, r.x + r.w * 0.7, r.y + r.h * 0.42, r.w * 0.07, r.w * 0.07);
    FillRadial(cr, r.x + r.w * 0.7, r.y + r.h * 0.42, r.w * 0.07,
               {{0.0, Hex("#fff0c8")}, {1.0, Hex("#f0b070")}});
    Hills(cr, r, 0.62, 0.22, 7, 0.5, Hex("#4a4a5a"));
    Hills(cr, r, 0.74, 0.16, 11, 2.1, Hex("#2e3a30"));
    Hills(cr, r, 0.86, 0.12, 5, 4.0, Hex("#1a2218"));
}

// The order matters, as each layer hides the raw edge of the one before: the dress, the neck over
// its collar, the face over the neck, the hair over the top of the face, then the features.
void PaintPortrait(cairo_t* cr, const Px& r) {
    // Her, in a dark dress against a warm brown ground.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    FillRadial(cr, r.x + r.w * 0.4, r.y + r.h * 0.3, r.h * 0.8,
               {{0.0, Hex("#5a4430")}, {1.0, Hex("#1a120c")}});
    const double cx = r.CentreX();
    cairo_move_to(cr, r.x + r.w * 0.1, r.Bottom());
    cairo_curve_to(cr, r.x + r.w * 0.16, r.y + r.h * 0.66, cx - r.w * 0.16, r.y + r.h * 0.6, cx,
                   r.y + r.h * 0.6);
    cairo_curve_to(cr, cx + r.w * 0.16, r.y + r.h * 0.6, r.Right() - r.w * 0.16, r.y + r.h * 0.66,
                   r.Right() - r.w * 0.1, r.Bottom());
    cairo_close_path(cr);
    FillLinear(cr, r.x, 0, r.Right(), 0,
               {{0.0, Hex("#1a2030")}, {0.45, Hex("#3a4660")}, {1.0, Hex("#141a26")}});
    // The neck runs from 0.5 to 0.62 of the height. It starts above the chin at 0.53 and ends
    // below the collar at 0.6, so no gap shows at either join.
    cairo_rectangle(cr, cx - r.w * 0.06, r.y + r.h * 0.5, r.w * 0.12, r.h * 0.12);
    Fill(cr, Hex("#c89a78"));
    Ellipse(cr, cx, r.y + r.h * 0.38, r.w * 0.15, r.h * 0.15);
    // The bright centre lies left of and above the middle of the face, in keeping with the light
    // from the upper left.
    FillRadial(cr, cx - r.w * 0.05, r.y + r.h * 0.34, r.w * 0.22,
               {{0.0, Hex("#f0ccaa")}, {1.0, Hex("#a87a5a")}});
    // The hair is a crescent between two curves. In the middle it reaches from about 0.22 to 0.30
    // of the height and so covers the top of the face, which starts at 0.23.
    cairo_move_to(cr, cx - r.w * 0.17, r.y + r.h * 0.4);
    cairo_curve_to(cr, cx - r.w * 0.2, r.y + r.h * 0.16, cx + r.w * 0.2, r.y + r.h * 0.16,
                   cx + r.w * 0.17, r.y + r.h * 0.4);
    cairo_curve_to(cr, cx + r.w * 0.12, r.y + r.h * 0.27, cx - r.w * 0.12, r.y + r.h * 0.27,
                   cx - r.w * 0.17, r.y + r.h * 0.4);
    Fill(cr, Hex("#2a1810"));
    Ellipse(cr, cx + r.w * 0.1, r.y + r.h * 0.2, r.w * 0.08, r.w * 0.07);
    Fill(cr, Hex("#2a1810"));
    for (const double side : {-1.0, 1.0}) {
        Ellipse(cr, cx + side * r.w * 0.055, r.y + r.h * 0.37, r.w * 0.018, r.h * 0.008);
        Fill(cr, Hex("#3a2418"));
    }
    cairo_move_to(cr, cx - r.w * 0.04, r.y + r.h * 0.45);
    cairo_curve_to(cr, cx - r.w * 0.01, r.y + r.h * 0.46, cx + r.w * 0.01, r.y + r.h * 0.46,
                   cx + r.w * 0.04, r.y + r.h * 0.45);
    Stroke(cr, Hex("#8a4a3a"), r.w * 0.008);
}

void PaintStillLife(cairo_t* cr, const Px& r) {
    // The glass jug from the desk, a pear beside it, on a cloth.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    FillLinear(cr, 0, r.y, 0, r.Bottom(), {{0.0, Hex("#2c3a34")}, {1.0, Hex("#161a14")}});
    cairo_rectangle(cr, r.x, r.y + r.h * 0.7, r.w, r.h * 0.3);
    FillLinear(cr, 0, r.y + r.h * 0.7, 0, r.Bottom(),
               {{0.0, Hex("#6a4a2a")}, {1.0, Hex("#2a1a0c")}});
    // The box has the pitcher's own 30 to 29 shape, so PaintAt fits it without a margin and its
    // foot is at the bottom of the box, slightly below the cloth's far edge at 0.7. If the
    // pitcher's size in NaturalOf changes, this ratio must follow.
    Inside(cr, {Thing::Pitcher,
                {r.x + r.w * 0.2, r.y + r.h * 0.36, r.w * 0.5, r.w * 0.5 * 29 / 30},
                Plain,
                Empty});
    Ellipse(cr, r.x + r.w * 0.78, r.y + r.h * 0.7, r.w * 0.08, r.w * 0.1);
    FillRadial(cr, r.x + r.w * 0.75, r.y + r.h * 0.66, r.w * 0.12,
               {{0.0, Hex("#e8c860")}, {1.0, Hex("#7a6020")}});
}

// Draws three random numbers for each of nine tongues. The number in the corner is written later
// from the same Random, so adding a tongue or a draw here also alters that handwriting.
void PaintFire(cairo_t* cr, const Px& r, Random& random) {
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    FillLinear(cr, 0, r.y, 0, r.Bottom(), {{0.0, Hex("#140806")}, {1.0, Hex("#3a1408")}});
    for (int tongue = 0; tongue < 9; ++tongue) {
        const double x = r.x + r.w * random.Range(0.18, 0.82);
        // The tip ends at 0.45 of the height at the lowest, above the curve's shoulders at 0.5 and
        // 0.6, so each tongue comes to a point.
        const double top = r.y + r.h * random.Range(0.18, 0.45);
        const double width = r.w * random.Range(0.1, 0.16);
        cairo_move_to(cr, x - width, r.y + r.h * 0.84);
        cairo_curve_to(cr, x - width, r.y + r.h * 0.55, x - width * 0.2, r.y + r.h * 0.5, x, top);
        cairo_curve_to(cr, x + width * 0.3, r.y + r.h * 0.5, x + width, r.y + r.h * 0.6, x + width,
                       r.y + r.h * 0.84);
        cairo_close_path(cr);
        // Tongues alternate between orange and yellow and are slightly transparent, so where they
        // cross, the colours mix.
        FillLinear(
            cr, 0, top, 0, r.y + r.h * 0.84,
            {{0.0, Hex(tongue % 2 ? "#f8c050" : "#e86a20", 0.85)}, {1.0, Hex("#a02810", 0.9)}});
    }
    Ellipse(cr, r.CentreX(), r.y + r.h * 0.74, r.w * 0.3, r.h * 0.12);
    FillRadial(cr, r.CentreX(), r.y + r.h * 0.74, r.w * 0.3,
               {{0.0, Hex("#fff0b0", 0.7)}, {1.0, Hex("#ffb040", 0.0)}});
    // The logs in the embers.
    for (const double tilt : {-0.12, 0.1}) {
        // Each log turns about its own middle. Without the save and restore the second would start
        // from the first one's transform and lean by -0.12 + 0.1 instead of 0.1. The logs also
        // cover the feet of the flames at 0.84.
        cairo_save(cr);
        cairo_translate(cr, r.CentreX(), r.y + r.h * 0.85);
        cairo_rotate(cr, tilt);
        cairo_rectangle(cr, -r.w * 0.32, -r.h * 0.025, r.w * 0.64, r.h * 0.05);
        Fill(cr, Hex("#2a140a"));
        cairo_restore(cr);
    }
}

void PaintMothPicture(cairo_t* cr, const Px& r) {
    // The moth drawn to a pale light in the dark.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    FillLinear(cr, 0, r.y, 0, r.Bottom(), {{0.0, Hex("#223040")}, {1.0, Hex("#0c1018")}});
    // The fill above used up the path, so the rectangle is laid again for the glow. The glow fades
    // to nothing at its radius and leaves no rim on the dark.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    FillRadial(cr, r.CentreX(), r.y + r.h * 0.28, r.w * 0.45,
               {{0.0, Hex("#f0e0b0", 0.55)}, {1.0, Hex("#f0e0b0", 0.0)}});
    // The 1.0 is the openness, the same field that Moth below sets by state, so the wings are
    // fully spread here.
    titleart::DrawMoth(cr, {r.CentreX(), r.y + r.h * 0.52, 0.0, r.w * 0.34, 1.0, 0.5});
}

}  // namespace

// Works from the outside in and from back to front: shadow, frame, picture, varnish, number, and
// last the shade of the frame's inner edge.
void Painting(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    // All the frame's details are multiples of this, so they grow together. The 54 by 72 portrait
    // has a border of 54 * 0.08 = 4.32, which leaves 45.36 by 63.36 for the picture.
    const double border = std::min(w, h) * 0.08;
    SoftShadow(
        cr, [&](cairo_t* s) { cairo_rectangle(s, 0, 0, w, h); }, border * 0.6, border * 0.25,
        border * 0.45, 0.65);
    // The gilt frame, moulded in two steps.
    cairo_rectangle(cr, 0, 0, w, h);
    Metal(cr, 0, 0, w, h, Hex("#5a3c10"), Hex("#e8c070"));
    Bevel(cr, {0, 0, w, h}, border * 0.45, true, 1.2);
    cairo_rectangle(cr, border * 0.45, border * 0.45, w - border * 0.9, h - border * 0.9);
    Stroke(cr, Hex("#3a2406", 0.7), border * 0.06);
    const Px inner = Inset({0, 0, w, h}, border, border);
    // The picture must go with the shape PaintingSize gives the same kind; both fall back to the
    // landscape.
    switch (c.p.kind) {
        case PortraitArt:
            PaintPortrait(cr, inner);
            break;
        case StillLife:
            PaintStillLife(cr, inner);
            break;
        case FireArt:
            PaintFire(cr, inner, c.random);
            break;
        case MothArt:
            PaintMothPicture(cr, inner);
            break;
        default:
            PaintLandscape(cr, inner);
    }
    // Old varnish over the paint.
    cairo_rectangle(cr, inner.x, inner.y, inner.w, inner.h);
    // Warms the upper left and darkens the lower right. It comes before the number, so the pale
    // figure is not dulled by it.
    FillLinear(
        cr, inner.x, inner.y, inner.Right(), inner.Bottom(),
        {{0.0, Hex("#fff0c0", 0.08)}, {0.5, Hex("#000000", 0.0)}, {1.0, Hex("#000000", 0.18)}});
    if (!c.p.text.empty()) {
        // The painter's number, brushed small into the lower right corner.
        // The corner is dark in every painting, so the pale figure stands out.
        const double size = inner.h * 0.15;
        // All the measures of the number follow from `size`. In the portrait it is 63.36 * 0.15 =
        // 9.5, and the darkened corner is about 16.2 by 14.3.
        const Px corner{inner.Right() - size * 1.7, inner.Bottom() - size * 1.5, size * 1.7,
                        size * 1.5};
        cairo_rectangle(cr, corner.x, corner.y, corner.w, corner.h);
        // Centred on the corner itself, so the patch is darkest at the frame and thins out towards
        // the picture.
        FillRadial(
            cr, corner.Right(), corner.Bottom(), corner.w * 1.1,
            {{0.0, Hex("#0c0806", 0.85)}, {0.7, Hex("#0c0806", 0.5)}, {1.0, Hex("#0c0806", 0.0)}});
        Handwrite(cr, c.p.text, inner.Right() - size * 1.2, inner.Bottom() - size * 0.45, size,
                  Hex("#fcf2d4"), c.random, true);
        // The underline rises slightly to the right, like a stroke made by hand, and stays below
        // the writing's baseline at 0.45 of the size.
        cairo_move_to(cr, inner.Right() - size * 1.3, inner.Bottom() - size * 0.32);
        cairo_line_to(cr, inner.Right() - size * 0.5, inner.Bottom() - size * 0.36);
        Stroke(cr, Hex("#f8ecc4", 0.85), size * 0.05);
    }
    // Sunk, unlike the frame's outer bevel, so the picture seems to lie behind the frame. It goes
    // over the painting and the varnish, whose edges it shades.
    Bevel(cr, inner, border * 0.2, false);
    cairo_rectangle(cr, 0, 0, w, h);
    Stroke(cr, P::Outline, border * 0.05);
}

void Moth(const Canvas& c) {
    // The three cases match the names in LookOf: "MothSpread", "MothFlying" and "Moth" for any
    // other state.
    const double openness = c.p.state == WingsSpread ? 1.0 : c.p.state == Flying ? 0.7 : 0.3;
    titleart::DrawMoth(c.cr, {c.w * 0.5, c.h * 0.55, 0.0, c.w * 0.48, openness, 0.25});
}

// Drawn in fixed coordinates instead of from the canvas size, so it relies on the 40 by 34 that
// NaturalOf gives it.
void GreenMoth(const Canvas& c) {
    cairo_t* cr = c.cr;
    // A luna moth: pale green wings, the hind pair drawn out into long tails, an eye on each.
    const Rgb wing = Hex("#a8d8a8");
    const Rgb edge = Hex("#4a7a3a");
    cairo_save(cr);
    // Puts the origin on the body. The wings reach 19 to either side and the tails 22 down, which
    // is 1 to 39 across and 34 at the bottom, just inside the 40 by 34.
    cairo_translate(cr, 20, 12);
    for (const double side : {-1.0, 1.0}) {
        cairo_save(cr);
        // One wing pair is described for the right side, and a scale of -1 mirrors it, shading
        // included, for the left.
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 0.8, -1);
        cairo_curve_to(cr, 6, -9, 16, -11, 19, -7);
        cairo_curve_to(cr, 17, -1, 10, 3, 1, 2);
        cairo_close_path(cr);
        // The last argument keeps the path, so the next stroke outlines exactly the shape just
        // filled.
        FillLinear(cr, 0, 0, 19, 0,
                   {{0.0, wing.Scaled(0.8)}, {0.6, wing}, {1.0, wing.Scaled(1.08)}}, true);
        Stroke(cr, edge, 0.4);
        // The hind wing comes second and lies over the lower edge of the forewing.
        cairo_move_to(cr, 1, 1);
        cairo_curve_to(cr, 9, 1, 13, 8, 11, 14);
        cairo_curve_to(cr, 10.5, 18, 9.5, 21, 10.5, 22);
        cairo_curve_to(cr, 8, 21, 7.5, 18, 7.5, 15);
        cairo_curve_to(cr, 5, 12, 2, 9, 0.8, 5);
        cairo_close_path(cr);
        FillLinear(cr, 0, 0, 0, 22, {{0.0, wing.Scaled(0.85)}, {1.0, wing.Scaled(1.05)}}, true);
        Stroke(cr, edge, 0.4);
        cairo_move_to(cr, 1, -1.2);
        cairo_curve_to(cr, 7, -9.5, 16, -11.5, 19, -7.2);
        Stroke(cr, Hex("#8a5a6a", 0.8), 0.6);
        // One eye for the forewing and one for the hind wing, as x, y and radius. They sit inside
        // the mirrored space, so each side gets its own pair.
        for (const auto& [x, y, r] : {std::tuple{10.5, -4.5, 1.5}, {7.5, 7.5, 1.4}}) {
            Ellipse(cr, x, y, r, r * 1.1);
            FillRadial(cr, x, y, r * 1.1,
                       {{0.0, Hex("#3a2a2a")}, {0.5, Hex("#e8d890")}, {1.0, Hex("#6a8a4a")}});
        }
        cairo_restore(cr);
    }
    // Drawn after the wings, the body is 1.4 wide to each side and hides their roots, which start
    // about 1 from the middle.
    Ellipse(cr, 0, 2, 1.4, 6);
    Fill(cr, Hex("#eef0d8"));
    for (const double side : {-1.0, 1.0}) {
        // The feelers start at -3.5, inside the body's upper end at -4, so they join it without a
        // gap.
        cairo_move_to(cr, side * 0.4, -3.5);
        cairo_curve_to(cr, side * 2, -7, side * 3.5, -8, side * 4.5, -8.5);
        Stroke(cr, Hex("#8a6a3a"), 0.35);
    }
    cairo_restore(cr);
}

}  // namespace qm::stageb::paint
