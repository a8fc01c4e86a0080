#pragma once

#include <string>

namespace qm {

// One face inside a font file (collections hold several).
struct FontFaceFile {
    std::string path;
    int index = 0;
    bool embolden = false;  // no heavier face exists: bold thickens this face's outlines
    bool operator==(const FontFaceFile&) const = default;
};

}  // namespace qm
