#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/text/FontAssetInfo.h"
#include "platform/text/FontDescriptor.h"
#include "platform/text/FontFaces.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/GlyphWorker.h"

namespace qm {

// A baked SDF font asset: Fonts/NAME.json (faces, glyph places) with its atlas pages
// Fonts/NAME.png, NAME_1.png ... in the generated pack, made by tools/fontbake.
//
// Shipped assets (tools/fontbake/FontAssets.json), baked at 48 px with an 8 px spread:
//   "Fonts/Serif"  Noto Serif CJK SC, with EB Garamond 12 for Latin runs
//   "Fonts/Sans"   Noto Sans CJK SC (its own Latin)
// Both bake their Bold faces too, for bold texts. 48 px keeps CJK strokes clean up to about
// 120 px on screen (58 px at 2x), and 8 atlas pixels of spread still leave 4 screen pixels of
// edge ramp at 24 px. Pages are at most 2048 x 2048, the largest GL ES 3 promises; on disk
// they are 8-bit grey PNGs, in memory RGBA textures, white with the distance in alpha.
//
// A glyph the asset lacks is rasterised on a worker thread and shows up in a later layout.
class FontAsset {
public:
    // Cached per asset file; nullptr, with one warning per path, when the asset is missing,
    // and with an error when it is corrupt.
    static std::shared_ptr<FontAsset> Get(Resources& resources, const FontDescriptor& descriptor);
    // Starts decoding the atlas pages of an asset that is not loaded yet, so that Get finds
    // them decoded (or nearly) later.
    static void Prefetch(Resources& resources, const FontDescriptor& descriptor);
    // An asset with nothing baked, every glyph rasterised from the descriptor's installed face
    // when first drawn: for a screen that must not need the generated pack.
    static std::shared_ptr<FontAsset> Unbaked(Resources& resources,
                                              const FontDescriptor& descriptor);
    // Forgets every loaded asset and every warning given, for tests and shutdown.
    static void ClearCache();

    FontAsset(FontAssetInfo info, std::vector<std::shared_ptr<Texture>> pages);

    float BaseSize() const { return baseSize_; }
    float Spread() const { return static_cast<float>(spread_); }
    FontFaces& Faces() { return faces_; }

    // Where the glyph lies in the atlas, or nullptr while it is being rasterised; the first
    // miss asks the worker for it.
    const GlyphPlace* Glyph(int slot, std::uint32_t glyph);
    // Moves glyphs the worker has finished into the atlas; layout calls it first.
    void AcceptFinishedGlyphs();

    int PageCount() const { return atlas_.PageCount(); }
    const std::shared_ptr<Texture>& Page(int page) const { return atlas_.Page(page); }

private:
    static std::shared_ptr<FontAsset> Load(Resources& resources, const std::string& path);
    void Request(std::uint64_t key, int slot, std::uint32_t glyph);

    std::string path_;
    float baseSize_;
    int spread_;
    FontFaces faces_;
    GlyphAtlas atlas_;
    std::unique_ptr<GlyphWorker> worker_;
    std::vector<RasterizedGlyph> finished_;
    int pendingGlyphs_ = 0;
};

}  // namespace qm
