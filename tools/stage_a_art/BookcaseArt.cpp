// Three small framed paintings for the bookcase tiles. Each has an unmistakable up: a hanging
// lamp, an arched window with the moon above the sill, a vase standing on a shelf.
#include <array>
#include <cmath>

#include "ArtCanvas.h"
#include "Pictures.h"

namespace qm::art {

namespace {

// The frame follows this size, but the motifs below use fixed coordinates around x = 256, so a new
// size needs both changed.
constexpr int Size = TilePaintingSize;

// Paints from the outside in: a dark edge of 8 pixels, gilt up to 40, then the wall. The first
// fill is opaque and covers the whole canvas, so a canvas may be reused for another painting
// without clearing it.
void PaintFrame(const ArtCanvas& canvas, const Rgb& wall) {
    cairo_t* cr = canvas.Cr();
    canvas.Fill(Hex("#4a3318"));
    cairo_pattern_t* gilt = cairo_pattern_create_linear(0, 0, Size, Size);
    cairo_pattern_add_color_stop_rgb(gilt, 0, 0.80, 0.63, 0.33);
    cairo_pattern_add_color_stop_rgb(gilt, 0.5, 0.52, 0.37, 0.16);
    cairo_pattern_add_color_stop_rgb(gilt, 1, 0.75, 0.57, 0.28);
    cairo_set_source(cr, gilt);
    cairo_rectangle(cr, 8, 8, Size - 16, Size - 16);
    cairo_fill(cr);
    cairo_pattern_destroy(gilt);
    canvas.SetColor(wall);
    cairo_rectangle(cr, 40, 40, Size - 80, Size - 80);
    cairo_fill(cr);
    canvas.SetColor(Hex("#2a1a0a", 0.8));
    cairo_set_line_width(cr, 4);
    // The rectangle is built again because the fill above used up the path.
    cairo_rectangle(cr, 40, 40, Size - 80, Size - 80);
    cairo_stroke(cr);
}

// Runs last so that the noise lies over every layer; each painting passes its own seed.
void Finish(const ArtCanvas& canvas, std::uint32_t seed) {
    Random random(seed);
    canvas.Noise(random, 0.06);
}

void DrawLamp(const ArtCanvas& canvas) {
    cairo_t* cr = canvas.Cr();
    PaintFrame(canvas, Hex("#1c2430"));
    // The light is added before the rod and the shade, which therefore stay dark and solid in
    // front of it.
    canvas.Glow(256, 300, 260, Hex("#f6c06a", 0.55));
    canvas.SetColor(Hex("#1a120a"));
    // Centred on 256, the rod runs from the frame's inner edge at 40 down to the top of the shade
    // at 190.
    cairo_rectangle(cr, 253, 40, 6, 150);
    cairo_fill(cr);
    cairo_move_to(cr, 170, 290);
    cairo_line_to(cr, 342, 290);
    cairo_line_to(cr, 290, 190);
    cairo_line_to(cr, 222, 190);
    cairo_close_path(cr);
    canvas.SetColor(Hex("#7d3a22"));
    cairo_fill(cr);
    canvas.SetColor(Hex("#ffe2a3"));
    // With y pointing down, 0 to pi is the lower half of the circle: the bulb shows from 296 to
    // 318, just under the shade's edge at 290.
    cairo_arc(cr, 256, 296, 22, 0, M_PI);
    cairo_fill(cr);
    canvas.SetColor(Hex("#3a2a1c"));
    cairo_rectangle(cr, 40, 430, Size - 80, 42);
    cairo_fill(cr);
    canvas.SetColor(Hex("#d5b07a", 0.5));
    cairo_rectangle(cr, 170, 418, 172, 12);
    cairo_fill(cr);
    Finish(canvas, 11);
}

void DrawWindow(const ArtCanvas& canvas) {
    cairo_t* cr = canvas.Cr();
    PaintFrame(canvas, Hex("#2e2219"));
    cairo_move_to(cr, 130, 400);
    cairo_line_to(cr, 130, 210);
    // Half a turn over the top joins the two sides, from (130, 210) to (382, 210). Its highest
    // point is 210 - 126 = 84, where the night gradient starts.
    cairo_arc(cr, 256, 210, 126, M_PI, 2 * M_PI);
    cairo_line_to(cr, 382, 400);
    cairo_close_path(cr);
    cairo_pattern_t* night = cairo_pattern_create_linear(0, 84, 0, 400);
    cairo_pattern_add_color_stop_rgb(night, 0, 0.07, 0.10, 0.20);
    cairo_pattern_add_color_stop_rgb(night, 1, 0.17, 0.20, 0.33);
    cairo_set_source(cr, night);
    // Keeps the path so that the same arch can be stroked as the window's outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(night);
    canvas.SetColor(Hex("#1a120b"));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    canvas.Glow(300, 170, 90, Hex("#e8e2c0", 0.5));
    canvas.SetColor(Hex("#f1ecd2"));
    cairo_arc(cr, 300, 170, 34, 0, 2 * M_PI);
    cairo_fill(cr);
    // A disc in night blue covers part of the moon and leaves a crescent about 25 pixels wide at
    // most.
    canvas.SetColor(Hex("#17203a"));
    cairo_arc(cr, 318, 160, 30, 0, 2 * M_PI);
    cairo_fill(cr);
    // The bars come after the moon's glow so that the added light does not brighten them.
    canvas.SetColor(Hex("#1a120b"));
    cairo_rectangle(cr, 250, 90, 12, 310);
    cairo_rectangle(cr, 130, 260, 252, 10);
    cairo_fill(cr);
    canvas.SetColor(Hex("#5b3b22"));
    cairo_rectangle(cr, 100, 400, 312, 34);
    cairo_fill(cr);
    Finish(canvas, 12);
}

void DrawVase(const ArtCanvas& canvas) {
    cairo_t* cr = canvas.Cr();
    PaintFrame(canvas, Hex("#24301f"));
    canvas.Glow(200, 160, 300, Hex("#f0b567", 0.25));
    canvas.SetColor(Hex("#3d5a2b"));
    cairo_set_line_width(cr, 6);
    // A tip of -70 bends the stem left to 256 - 77 = 179, and 60 bends it right to 322. Each
    // flower is painted over the end of its stem.
    for (const double tip : {-70.0, 0.0, 60.0}) {
        cairo_move_to(cr, 256, 300);
        cairo_curve_to(cr, 256, 220, 256 + tip, 190, 256 + tip * 1.1, 140);
        cairo_stroke(cr);
        canvas.SetColor(Hex("#efe1cf"));
        cairo_arc(cr, 256 + tip * 1.1, 132, 26, 0, 2 * M_PI);
        cairo_fill(cr);
        // Back to green for the next stem, since the flower changed the colour.
        canvas.SetColor(Hex("#3d5a2b"));
    }
    // The rim at 300 is where the stems start, and the foot at 440 rests on the top of the shelf
    // painted below.
    cairo_move_to(cr, 210, 300);
    cairo_curve_to(cr, 150, 360, 190, 430, 220, 440);
    cairo_line_to(cr, 292, 440);
    cairo_curve_to(cr, 322, 430, 362, 360, 302, 300);
    cairo_close_path(cr);
    canvas.SetColor(Hex("#7f8fa6"));
    cairo_fill(cr);
    canvas.SetColor(Hex("#dfe6f0", 0.5));
    cairo_rectangle(cr, 222, 320, 10, 100);
    cairo_fill(cr);
    canvas.SetColor(Hex("#4a2e1a"));
    cairo_rectangle(cr, 40, 440, Size - 80, 32);
    cairo_fill(cr);
    Finish(canvas, 13);
}

}  // namespace

void DrawTilePainting(const ArtCanvas& canvas, int tile) {
    constexpr std::array<void (*)(const ArtCanvas&), 3> Painters{DrawLamp, DrawWindow, DrawVase};
    // `at` throws for a tile outside 0..2; a negative number becomes huge in the cast and throws
    // too.
    Painters.at(static_cast<std::size_t>(tile))(canvas);
}

void PaintBookcaseTiles(const std::filesystem::path& out) {
    int tile = 0;
    // These names must keep the order of `Painters`, as the counter picks the painter for each.
    for (const char* name : {"Lamp.png", "Window.png", "Vase.png"}) {
        const ArtCanvas canvas(TilePaintingSize, TilePaintingSize);
        DrawTilePainting(canvas, tile++);
        canvas.Save(out / name);
    }
}

}  // namespace qm::art
