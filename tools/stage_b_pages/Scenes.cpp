// The rooms behind the objects. Every view of one room shares its palette and floor line, so
// turning around in the living room keeps the same walls.
#include <cmath>

#include "PageKit.h"

namespace qm::pages {

namespace {

using art::Hex;

// Colours are hex strings that are parsed where they are used. floorY is the height at which wall
// meets floor, and the wainscot, the boards and the strip between them are measured from it.
struct Palette {
    const char* wallTop;
    const char* wallBottom;
    const char* trim;
    const char* floorNear;
    const char* floorFar;
    double floorY;
};

Palette PaletteOf(Scene scene) {
    switch (scene) {
        case Scene::Bedroom:
            return {"#1f2a3a", "#2a3140", "#3b2a1e", "#3a2618", "#24170f", 560};
        case Scene::LivingRoom:
            return {"#24281f", "#33301f", "#402a18", "#3f2818", "#24160d", 700};
        case Scene::Study:
            return {"#3a1c1a", "#2c1814", "#4a2e1a", "#38231a", "#1f130c", 1000};
        case Scene::TableCloseup:
            return {"#2a2520", "#221c18", "#3b2a1e", "#5a3a22", "#3e2714", 640};
        case Scene::WallCloseup:
            return {"#2c2b24", "#24221c", "#3b2a1e", "#3a2618", "#24170f", 1000};
        // Wood, floor and dawn scenes end up here, and PaintScene paints those three without
        // looking at the palette. A scene added without a case of its own would take these colours
        // and have no floor, as 1080 puts the line at the foot of the page.
        default:
            return {"#2a2018", "#1e1712", "#3b2a1e", "#3a2618", "#24170f", 1080};
    }
}

void Wallpaper(const ArtCanvas& canvas, const Palette& palette, Random& random) {
    cairo_t* cr = canvas.Cr();
    canvas.VerticalGradient(0, palette.floorY, Hex(palette.wallTop), Hex(palette.wallBottom));
    // Faint damask: rows of small diamonds.
    for (double y = 40; y < palette.floorY - 180; y += 90) {
        // Staggers the rows: y 40 starts at x 20, y 130 at 65, and y 220 is back at 20.
        for (double x = std::fmod(y, 180.0) * 0.5; x < PageWidth; x += 120) {
            cairo_move_to(cr, x, y - 14);
            cairo_line_to(cr, x + 9, y);
            cairo_line_to(cr, x, y + 14);
            cairo_line_to(cr, x - 9, y);
            cairo_close_path(cr);
            canvas.SetColor(Hex("#c8b48a", random.Range(0.03, 0.06)));
            cairo_fill(cr);
        }
    }
    // Wainscot and its rail.
    const double rail = palette.floorY - 170;
    // Leaves out the wainscot when the floor line is so high that it would fill most of the wall.
    // The highest line used here, the bedroom's 560, gives 390 and keeps it.
    if (rail > 200) {
        canvas.VerticalGradient(rail, palette.floorY, Hex(palette.trim), Hex("#1a110b"));
        canvas.Grain(random, 0, rail, PageWidth, 170, Hex("#0a0603", 0.4), 30);
        for (double x = 60; x < PageWidth; x += 240) {
            canvas.SetColor(Hex("#000000", 0.22));
            canvas.RoundedRect(x, rail + 28, 180, 110, 4);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        // The rail goes on last because it covers the seam between wallpaper and wainscot.
        canvas.SetColor(Hex("#5a3d24"));
        cairo_rectangle(cr, 0, rail - 8, PageWidth, 14);
        cairo_fill(cr);
    }
}

void Floorboards(const ArtCanvas& canvas, const Palette& palette, Random& random) {
    cairo_t* cr = canvas.Cr();
    const double top = palette.floorY;
    canvas.VerticalGradient(top, PageHeight, Hex(palette.floorFar), Hex(palette.floorNear));
    canvas.Grain(random, 0, top, PageWidth, PageHeight - top, Hex("#0d0704", 0.45), 50);
    // Boards run towards a vanishing point above the middle of the frame.
    for (double x = -1600; x < 3600; x += 150) {
        cairo_move_to(cr, 960 + (x - 960) * 0.35, top);
        cairo_line_to(cr, x, PageHeight);
        canvas.SetColor(Hex("#0b0603", 0.5));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // Painted after the boards, from 16 above the floor line to 2 below it, so it hides the ends
    // where they meet the wall.
    canvas.SetColor(Hex("#120b07"));
    cairo_rectangle(cr, 0, top - 16, PageWidth, 18);
    cairo_fill(cr);
}

void WoodPanel(const ArtCanvas& canvas, Random& random) {
    canvas.VerticalGradient(0, PageHeight, Hex("#2e1f14"), Hex("#160e08"));
    canvas.Grain(random, 0, 0, PageWidth, PageHeight, Hex("#080402", 0.45), 140);
}

void CloseFloor(const ArtCanvas& canvas, Random& random) {
    cairo_t* cr = canvas.Cr();
    canvas.VerticalGradient(0, PageHeight, Hex("#2a1a10"), Hex("#44291a"));
    for (double y = 0; y < PageHeight; y += 135) {
        canvas.Grain(random, 0, y, PageWidth, 135, Hex("#0a0503", 0.4), 10);
        canvas.SetColor(Hex("#0a0503", 0.7));
        cairo_rectangle(cr, 0, y, PageWidth, 4);
        cairo_fill(cr);
        // The seam needs no colour of its own, since cairo_fill clears the path but keeps the
        // source set for the plank's edge.
        const double seam = random.Range(200, 1700);
        cairo_rectangle(cr, seam, y, 4, 135);
        cairo_fill(cr);
    }
}

void DawnSky(const ArtCanvas& canvas, Random& random) {
    canvas.VerticalGradient(0, 700, Hex("#1c2c4c"), Hex("#c99a72"));
    canvas.VerticalGradient(700, PageHeight, Hex("#2b2430"), Hex("#0e0b10"));
    cairo_t* cr = canvas.Cr();
    // Hills go from back to front: each ridge lies 60 lower, has longer waves and is more opaque,
    // from 0.55 to 0.85. The path runs down to both bottom corners so that the fill reaches the
    // foot of the page.
    for (int hill = 0; hill < 3; ++hill) {
        cairo_move_to(cr, 0, PageHeight);
        for (double x = 0; x <= PageWidth; x += 40) {
            cairo_line_to(cr, x, 690 + hill * 60 + 40 * std::sin(x / (260 + hill * 90) + hill));
        }
        cairo_line_to(cr, PageWidth, PageHeight);
        cairo_close_path(cr);
        canvas.SetColor(Hex("#140f18", 0.55 + hill * 0.15));
        cairo_fill(cr);
    }
    // Comes after the hills, so the light spills over the ridges as well as the sky.
    canvas.Glow(1180, 690, 420, Hex("#ffcf93", 0.45));
    for (int star = 0; star < 40; ++star) {
        canvas.SetColor(Hex("#f4ead8", random.Range(0.2, 0.7)));
        cairo_arc(cr, random.Range(0, PageWidth), random.Range(0, 320), 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

}  // namespace

void PaintScene(const ArtCanvas& canvas, Scene scene, Random& random) {
    const Palette palette = PaletteOf(scene);
    switch (scene) {
        case Scene::WoodCloseup:
            WoodPanel(canvas, random);
            return;
        case Scene::FloorCloseup:
            CloseFloor(canvas, random);
            return;
        case Scene::Dawn:
            DawnSky(canvas, random);
            return;
        case Scene::TableCloseup: {
            // The wall is painted as if its floor were at 1080, not 640. That puts the rail at
            // 910, where the table top painted next from 640 down covers it, and no wainscot shows
            // behind the table.
            Wallpaper(canvas,
                      {palette.wallTop, palette.wallBottom, palette.trim, palette.floorNear,
                       palette.floorFar, 1080},
                      random);
            canvas.VerticalGradient(palette.floorY, PageHeight, Hex("#4a2f1b"), Hex("#24150b"));
            canvas.Grain(random, 0, palette.floorY, PageWidth, PageHeight - palette.floorY,
                         Hex("#0d0704", 0.5), 40);
            canvas.SetColor(Hex("#6b4529"));
            cairo_rectangle(canvas.Cr(), 0, palette.floorY - 6, PageWidth, 10);
            cairo_fill(canvas.Cr());
            return;
        }
        default:
            Wallpaper(canvas, palette, random);
            if (palette.floorY < PageHeight) {
                Floorboards(canvas, palette, random);
            }
    }
}

// Works on the pixels already on the canvas, so the scene and its objects have to be painted
// first. The list of things is read only to find burning candles.
void LightPage(const ArtCanvas& canvas, const PageEntry& page) {
    cairo_t* cr = canvas.Cr();
    if (page.scene != Scene::Dawn) {
        if (page.dark) {
            // The curtain is shut: only the deep blue of the night is left, and any flame.
            cairo_save(cr);
            // Multiplying darkens each channel by its own share: 4a keeps about 29 percent of the
            // red and 8e about 56 percent of the blue. The save and restore confine this mode to
            // one paint, so the veil after it is laid on normally.
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            canvas.SetColor(Hex("#4a5a8e"));
            cairo_paint(cr);
            cairo_restore(cr);
            canvas.SetColor(Hex("#050814", 0.22));
            cairo_paint(cr);
        } else {
            canvas.Glow(960, 260, 1100, Hex("#ffb060", 0.16));
        }
        for (const Placed& placed : page.things) {
            // Flames glow in bright pages too, and come after the darkening so that it does not
            // dim them. The flame is taken to be 12 percent down the candle: at y 290 and height
            // 310 that is about 327.
            if (placed.thing == Thing::Candle && placed.variant == Lit) {
                const double flameY = placed.at.y + placed.at.h * 0.12;
                canvas.Glow(placed.at.CentreX(), flameY, 620, Hex("#ffa040", 0.55));
                canvas.Glow(placed.at.CentreX(), flameY, 140, Hex("#fff0c0", 0.7));
            }
        }
    }
    // Stands outside the dawn check, so the dawn page gets its darkened edges as well.
    canvas.Vignette(page.dark ? 0.75 : 0.6);
}

void GrainPage(const ArtCanvas& canvas, Random& random) {
    canvas.Noise(random, 0.05);
}

}  // namespace qm::pages
