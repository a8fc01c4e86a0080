// The glass pitcher at its three fill levels, its large showcase picture and the syringe, empty
// and filled: the water shows through the glass.
#include <cmath>

#include "Items.h"

namespace qm::items {

namespace {

using art::Hex;
using art::Rgb;

const Rgb Ink = Hex("#1c1712", 0.85);
const Rgb Glass = Hex("#cfe6ee", 0.38);
const Rgb GlassEdge = Hex("#eef8fb", 0.9);
// The partial alpha matters because the glass is painted over the water, and both have to let what
// lies beneath them show.
const Rgb Water = Hex("#3f8fc4", 0.62);

// The jug's body in a 512 square: a wide belly under a narrower neck, spout on the left.
void BodyPath(cairo_t* cr) {
    // Leaves the closed outline as the current path for the caller to clip, fill or stroke. The
    // base sits at y = 452, a number the water level in PaintPitcher repeats, so the two must
    // change together.
    cairo_move_to(cr, 140, 104);
    cairo_line_to(cr, 340, 104);
    cairo_curve_to(cr, 330, 170, 392, 230, 392, 340);
    cairo_curve_to(cr, 392, 420, 360, 452, 256, 452);
    cairo_curve_to(cr, 152, 452, 120, 420, 120, 340);
    cairo_curve_to(cr, 120, 230, 172, 190, 164, 150);
    cairo_curve_to(cr, 160, 128, 120, 112, 96, 92);
    cairo_close_path(cr);
}

// An open curve, meant for stroking only. Its ends lie at the body's right side, where the body
// painted later overlaps them.
void HandlePath(cairo_t* cr) {
    cairo_move_to(cr, 336, 140);
    cairo_curve_to(cr, 470, 130, 470, 320, 372, 360);
}

// fill: 0 empty, 0.5 half, 1 full.
void PaintPitcher(const art::ArtCanvas& canvas, double fill) {
    // The handle is one curve stroked three times, from wide to narrow: 30 of ink, then 22 of
    // glass, which leaves 4 units of bare ink on each side, then a thin bright core. Outline
    // clears the path, so the curve is laid again before each stroke.
    cairo_t* cr = canvas.Cr();
    HandlePath(cr);
    Outline(cr, Ink, 30);
    HandlePath(cr);
    Outline(cr, Glass, 22);
    HandlePath(cr);
    Outline(cr, GlassEdge, 4);
    if (fill > 0) {
        // The level runs from the base at 452 up to 150, with y growing downwards: a fill of 0.5
        // gives 452 - 151 = 301, and 1 gives 150. A fill of 0 skips the block, so no surface line
        // appears at the bottom.
        const double level = 452 - (452 - 150) * fill;
        // The save and restore confine the clip to the water. Without them the rim stroke below,
        // which reaches outside the body, would be cut off.
        cairo_save(cr);
        BodyPath(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, level, 512, 512 - level);
        cairo_set_source_rgba(cr, Water.r, Water.g, Water.b, Water.a);
        cairo_fill(cr);
        // The surface line is drawn across the full width, and the clip trims it to the jug's
        // walls at whatever level it lies.
        cairo_move_to(cr, 0, level);
        cairo_line_to(cr, 512, level);
        Outline(cr, Hex("#d8f1ff", 0.9), 6);
        cairo_restore(cr);
    }
    // Glass goes over the water so that the water is tinted by it. The fill keeps the path, which
    // the ink outline then uses up.
    BodyPath(cr);
    cairo_set_source_rgba(cr, Glass.r, Glass.g, Glass.b, Glass.a);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 6);
    // Rim and the light on the glass.
    cairo_move_to(cr, 100, 96);
    cairo_line_to(cr, 340, 104);
    Outline(cr, GlassEdge, 5);
    cairo_move_to(cr, 156, 250);
    cairo_curve_to(cr, 140, 300, 142, 370, 170, 420);
    Outline(cr, Hex("#ffffff", 0.7), 10);
    cairo_move_to(cr, 360, 300);
    cairo_curve_to(cr, 366, 340, 362, 380, 348, 410);
    Outline(cr, Hex("#ffffff", 0.35), 6);
}

// The showcase draws the empty jug large, on a folded cloth.
void PaintPitcherShowcase(const art::ArtCanvas& canvas) {
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    // Maps the 512-unit drawing onto the 1024-pixel picture. Stroke widths scale too, so a 6-unit
    // outline becomes 12 pixels wide.
    cairo_scale(cr, 1024.0 / 512.0, 1024.0 / 512.0);
    cairo_move_to(cr, 40, 430);
    cairo_curve_to(cr, 180, 410, 330, 410, 470, 432);
    cairo_line_to(cr, 500, 500);
    cairo_curve_to(cr, 330, 486, 180, 486, 12, 500);
    cairo_close_path(cr);
    ShadeAcross(cr, 0, 410, 0, 500, Hex("#5e2f25"), Hex("#b9664f"));
    Outline(cr, Ink, 4);
    // Shifted only after the cloth is painted, so the jug alone moves up: its base goes from 452
    // to 428 and rests within the cloth.
    cairo_translate(cr, 0, -24);
    PaintPitcher(canvas, 0);
    cairo_restore(cr);
}

// Drawn along the x axis around the origin, with the needle towards +x, which the turn points to
// the upper right. The transform is not restored, so this expects a fresh canvas, as Picture
// supplies.
void PaintSyringe(const art::ArtCanvas& canvas, bool full) {
    cairo_t* cr = canvas.Cr();
    cairo_translate(cr, 256, 256);
    cairo_rotate(cr, -M_PI / 4);
    // Plunger rod and thumb rest, behind the barrel.
    cairo_rectangle(cr, -230, -9, 150, 18);
    ShadeAcross(cr, 0, -9, 0, 9, Hex("#8d9296"), Hex("#f1f3f4"));
    Outline(cr, Ink, 3);
    canvas.RoundedRect(-240, -46, 16, 92, 6);
    ShadeAcross(cr, -240, 0, -224, 0, Hex("#8d9296"), Hex("#f1f3f4"));
    Outline(cr, Ink, 3);
    // The water lies just inside the barrel's walls, 30 against 32 from the axis. It starts at
    // -88, under the stopper that spans -96 to -80 and is painted next, so no gap shows between
    // them.
    if (full) {
        cairo_rectangle(cr, -88, -30, 238, 60);
        cairo_set_source_rgba(cr, Water.r, Water.g, Water.b, Water.a);
        cairo_fill(cr);
    }
    // Rubber stopper, finger flange and the barrel.
    cairo_rectangle(cr, -96, -30, 16, 60);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.17);
    cairo_fill(cr);
    canvas.RoundedRect(-112, -56, 14, 112, 5);
    ShadeAcross(cr, -112, 0, -98, 0, Hex("#9aa3a8"), Hex("#f4f7f8"));
    Outline(cr, Ink, 3);
    cairo_rectangle(cr, -98, -32, 250, 64);
    cairo_set_source_rgba(cr, Glass.r, Glass.g, Glass.b, Glass.a);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 4);
    // Ten marks, 22 apart, run from x = -70 to 128, inside the barrel's end at 152. Even ones are
    // 18 long and odd ones 10.
    for (int mark = 0; mark < 10; ++mark) {
        const double x = -70 + mark * 22;
        cairo_move_to(cr, x, -32);
        cairo_line_to(cr, x, mark % 2 == 0 ? -14 : -22);
        Outline(cr, Hex("#2b3a44", 0.8), 2);
    }
    cairo_move_to(cr, -90, -22);
    cairo_line_to(cr, 146, -22);
    Outline(cr, Hex("#ffffff", 0.6), 4);
    // Tip, hub and needle.
    TaperPath(cr, 152, 20, 178, 8);
    cairo_set_source_rgba(cr, Glass.r, Glass.g, Glass.b, 0.8);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 3);
    // The pieces meet end to end: the barrel stops at 152, the tip at 178, the hub at 200 and the
    // needle at 252. Moving one joint means moving its neighbour.
    cairo_rectangle(cr, 178, -10, 22, 20);
    ShadeAcross(cr, 0, -10, 0, 10, Hex("#2f6f8f"), Hex("#7fc6e6"));
    Outline(cr, Ink, 2);
    TaperPath(cr, 200, 2.5, 252, 1);
    ShadeAcross(cr, 0, -3, 0, 3, Hex("#6a7075"), Hex("#ffffff"));
    Outline(cr, Ink, 1);
}

}  // namespace

void PaintGlassware(const std::filesystem::path& out) {
    Picture(out / "接水壶-空.png", 512, 512, [](const art::ArtCanvas& c) { PaintPitcher(c, 0); });
    Picture(out / "接水壶-半满.png", 512, 512,
            [](const art::ArtCanvas& c) { PaintPitcher(c, 0.5); });
    Picture(out / "接水壶-全满.png", 512, 512, [](const art::ArtCanvas& c) { PaintPitcher(c, 1); });
    // The size must stay 1024 square, since the painter's scale factor is written for it.
    Picture(out / "PitcherShowcase.png", 1024, 1024, PaintPitcherShowcase);
    Picture(out / "针管-空.png", 512, 512, [](const art::ArtCanvas& c) { PaintSyringe(c, false); });
    Picture(out / "针管-有水.png", 512, 512,
            [](const art::ArtCanvas& c) { PaintSyringe(c, true); });
}

}  // namespace qm::items
