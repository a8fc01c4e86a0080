#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <utility>
#include <vector>

#include "platform/text/AtlasPacker.h"
#include "platform/text/FontAssetInfo.h"
#include "platform/text/FontDescriptor.h"
#include "platform/text/FontFaces.h"
#include "platform/text/SdfGlyph.h"

namespace qm {

struct FontBakeOptions {
    float baseSize = 48.0f;
    int spread = 8;
    int threads = 0;  // 0: one per core
    AtlasSize pageSize{2048, 2048};
};

// One entry of the baker's list (tools/fontbake/FontAssets.json).
struct FontBakeJob {
    FontDescriptor font;
    FontBakeOptions options;
};

// Bakes a font asset: finds its faces, shapes every character the way layout will (regular and
// bold, in each script run it may sit in), rasterises the glyphs on several threads (each with
// its own FreeType library), packs them and writes <asset>.json and <asset>.png, <asset>_1.png
// ... under the pack root. The same inputs give the same bytes, and an asset baked from the
// same inputs before is kept as it is (only its files' times are renewed), so builds after an
// edit that adds no character cost next to nothing.
class FontBaker {
public:
    FontBaker(FontDescriptor font, FontBakeOptions options);
    // False, with an error logged, when a face cannot be found or a file cannot be written.
    bool Bake(std::span<const char32_t> characters, const std::filesystem::path& packRoot);

    // The baker's list; throws nlohmann's exceptions when it is malformed.
    static std::vector<FontBakeJob> ReadJobs(const nlohmann::ordered_json& json);

private:
    bool FindFaces();
    std::string Fingerprint(std::span<const char32_t> characters) const;
    bool KeepIfUpToDate(const std::filesystem::path& packRoot,
                        const std::string& fingerprint) const;
    void CollectGlyphs(FontFaces& faces, std::span<const char32_t> characters);
    void RasterizeGlyphs(const FontFaces& faces);
    void PackGlyphs();
    bool Write(const std::filesystem::path& packRoot) const;
    bool WritePages(const std::filesystem::path& packRoot) const;
    std::string PagePath(int page) const;

    FontDescriptor font_;
    FontBakeOptions options_;
    std::vector<BakedFace> faces_;
    std::vector<std::pair<int, std::uint32_t>> glyphs_;  // slot and glyph, sorted
    std::vector<SdfGlyph> fields_;                       // one per glyph
    FontAssetInfo info_;
    std::vector<std::vector<std::uint8_t>> pages_;  // grey pixels
};

}  // namespace qm
