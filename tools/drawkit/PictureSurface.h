#pragma once

#include <cairo.h>

#include <filesystem>

namespace qm::art {

// An ARGB picture in pixels, origin top-left, with its Cairo context: what the scene canvas and
// the layered sheet paint on.
class PictureSurface {
public:
    PictureSurface(int width, int height);
    ~PictureSurface();
    PictureSurface(const PictureSurface&) = delete;
    PictureSurface& operator=(const PictureSurface&) = delete;

    cairo_t* Cr() const { return cr_; }
    cairo_surface_t* Surface() const { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Writes the picture by the name given, whatever its extension: as JPEG (".jpg") when every
    // pixel is opaque, else as PNG (".png"); the game finds either by its path without
    // extension; with QUILLMERE_LOSSLESS_PICTURES set, always as PNG. Returns the file written.
    std::filesystem::path Save(const std::filesystem::path& file) const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    int width_;
    int height_;
};

}  // namespace qm::art
