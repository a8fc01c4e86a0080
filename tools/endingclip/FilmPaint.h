#pragma once

#include <cairo.h>

#include <string>

#include "Colour.h"

namespace qm::film {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int FramesPerSecond = 30;

// 0..1 of the way from `from` to `to`, eased at both ends.
double Ease(double t, double from, double to);
double Clamp01(double value);
double Lerp(double from, double to, double amount);
// A repeatable value in 0..1 for picking places (rain streaks, stars, grass).
double Scatter(int index, int salt);

void SetColour(cairo_t* cr, const art::Rgb& colour);
void FillRect(cairo_t* cr, double x, double y, double w, double h, const art::Rgb& colour);
// Fills the current path with a vertical gradient between y0 and y1.
void FillVertical(cairo_t* cr, double y0, double y1, const art::Rgb& top, const art::Rgb& bottom);
void VerticalSky(cairo_t* cr, double x, double y, double w, double h, const art::Rgb& top,
                 const art::Rgb& bottom);
// Light added onto what is there, falling off to nothing at `radius`.
void Glow(cairo_t* cr, double x, double y, double radius, const art::Rgb& colour);
void Darken(cairo_t* cr, double amount);
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry);
// Zooms the drawing by `scale` about (cx, cy).
void Push(cairo_t* cr, double scale, double cx, double cy);
// A lily in flower seen from above, turned by `turn`; `light` 0 (dark) to 1 (in the sun).
void Lily(cairo_t* cr, double x, double y, double size, double turn, double light);

struct Writing {
    std::string family = "Noto Serif CJK SC";
    double pixels = 32.0;
    art::Rgb colour{1, 1, 1, 1};
    bool bold = false;
    double letterSpacing = 0.0;
};

// Text whose logical box is centred on x (or starts at x when `left`), its top at y; only the
// first `visibleCharacters` characters (all when negative). Returns the box's height.
double Write(cairo_t* cr, const std::string& text, const Writing& style, double x, double y,
             bool left = false, int visibleCharacters = -1);

}  // namespace qm::film
