#pragma once

#include <string>
#include <vector>

namespace qm {

// Which baked asset to draw with, and the faces it is baked from: a fontconfig family
// (optionally with a pattern such as ":lang=zh-cn") or a file with its face index inside a
// collection, then the faces tried per glyph when this one lacks it. At run time only `asset`
// matters; the faces are what tools/fontbake bakes and what the asset's JSON records.
struct FontDescriptor {
    std::string asset;  // the baked font asset's resource path, such as "Fonts/Serif"
    std::string family;
    std::string file;
    int faceIndex = 0;
    std::string pattern;
    // Bold texts use this family's heavier face; without one (or with false) the outline is
    // thickened instead.
    bool bold = false;
    // ISO 15924 scripts ("Latn") whose runs try this face before the primary one, so English
    // takes the Latin face.
    std::vector<std::string> scripts;
    std::vector<FontDescriptor> fallbacks;
};

}  // namespace qm
