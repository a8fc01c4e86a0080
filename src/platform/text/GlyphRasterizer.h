#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/text/FontFaceFile.h"
#include "platform/text/FontFileFace.h"
#include "platform/text/SdfGlyph.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace qm {

// Makes signed distance fields of glyphs with FreeType: rendered to a bitmap first and then to
// a distance field ("bsdf"), which copes with overlapping contours that the outline SDF
// renderer gets wrong. Owns its FreeType library, so one rasteriser serves one thread.
class GlyphRasterizer {
public:
    GlyphRasterizer(float pixelSize, int spread);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    SdfGlyph Rasterize(const FontFaceFile& face, std::uint32_t glyph);

private:
    FT_FaceRec_* OpenFace(const FontFaceFile& face);

    FT_LibraryRec_* library_ = nullptr;
    float pixelSize_;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFileFace>> faces_;
};

}  // namespace qm
