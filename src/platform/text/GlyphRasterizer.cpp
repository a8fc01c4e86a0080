#include "platform/text/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <cstring>

#include "platform/text/FontFileBytes.h"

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
    FT_Property_Set(library_, "bsdf", "spread", &spreadValue);
}

GlyphRasterizer::~GlyphRasterizer() {
    for (auto& [key, opened] : faces_) {
        if (opened.face != nullptr) {
            FT_Done_Face(opened.face);
        }
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

FT_FaceRec_* GlyphRasterizer::NewFace(const FontFaceFile& file,
                                      std::shared_ptr<const std::string>& bytes) {
    std::string failure;
    bytes = library_ == nullptr ? nullptr : FontFileBytes::Get(file.path, failure);
    FT_Face face = nullptr;
    if (!bytes || FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes->data()),
                                     static_cast<FT_Long>(bytes->size()), file.index, &face) != 0) {
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(pixelSize_))) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

FT_FaceRec_* GlyphRasterizer::OpenFace(const FontFaceFile& file) {
    const std::pair<std::string, int> key{file.path, file.index};
    if (const auto found = faces_.find(key); found != faces_.end()) {
        return found->second.face;
    }
    // A face that failed stays null, so it is not retried per glyph.
    OpenedFace& opened = faces_[key];
    opened.face = NewFace(file, opened.bytes);
    if (opened.face == nullptr) {
        opened.bytes.reset();
    }
    return opened.face;
}

SdfGlyph GlyphRasterizer::Rasterize(const FontFaceFile& file, std::uint32_t glyph) {
    FT_Face face = OpenFace(file);
    if (face == nullptr ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return Failed();
    }
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) {
        return {};  // nothing to draw, such as a space
    }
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
