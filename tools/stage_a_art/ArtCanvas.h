#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace qm::art {

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

// #RRGGBB with an optional alpha.
Rgb Hex(const char* hex, double alpha = 1.0);
Rgb Mix(const Rgb& from, const Rgb& to, double amount);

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
class ArtCanvas {
public:
    ArtCanvas(int width, int height);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;

    cairo_t* Cr() const { return cr_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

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

    void Save(const std::filesystem::path& file) const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    int width_;
    int height_;
};

}  // namespace qm::art
