#pragma once

#include <string>
#include <vector>

namespace qm {

// Which baked asset and face to draw with: a fontconfig family (optionally with a pattern such as
// ":lang=zh-cn") or a file, its face index inside a collection, and the faces tried per glyph
// when this one lacks it.
struct FontDescriptor {
    std::string asset;  // the baked font asset's resource path, such as "Fonts/SerifCJK"
    std::string family;
    std::string file;
    int faceIndex = 0;
    std::string pattern;
    bool bold = false;
    std::vector<FontDescriptor> fallbacks;
};

}  // namespace qm
