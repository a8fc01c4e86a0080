// The screwdriver, the two keys and the wrench: long objects laid diagonally on a square.
#include <cmath>

#include "Items.h"

namespace qm::items {

namespace {

using art::Hex;
using art::Rgb;

const Rgb Ink = Hex("#1c1712", 0.9);
const Rgb SteelDark = Hex("#4d545c");
const Rgb SteelLight = Hex("#e4e9ee");

// Turns the canvas so that +x runs from the bottom-left corner to the top-right one.
void Diagonal(cairo_t* cr, double size) {
    // This adds to the current transform and is not undone, so call it once per fresh canvas.
    // Cairo's y axis points down, hence the negative angle: with a size of 512, the point (230, 0)
    // lands near (419, 93).
    cairo_translate(cr, size * 0.5, size * 0.5);
    cairo_rotate(cr, -M_PI / 4);
}

void PaintScrewdriver(const art::ArtCanvas& canvas) {
    cairo_t* cr = canvas.Cr();
    Diagonal(cr, 512);
    // Steel shaft with a flattened blade.
    cairo_rectangle(cr, 10, -9, 200, 18);
    ShadeAcross(cr, 0, -9, 0, 9, SteelDark, SteelLight);
    Outline(cr, Ink, 3);
    // The blade starts at 206, 4 units inside the shaft's end at 210, so the joint has no gap. The
    // ferrule and handle overlap their neighbours in the same way, each later piece covering the
    // end of the one before.
    TaperPath(cr, 206, 9, 236, 5);
    ShadeAcross(cr, 0, -9, 0, 9, SteelDark, SteelLight);
    Outline(cr, Ink, 3);
    // Ferrule.
    cairo_rectangle(cr, -14, -20, 30, 40);
    ShadeAcross(cr, 0, -20, 0, 20, Hex("#6b5a2e"), Hex("#f2dc8a"));
    Outline(cr, Ink, 3);
    // Amber handle with grip flutes.
    canvas.RoundedRect(-230, -38, 220, 76, 34);
    ShadeAcross(cr, 0, -38, 0, 38, Hex("#7a1f14"), Hex("#e8603c"));
    Outline(cr, Ink, 4);
    // Five grooves start at x = -200 to -56, and the last ends at -30, inside the handle. The
    // light line above and the dark one below follow the handle's shading.
    for (int flute = 0; flute < 5; ++flute) {
        const double x = -200 + flute * 36;
        cairo_move_to(cr, x, -22);
        cairo_line_to(cr, x + 26, -22);
        Outline(cr, Hex("#fff1d6", 0.45), 5);
        cairo_move_to(cr, x, 22);
        cairo_line_to(cr, x + 26, 22);
        Outline(cr, Hex("#3b0d08", 0.45), 5);
    }
}

// A paper tag tied to the key's bow, naming the door it opens.
void KeyTag(const art::ArtCanvas& canvas, const char* door) {
    cairo_t* cr = canvas.Cr();
    // Drops the key's diagonal turn so that the tag is placed in plain picture coordinates. The
    // turn is not put back, so the tag has to be the last thing painted.
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 0.55, 0.42, 0.25);
    cairo_set_line_width(cr, 4);
    // The string starts just below the bow's centre, which the diagonal turn puts near (150, 362).
    // Its other end at (300, 400) is covered by the tag, close to the punched hole near (310,
    // 405).
    cairo_move_to(cr, 150, 390);
    cairo_curve_to(cr, 200, 460, 260, 440, 300, 400);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 370, 390);
    cairo_rotate(cr, -0.25);
    canvas.RoundedRect(-80, -42, 160, 84, 10);
    cairo_set_source_rgb(cr, 0.95, 0.91, 0.8);
    cairo_fill_preserve(cr);
    Outline(cr, Ink, 3);
    cairo_arc(cr, -62, 0, 8, 0, 2 * M_PI);
    Outline(cr, Ink, 2);
    canvas.TextInRect(door, "Noto Serif CJK SC 48", -40, -24, 106, 48, Hex("#2a1a10"));
    cairo_restore(cr);
}

// A key with a ring bow; the study key is dark iron with a trefoil bow.
void PaintKey(const art::ArtCanvas& canvas, bool study) {
    cairo_t* cr = canvas.Cr();
    const Rgb dark = study ? Hex("#2d2b2a") : Hex("#7a5a1c");
    const Rgb light = study ? Hex("#a9a6a0") : Hex("#f6d77a");
    Diagonal(cr, 512);
    // The ring bow needs this rule: its two circles run the same way round, so the default winding
    // rule would fill the hole as well.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (study) {
        for (int lobe = 0; lobe < 3; ++lobe) {
            const double angle = M_PI / 2 + lobe * 2 * M_PI / 3;
            // Without a new sub-path, cairo would join each lobe to the one before with a straight
            // line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, -150 + 42 * std::cos(angle), 42 * std::sin(angle), 44, 0, 2 * M_PI);
        }
        ShadeAcross(cr, -200, -90, -100, 90, dark, light);
        Outline(cr, Ink, 4);
        cairo_arc(cr, -150, 0, 26, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        // CLEAR erases to transparency, whatever the source colour, and so removes both the metal
        // and the ink strokes inside the circle. OVER must be set again afterwards, or every later
        // piece would erase instead of paint.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_arc(cr, -150, 0, 26, 0, 2 * M_PI);
        Outline(cr, Ink, 4);
    } else {
        cairo_arc(cr, -150, 0, 76, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, -150, 0, 40, 0, 2 * M_PI);
        ShadeAcross(cr, -226, -76, -74, 76, dark, light);
        Outline(cr, Ink, 4);
    }
    // Collar, shank and bit with its wards.
    cairo_rectangle(cr, -80, -20, 26, 40);
    ShadeAcross(cr, 0, -20, 0, 20, dark, light);
    Outline(cr, Ink, 3);
    cairo_rectangle(cr, -54, -11, 250, 22);
    ShadeAcross(cr, 0, -11, 0, 11, dark, light);
    Outline(cr, Ink, 3);
    // The bit hangs from the shank's lower edge at y = 11 and ends flush with it at x = 196. The
    // notch from 160 to 178 cuts up to y = 44 and leaves two teeth.
    cairo_move_to(cr, 130, 11);
    cairo_line_to(cr, 196, 11);
    cairo_line_to(cr, 196, 62);
    cairo_line_to(cr, 178, 62);
    cairo_line_to(cr, 178, 44);
    cairo_line_to(cr, 160, 44);
    cairo_line_to(cr, 160, 62);
    cairo_line_to(cr, 130, 62);
    cairo_close_path(cr);
    ShadeAcross(cr, 130, 11, 196, 62, dark, light);
    Outline(cr, Ink, 3);
    KeyTag(canvas, study ? "书房" : "卧室");
}

// An open-ended spanner: a shank between two jaws.
void PaintWrench(const art::ArtCanvas& canvas) {
    cairo_t* cr = canvas.Cr();
    Diagonal(cr, 512);
    // Fills a disc with the current source, then erases a mouth from its centre outwards; only the
    // sign of direction counts. The cut is 1.2 radii long so that it breaks through the rim: at x
    // = 185 with radius 58 it spans 185 to 254.6. The restore brings back the normal operator.
    const auto jaw = [cr](double x, double radius, double direction) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 0, radius, 0, 2 * M_PI);
        cairo_fill_preserve(cr);
        cairo_new_path(cr);
        // The mouth of the jaw is cut out.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, direction > 0 ? x : x - radius * 1.2, -radius * 0.42, radius * 1.2,
                        radius * 0.84);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    cairo_set_source_rgba(cr, SteelDark.r, SteelDark.g, SteelDark.b, 1);
    // One gradient serves the shank and both jaws, so their shading lines up. Its span of 60
    // either side of the axis covers the larger jaw's radius of 58.
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, -60, 0, 60);
    cairo_pattern_add_color_stop_rgb(metal, 0, SteelDark.r, SteelDark.g, SteelDark.b);
    cairo_pattern_add_color_stop_rgb(metal, 0.35, SteelLight.r, SteelLight.g, SteelLight.b);
    cairo_pattern_add_color_stop_rgb(metal, 1, SteelDark.r, SteelDark.g, SteelDark.b);
    cairo_set_source(cr, metal);
    // The shank ends at 170 on each side, within the jaw discs but short of the mouths that start
    // at 185, so the erasing never bites into it.
    canvas.RoundedRect(-170, -20, 340, 40, 14);
    cairo_fill(cr);
    cairo_set_source(cr, metal);
    jaw(185, 58, 1);
    cairo_set_source(cr, metal);
    jaw(-185, 48, -1);
    cairo_pattern_destroy(metal);
    // An engraved groove along the shank.
    canvas.RoundedRect(-120, -6, 240, 12, 6);
    cairo_set_source_rgba(cr, 0.2, 0.22, 0.25, 0.55);
    cairo_fill(cr);
}

}  // namespace

void PaintHardware(const std::filesystem::path& out) {
    // Each picture gets its own canvas, so the transforms and fill rule the painters leave behind
    // cannot reach the next one.
    Picture(out / "螺丝刀.png", 512, 512, PaintScrewdriver);
    Picture(out / "钥匙-卧室.png", 512, 512,
            [](const art::ArtCanvas& canvas) { PaintKey(canvas, false); });
    Picture(out / "钥匙-书房.png", 512, 512,
            [](const art::ArtCanvas& canvas) { PaintKey(canvas, true); });
    Picture(out / "扳手.png", 512, 512, PaintWrench);
}

}  // namespace qm::items
