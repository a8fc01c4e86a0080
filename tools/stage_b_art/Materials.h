#pragma once

// What the escape's objects are made of, painted in the painter's own units: the same wood,
// brass and cloth at every size, lit from the upper left.
#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "Art.h"

namespace qm::stageb {

// The colours the escape shares with the room of the first stage.
namespace palette {
inline const Rgb WalnutLight = Hex("#7c5232");
inline const Rgb Walnut = Hex("#5e3d24");
inline const Rgb WalnutDark = Hex("#3b2415");
inline const Rgb Plaster = Hex("#dccaa4");
inline const Rgb FloorNear = Hex("#6e4a31");
inline const Rgb FloorFar = Hex("#3a2416");
inline const Rgb Bedspread = Hex("#a8583e");
inline const Rgb Linen = Hex("#efe3c8");
inline const Rgb RugTeal = Hex("#3a4e55");
inline const Rgb RugBand = Hex("#1f3136");
inline const Rgb Gold = Hex("#c9a45c");
inline const Rgb ShadeRed = Hex("#6e3320");
inline const Rgb LampLight = Hex("#ffd98a");
inline const Rgb CurtainRed = Hex("#5a1e22");
inline const Rgb NightTop = Hex("#0d1229");
inline const Rgb NightLow = Hex("#24294d");
inline const Rgb Paper = Hex("#f1e6cc");
inline const Rgb Ink = Hex("#2a1d12");
inline const Rgb Outline = Hex("#1c1410", 0.85);
}  // namespace palette

using Stops = std::initializer_list<std::pair<double, Rgb>>;

// User units one device pixel spans.
double PixelSize(cairo_t* cr);
// Strokes the current path at the width in user units; a line thinner than a pixel is drawn a
// pixel wide and as much fainter, so small and large pictures of a thing keep their tone.
void Stroke(cairo_t* cr, const Rgb& colour, double width);
void Fill(cairo_t* cr, const Rgb& colour, bool keep = false);
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops,
                bool keep = false);
void FillRadial(cairo_t* cr, double x, double y, double radius, Stops stops, bool keep = false);
void RoundedRect(cairo_t* cr, const Px& r, double radius);
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry);
Px Inset(const Px& r, double dx, double dy);

// Wood of the given tone: lighter at the top where the light falls, long grain along the
// board (across it when `vertical`), a knot or two and a varnish sheen.
void Wood(cairo_t* cr, const Px& r, const Rgb& tone, Random& random, bool vertical = false,
          double radius = 0.0);
// Raised or sunk edges of a panel: light on its upper and left sides, shade on the others.
void Bevel(cairo_t* cr, const Px& r, double width, bool raised = true, double strength = 1.0);
// A panel set into a door or a drawer front: the sunk frame and the raised field.
void Panel(cairo_t* cr, const Px& r, const Rgb& tone, Random& random, double depth);
// A round brass knob with its highlight.
void Knob(cairo_t* cr, double x, double y, double radius);
// Fills the current path as polished metal across the line (x0, y0) to (x1, y1): dark edges,
// a bright band a third of the way over.
void Metal(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& dark,
           const Rgb& light, bool keep = false);
// Brass and steel for Metal.
inline const Rgb BrassDark = Hex("#6a4a18");
inline const Rgb BrassLight = Hex("#f2d68a");
inline const Rgb SteelDark = Hex("#4d545c");
inline const Rgb SteelLight = Hex("#e4e9ee");
inline const Rgb IronDark = Hex("#232120");
inline const Rgb IronLight = Hex("#a9a6a0");
// Cloth hanging in folds across its width: `folds` soft ridges between shadowed valleys.
void Folds(cairo_t* cr, const Px& r, const Rgb& tone, int folds, Random& random);
// Faint paper fibres over the rectangle.
void PaperGrain(cairo_t* cr, const Px& r, Random& random);

// A soft shadow of the shape (a path `shape` builds in the current user space), moved by
// (dx, dy) user units and blurred by `blur` user units.
void SoftShadow(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double blur, double dx,
                double dy, double alpha);
// A soft dark pool on the floor under something standing there, centred below it.
void ContactShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.55);

// Text of the given pixel height with its ink centred on (x, y), in the current user space.
void Write(cairo_t* cr, const std::string& text, const std::string& family, double height, double x,
           double y, const Rgb& colour, bool bold = false);

}  // namespace qm::stageb
