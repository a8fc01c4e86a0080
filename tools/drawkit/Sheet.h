#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "Colour.h"
#include "PictureSurface.h"

namespace qm::titleart {

// Smooth value noise in 0..1, the same on every machine.
double Noise(double x, double y, std::uint32_t seed);
// A hash in 0..1 for picking details (star places, grain).
double Hash(std::uint32_t a, std::uint32_t b, std::uint32_t seed);

// Path helpers: a closed polygon, and an ellipse centred on (x, y).
void PolygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
void EllipsePath(cairo_t* cr, double x, double y, double radiusX, double radiusY);

// Fills the current path with a gradient from (x0, y0) to (x1, y1); keeps the path on request.
void Shade(cairo_t* cr, double x0, double y0, double x1, double y1, const art::Rgb& from,
           const art::Rgb& to, bool keepPath = false);

using ShapePath = std::function<void(cairo_t*)>;

struct TextStyle;
struct Box;
// Adds the text's outline to the current path with its ink's top-left at (x, y).
Box TextPath(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y);

struct TextStyle {
    std::string family;
    double pixels = 32.0;
    bool bold = false;
    double letterSpacing = 0.0;  // pixels between letters
};

struct Box {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// One transparent picture being painted, in pixels from the top-left.
class Sheet : public art::PictureSurface {
public:
    Sheet(int width, int height);

    void Ink(const art::Rgb& tone) const;
    void FillAll(const art::Rgb& tone) const;
    // A round light added onto what is there (or screened, which never blows out).
    void Light(double x, double y, double radius, const art::Rgb& tone,
               cairo_operator_t blend = CAIRO_OPERATOR_ADD) const;
    // Darkens towards the corners; `centreX`, `centreY` in 0..1 of the sheet.
    void Vignette(double centreX, double centreY, double strength) const;
    // Adds a little deterministic grain over the whole sheet.
    void Grain(double amount, std::uint32_t seed) const;
    // Box blur of every channel, three passes (close to a gaussian).
    void Blur(int radius) const;
    // A blurred copy of the shape (filled, or stroked when `strokeWidth` is set) painted
    // shifted by (dx, dy): drop shadows under, and halos round, what is drawn next.
    void Soft(const ShapePath& shape, const art::Rgb& tone, int blur, double dx, double dy,
              double strokeWidth = 0.0) const;
    // Paints another sheet onto this one at (x, y).
    void Draw(const Sheet& other, double x, double y, double alpha = 1.0) const;

    // The ink box of the text when its ink's top-left lands on (x, y); nothing is drawn.
    Box Measure(const std::string& text, const TextStyle& style) const;
};

}  // namespace qm::titleart
