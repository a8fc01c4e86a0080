/*
 * Keeps font glyphs on texture pages and remembers where each one lies. Baked glyphs are entered
 * at construction; a glyph missing from the map is first marked pending and later handed to Add,
 * which packs it, copies its pixels and replaces the pending entry. Pages made here follow the
 * baked ones, so page numbers already given out stay valid.
 */
#include "platform/text/GlyphAtlas.h"

#include <cstring>

#include "platform/FrameStats.h"

namespace qm {
namespace {

constexpr AtlasSize RuntimePageSize{1024, 1024};
constexpr int GlyphPadding = 2;

std::shared_ptr<Texture> BlankPage(AtlasSize size, const std::string& name) {
    return std::make_shared<Texture>(size.width, size.height, std::vector<std::uint8_t>{}, name, 1);
}

}  // namespace

GlyphAtlas::GlyphAtlas(std::vector<std::shared_ptr<Texture>> bakedPages,
                       const std::vector<BakedGlyph>& glyphs, std::string name)
    : pages_(std::move(bakedPages)),
      bakedPageCount_(static_cast<int>(pages_.size())),
      name_(std::move(name)),
      runtimePacker_(RuntimePageSize, GlyphPadding) {
    for (const BakedGlyph& glyph : glyphs) {
        glyphs_[Key(glyph.slot, glyph.glyph)] = glyph.place;
    }
}

// The pointer outlives later insertions, since an unordered_map does not move its elements, but
// Add may overwrite what it points to.
const std::optional<GlyphPlace>* GlyphAtlas::Find(std::uint64_t key) const {
    const auto found = glyphs_.find(key);
    return found == glyphs_.end() ? nullptr : &found->second;
}

// Inserts an empty optional; a key already present keeps its entry, so a placed glyph is not lost.
void GlyphAtlas::MarkPending(std::uint64_t key) {
    glyphs_.try_emplace(key);
}

void GlyphAtlas::Add(std::span<const RasterizedGlyph> glyphs) {
    const FrameStats::Scope scope("glyphs");
    sizes_.clear();
    for (const RasterizedGlyph& glyph : glyphs) {
        sizes_.push_back({glyph.sdf.width, glyph.sdf.height});
    }
    // The spots answer the sizes by index, so sizes_ must stay in the order of the glyphs.
    runtimePacker_.Pack(sizes_, spots_);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        PlaceOnNewPages(glyphs[i], spots_[i]);
    }
}

void GlyphAtlas::PlaceOnNewPages(const RasterizedGlyph& glyph, AtlasSpot spot) {
    const SdfGlyph& sdf = glyph.sdf;
    GlyphPlace place{0, 0, 0, 0, 0, sdf.left, sdf.top};
    // An empty glyph, or one too large for a page, stays blank.
    if (spot.page >= 0 && sdf.width > 0) {
        // The packer counts its own pages from 0: with 2 baked pages, its page 0 is page 2 here.
        place = {
            bakedPageCount_ + spot.page, spot.x, spot.y, sdf.width, sdf.height, sdf.left, sdf.top};
        while (PageCount() <= place.page) {
            pages_.push_back(BlankPage(RuntimePageSize, name_ + " (run time)"));
        }
        Texture& texture = *pages_[static_cast<std::size_t>(place.page)];
        Blit(sdf, texture.MutablePixels().data(), texture.Width(), 1, spot);
    }
    // Blank glyphs are stored too, with width 0, so Find no longer reports them as pending.
    glyphs_[glyph.key] = place;
}

void GlyphAtlas::Blit(const SdfGlyph& glyph, std::uint8_t* channel, int pageWidth,
                      int bytesPerPixel, AtlasSpot spot) {
    for (int row = 0; row < glyph.height; ++row) {
        const std::uint8_t* source =
            glyph.pixels.data() + static_cast<std::ptrdiff_t>(row) * glyph.width;
        // On a page 1024 wide with one byte per pixel, row 0 at spot (3, 2) starts at byte 2 *
        // 1024 + 3 = 2051.
        std::uint8_t* target =
            channel +
            (static_cast<std::ptrdiff_t>(spot.y + row) * pageWidth + spot.x) * bytesPerPixel;
        for (int x = 0; x < glyph.width; ++x) {
            target[static_cast<std::ptrdiff_t>(x) * bytesPerPixel] = source[x];
        }
    }
}

std::shared_ptr<Texture> GlyphAtlas::AlphaPage(const Texture& grey) {
    std::vector<std::uint8_t> alpha(grey.Pixels().size() / 4U);
    for (std::size_t pixel = 0; pixel < alpha.size(); ++pixel) {
        // Four bytes per pixel come in; the first stands for the grey level.
        alpha[pixel] = grey.Pixels()[pixel * 4U];
    }
    return std::make_shared<Texture>(grey.Width(), grey.Height(), std::move(alpha), grey.Name(), 1);
}

}  // namespace qm
