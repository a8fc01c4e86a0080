#pragma once

// The light of a room falling on a picture: a dim ambient, lamps and flames with soft falloff,
// and pools of moonlight through a window, multiplied into everything painted so far.
#include <cairo.h>

#include <utility>
#include <vector>

#include "Art.h"

namespace qm::stageb {

// A lamp or a flame at (x, y) in picture pixels, lighting a circle of the radius.
struct PointLight {
    double x = 0;
    double y = 0;
    double radius = 0;
    Rgb colour;
};

// Light falling through a window onto a wall or the floor: a soft-edged polygon.
struct LightPool {
    std::vector<std::pair<double, double>> corners;
    Rgb colour;
    double blur = 20;
};

struct RoomLight {
    Rgb ambient;
    std::vector<PointLight> lights;
    std::vector<LightPool> pools;
};

// The light that falls on each pixel of a picture, held at a quarter of its pixels.
class LightMap {
public:
    LightMap(int width, int height, const RoomLight& light);
    ~LightMap();
    LightMap(const LightMap&) = delete;
    LightMap& operator=(const LightMap&) = delete;

    // Multiplies the picture by the light.
    void Apply(const ArtCanvas& canvas) const;
    // The light at a pixel of the picture, each channel 0..1.
    Rgb At(int x, int y) const;

private:
    cairo_surface_t* map_;
};
// The glow a bright source throws into the air around it, added on top.
void Halo(const ArtCanvas& canvas, double x, double y, double radius, const Rgb& colour);

}  // namespace qm::stageb
