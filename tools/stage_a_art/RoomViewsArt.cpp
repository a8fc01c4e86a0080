// The finished room seen from its other two sides: the window wall with the grey lilies on the
// sill, and the writing desk under its lamp. Night outside, warm lamplight inside.
#include <cmath>

#include "ArtCanvas.h"
#include "Moth.h"
#include "Pictures.h"

namespace qm::art {

namespace {

// Lays the backdrop for both views, so it must run before anything else is drawn. The caller's
// generator is passed by reference, so numbers drawn here shift what the caller gets next.
void PaintWallAndFloor(const ArtCanvas& canvas, Random& random) {
    canvas.VerticalGradient(0, 760, Hex("#2c2420"), Hex("#1d1714"));
    cairo_t* cr = canvas.Cr();
    for (double x = 0; x < 1920; x += 96) {
        canvas.SetColor(Hex("#000000", 0.08));
        cairo_rectangle(cr, x, 0, 3, 760);
        cairo_fill(cr);
    }
    canvas.VerticalGradient(760, 1080, Hex("#3a2518"), Hex("#1a0f09"));
    canvas.Grain(random, 0, 760, 1920, 320, Hex("#0d0704", 0.5), 70);
    // The skirting covers y 744 to 766 and hides the join between wall and floor at 760, so it
    // comes after both.
    canvas.SetColor(Hex("#140d09"));
    cairo_rectangle(cr, 0, 744, 1920, 22);
    cairo_fill(cr);
}

void PaintWindowView(const std::filesystem::path& file) {
    ArtCanvas canvas(1920, 1080);
    cairo_t* cr = canvas.Cr();
    // Each view has its own generator and seed, so a change to the draws in one leaves the other
    // as it was.
    Random random(77);
    PaintWallAndFloor(canvas, random);
    cairo_rectangle(cr, 640, 120, 640, 520);
    cairo_pattern_t* night = cairo_pattern_create_linear(0, 120, 0, 640);
    cairo_pattern_add_color_stop_rgb(night, 0, 0.04, 0.06, 0.14);
    cairo_pattern_add_color_stop_rgb(night, 1, 0.12, 0.15, 0.27);
    cairo_set_source(cr, night);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(night);
    for (int star = 0; star < 60; ++star) {
        canvas.SetColor(Hex("#e9e6d0", random.Range(0.3, 0.9)));
        // Centres stay at least 10 pixels inside the pane, and the lowest 120 pixels of sky get no
        // stars.
        cairo_arc(cr, random.Range(650, 1270), random.Range(130, 520), random.Range(0.8, 2.2), 0,
                  6.283);
        cairo_fill(cr);
    }
    canvas.Glow(1110, 250, 160, Hex("#e8e2c0", 0.35));
    // The crescent is cut out of the full moon, so the sky shows through the bite.
    cairo_push_group(cr);
    canvas.SetColor(Hex("#f1ecd2"));
    cairo_arc(cr, 1110, 250, 46, 0, 2 * M_PI);
    cairo_fill(cr);
    // Inside the group this erases only the moon; straight on the canvas it would cut a hole in
    // the sky too. Popping the group also brings back the normal operator for the paint that
    // follows.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The bite sits 24 pixels right of the moon's centre and 14 above it, which leaves the
    // crescent thickest at the lower left, about 32 pixels.
    cairo_arc(cr, 1134, 236, 42, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Folds of the curtains catch the lamplight.
    for (const double x : {450.0, 510.0, 570.0, 1340.0, 1400.0, 1460.0}) {
        canvas.SetColor(Hex("#000000", 0.18));
        cairo_rectangle(cr, x, 90, 10, 620);
        cairo_fill(cr);
    }
    canvas.SetColor(Hex("#1b130d"));
    // The stroke is centred on the pane's edge, 9 pixels to each side, and so covers the rim of
    // the sky.
    cairo_set_line_width(cr, 18);
    cairo_rectangle(cr, 640, 120, 640, 520);
    cairo_stroke(cr);
    // Both bars are 18 wide and centred on the pane: 951 + 9 = 960 across and 371 + 9 = 380 down.
    cairo_rectangle(cr, 951, 120, 18, 520);
    cairo_rectangle(cr, 640, 371, 640, 18);
    cairo_fill(cr);
    canvas.SetColor(Hex("#4a2f1c"));
    cairo_rectangle(cr, 600, 640, 720, 34);
    cairo_fill(cr);
    // The sign mirrors one curtain shape. At the top the left one runs from x 660 out to 400 and
    // the right one from 1260 to 1520, so each overlaps the pane by 20 pixels.
    for (const double side : {-1.0, 1.0}) {
        const double edge = side < 0 ? 640 : 1280;
        cairo_move_to(cr, edge - side * 20, 80);
        cairo_curve_to(cr, edge + side * 60, 300, edge + side * 10, 520, edge + side * 90, 720);
        cairo_line_to(cr, edge + side * 260, 720);
        cairo_line_to(cr, edge + side * 240, 80);
        cairo_close_path(cr);
        canvas.SetColor(Hex("#5a1e22"));
        cairo_fill(cr);
    }
    // The lilies of the front view, grey now, on the sill.
    const ArtCanvas lilies(LilyBaseWidth, LilyBaseHeight);
    DrawLilies(lilies);
    // The box keeps the proportions of the 846 x 1000 picture. The vase's foot at y 990 lands at
    // 343 + 297 = 640, the top of the sill.
    canvas.Place(lilies.Surface(), 833, 343, 254, 300);
    canvas.Glow(300, 420, 700, Hex("#f2b263", 0.22));
    // Grain and darkened edges come last so that they cover the whole scene evenly.
    canvas.Noise(random, 0.05);
    canvas.Vignette(0.6);
    canvas.Save(file);
}

void PaintDeskView(const std::filesystem::path& file) {
    ArtCanvas canvas(1920, 1080);
    cairo_t* cr = canvas.Cr();
    Random random(78);
    PaintWallAndFloor(canvas, random);
    for (int shelf = 0; shelf < 3; ++shelf) {
        // The boards' top edges, y + 110, fall at 280, 430 and 580.
        const double y = 170 + shelf * 150;
        canvas.SetColor(Hex("#3d2816"));
        cairo_rectangle(cr, 1240, y + 110, 520, 16);
        cairo_fill(cr);
        double x = 1260;
        while (x < 1730) {
            const double width = random.Range(22, 46);
            const double height = random.Range(80, 108);
            const Rgb spines[] = {Hex("#6b2b24"), Hex("#2f4a3a"), Hex("#7a6031"), Hex("#2b3550"),
                                  Hex("#5a3a26")};
            // The remainder keeps the index within the five colours even if the generator returns
            // exactly 1.
            canvas.SetColor(spines[static_cast<int>(random.Next() * 5) % 5]);
            // Taking the height off the board's top edge stands the book on it. The tallest, 108,
            // still ends 26 pixels below the board above.
            cairo_rectangle(cr, x, y + 110 - height, width, height);
            cairo_fill(cr);
            x += width + 3;
        }
    }
    canvas.SetColor(Hex("#3b2415"));
    cairo_rectangle(cr, 360, 640, 1000, 44);
    cairo_rectangle(cr, 400, 684, 40, 300);
    cairo_rectangle(cr, 1280, 684, 40, 300);
    cairo_fill(cr);
    canvas.SetColor(Hex("#e3d3ae"));
    cairo_save(cr);
    // Moving first makes the sheet tilt about its own middle. Its lower left corner drops to about
    // y 639, just above the desk top at 640.
    cairo_translate(cr, 760, 632);
    cairo_rotate(cr, -0.02);
    cairo_rectangle(cr, -160, -8, 320, 12);
    cairo_fill(cr);
    cairo_restore(cr);
    canvas.SetColor(Hex("#1a120a"));
    cairo_rectangle(cr, 1090, 470, 10, 170);
    cairo_fill(cr);
    // The shade is centred on x 1095 like the pole and drawn after it, hiding the pole's upper
    // end.
    cairo_move_to(cr, 1010, 480);
    cairo_line_to(cr, 1180, 480);
    cairo_line_to(cr, 1140, 400);
    cairo_line_to(cr, 1050, 400);
    cairo_close_path(cr);
    canvas.SetColor(Hex("#6e3320"));
    cairo_fill(cr);
    // The light is added after the lamp and desk so that it falls on them, and before the moth so
    // that it does not wash the moth out.
    canvas.Glow(1095, 520, 620, Hex("#f6c06a", 0.45));
    // A moth circling the lamp, the moth of every other picture.
    titleart::DrawMoth(cr, {990, 352, -0.5, 30, 0.8, 0.7});
    canvas.Noise(random, 0.05);
    canvas.Vignette(0.6);
    canvas.Save(file);
}

}  // namespace

// The two views share no state, so their order does not matter.
void PaintRoomViews(const std::filesystem::path& out) {
    PaintWindowView(out / "Window.png");
    PaintDeskView(out / "Desk.png");
}

}  // namespace qm::art
