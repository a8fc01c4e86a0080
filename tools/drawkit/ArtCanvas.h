#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "Colour.h"
#include "PictureSurface.h"

namespace qm::art {

// A fixed-seed generator, so every build paints the same pixels.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    double Next();  // 0..1
    double Range(double low, double high) { return low + (high - low) * Next(); }

private:
    std::uint32_t state_;
};

// One picture being painted: a Cairo image surface in pixels, origin top-left.
class ArtCanvas : public PictureSurface {
public:
    ArtCanvas(int width, int height);

    void SetColor(const Rgb& color) const;
    void Fill(const Rgb& color) const;
    void VerticalGradient(double top, double bottom, const Rgb& from, const Rgb& to) const;
    // Adds light: a soft radial glow in the "add" operator.
    void Glow(double x, double y, double radius, const Rgb& color) const;
    // Darkens the edges towards black.
    void Vignette(double strength) const;
    void RoundedRect(double x, double y, double w, double h, double radius) const;
    void Grain(Random& random, double x, double y, double w, double h, const Rgb& dark,
               int lines) const;
    void Noise(Random& random, double amount) const;

    // Text with its ink centred on (x, y).
    void Text(const std::string& text, const std::string& font, double x, double y,
              const Rgb& color) const;
    // Text whose ink exactly fills the rectangle (stretched if need be).
    void TextInRect(const std::string& text, const std::string& font, double x, double y, double w,
                    double h, const Rgb& color) const;

    // Paints a finished picture (another canvas or a sheet's surface) stretched into the
    // rectangle, turned by clockwise quarter turns about its centre.
    void Place(cairo_surface_t* picture, double x, double y, double w, double h,
               int quarterTurns = 0) const;
};

}  // namespace qm::art
