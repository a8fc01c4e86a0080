#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Texture.h"
#include "platform/text/AtlasPacker.h"
#include "platform/text/FontAssetInfo.h"
#include "platform/text/SdfGlyph.h"

namespace qm {

struct RasterizedGlyph {
    std::uint64_t key = 0;
    SdfGlyph sdf;
};

// The atlas pages of a font asset (one-channel textures holding the distance) and the
// glyphs on them, keyed by face slot and glyph index. Glyphs made while playing go onto pages
// of their own after the baked ones.
class GlyphAtlas {
public:
    GlyphAtlas(std::vector<std::shared_ptr<Texture>> bakedPages,
               const std::vector<BakedGlyph>& glyphs, std::string name);

    static std::uint64_t Key(int slot, std::uint32_t glyph) {
        return (static_cast<std::uint64_t>(slot) << 32U) | glyph;
    }
    // Nullptr for a glyph nobody has asked for yet; empty while a worker rasterises it.
    const std::optional<GlyphPlace>* Find(std::uint64_t key) const;
    void MarkPending(std::uint64_t key);
    // Places finished glyphs and writes their pixels; the pages they land on are marked changed,
    // so the renderer uploads them again.
    void Add(std::span<const RasterizedGlyph> glyphs);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const std::shared_ptr<Texture>& Page(int page) const {
        return pages_[static_cast<std::size_t>(page)];
    }

    // Copies a distance field into one channel of an image `pageWidth` pixels wide.
    static void Blit(const SdfGlyph& glyph, std::uint8_t* channel, int pageWidth, int bytesPerPixel,
                     AtlasSpot spot);
    // A decoded grey PNG turned into the atlas form: one channel, the grey level.
    static std::shared_ptr<Texture> AlphaPage(const Texture& grey);

private:
    void PlaceOnNewPages(const RasterizedGlyph& glyph, AtlasSpot spot);

    std::vector<std::shared_ptr<Texture>> pages_;
    int bakedPageCount_ = 0;
    std::string name_;
    AtlasPacker runtimePacker_;
    std::unordered_map<std::uint64_t, std::optional<GlyphPlace>> glyphs_;
    std::vector<AtlasSize> sizes_;
    std::vector<AtlasSpot> spots_;
};

}  // namespace qm
