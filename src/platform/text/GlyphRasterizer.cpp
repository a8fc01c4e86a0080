/*
 * Turns one glyph of a font file into a distance field. Rasterize opens the face through a cache,
 * loads the outline, emboldens it if asked, renders it twice and copies the result out. The copy
 * is needed because FreeType reuses the face's single glyph slot for the next load. Failures come
 * back as a glyph with its failed flag set, while a glyph without an outline is an ordinary empty
 * one.
 */
#include "platform/text/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <cstring>

namespace qm {
namespace {

SdfGlyph Failed() {
    SdfGlyph glyph;
    glyph.failed = true;
    return glyph;
}

SdfGlyph CopyBitmap(const FT_GlyphSlot slot) {
    const FT_Bitmap& bitmap = slot->bitmap;
    SdfGlyph glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.pixels.resize(static_cast<std::size_t>(glyph.width) *
                        static_cast<std::size_t>(glyph.height));
    for (int row = 0; row < glyph.height; ++row) {
        // Copied row by row because FreeType's pitch may be larger than the width, while our rows
        // are packed without gaps.
        std::memcpy(glyph.pixels.data() + static_cast<std::ptrdiff_t>(row) * glyph.width,
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                    static_cast<std::size_t>(glyph.width));
    }
    return glyph;
}

}  // namespace

GlyphRasterizer::GlyphRasterizer(float pixelSize, int spread) : pixelSize_(pixelSize) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return;
    }
    const FT_Int spreadValue = spread;
    // The spread is a property of this library's module, so it is set once here and holds for each
    // glyph rendered later.
    FT_Property_Set(library_, "bsdf", "spread", &spreadValue);
}

GlyphRasterizer::~GlyphRasterizer() {
    faces_.clear();  // before the library they belong to
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

// Faces are cached by path and index. Emboldening is not part of the key, since it alters only the
// loaded glyph and never the face.
FT_FaceRec_* GlyphRasterizer::OpenFace(const FontFaceFile& file) {
    const std::pair<std::string, int> key{file.path, file.index};
    if (const auto found = faces_.find(key); found != faces_.end()) {
        return found->second ? found->second->Face() : nullptr;
    }
    auto opened = std::make_unique<FontFileFace>(library_, file);
    FT_Face face = opened->Face();
    // A width of 0 means the same as the height. The size is rounded to whole pixels, so 47.6
    // becomes 48.
    if (face == nullptr ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(pixelSize_))) != 0) {
        opened.reset();
        face = nullptr;
    }
    faces_[key] = std::move(opened);  // a face that failed stays null, so it is not retried
    return face;
}

SdfGlyph GlyphRasterizer::Rasterize(const FontFaceFile& file, std::uint32_t glyph) {
    FT_Face face = OpenFace(file);
    // Without hinting the outline keeps its designed shape at other sizes; without embedded
    // bitmaps there is an outline to work on.
    if (face == nullptr ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return Failed();
    }
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) {
        return {};  // nothing to draw, such as a space
    }
    // Must come before rendering, which replaces the outline with a bitmap.
    if (file.embolden) {
        FT_GlyphSlot_Embolden(slot);
    }
    // Rendering to a bitmap first makes FreeType take the bitmap SDF path.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 ||
        FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) {
        return Failed();
    }
    return CopyBitmap(slot);
}

}  // namespace qm
