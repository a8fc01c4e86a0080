/*
 * Owns a Cairo image surface and its context, and writes the picture to a PNG file.
 */
#include "PictureSurface.h"

#include <stdexcept>

namespace qm::art {

PictureSurface::PictureSurface(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)),
      width_(width),
      height_(height) {
    // Cairo returns an error object rather than null, so failure shows in the status.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a picture surface");
    }
}

PictureSurface::~PictureSurface() {
    // The context goes before the surface it draws on.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void PictureSurface::Save(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    // Finishes pending drawing before the pixels are written.
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace qm::art
