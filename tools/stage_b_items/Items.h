#pragma once

#include <filesystem>

#include "ArtCanvas.h"

namespace qm::items {

// Every painter writes its pictures into the folder, named as the game looks them up.
void PaintHardware(const std::filesystem::path& out);
void PaintGlassware(const std::filesystem::path& out);
void PaintLights(const std::filesystem::path& out);
void PaintMoths(const std::filesystem::path& out);

// Shared strokes of the item pictures.
// Fills the current path with a gradient across it (from one edge, through a highlight, to the
// other), the way light falls on a rounded object, and keeps the path.
void ShadeAcross(cairo_t* cr, double x0, double y0, double x1, double y1, const art::Rgb& dark,
                 const art::Rgb& light);
// A piece narrowing along x, symmetric about y = 0: blades, tips and needles.
void TaperPath(cairo_t* cr, double x0, double halfWidth0, double x1, double halfWidth1);
// Strokes the current path as a dark outline and clears it.
void Outline(cairo_t* cr, const art::Rgb& ink, double width);
// Writes a picture of the given size painted by the function, on a transparent background.
template <typename Paint>
void Picture(const std::filesystem::path& file, int width, int height, Paint&& paint) {
    art::ArtCanvas canvas(width, height);
    paint(canvas);
    canvas.Save(file);
}

}  // namespace qm::items
