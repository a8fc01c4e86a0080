#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/FontDescriptor.h"
#include "platform/text/FontFaceFile.h"

namespace qm {

// One face of an asset as baked: how it was asked for and the files found for both weights.
struct BakedFace {
    FontDescriptor descriptor;  // without fallbacks; they are faces of their own
    FontFaceFile regular;
    FontFaceFile bold;
};

struct AtlasPageInfo {
    std::string path;  // resource path of the page's PNG
    int width = 0;
    int height = 0;
};

// Where a glyph's distance field lies in the atlas; see SdfGlyph for left and top.
struct GlyphPlace {
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

struct BakedGlyph {
    int slot = 0;  // FontFaces::Slot of the face and weight
    std::uint32_t glyph = 0;
    GlyphPlace place;
};

// The metrics file of a baked font asset (Fonts/NAME.json), shared by the baker and the game.
struct FontAssetInfo {
    std::string asset;
    std::string fingerprint;  // of everything the bake was made from, so an unchanged one is kept
    float baseSize = 0.0f;
    int spread = 0;
    std::vector<BakedFace> faces;
    std::vector<AtlasPageInfo> pages;
    std::vector<BakedGlyph> glyphs;

    nlohmann::ordered_json ToJson() const;
    // Nothing, with the reason in `error`, when the JSON is not a font asset.
    static std::optional<FontAssetInfo> FromJson(const nlohmann::ordered_json& json,
                                                 std::string& error);
};

}  // namespace qm
