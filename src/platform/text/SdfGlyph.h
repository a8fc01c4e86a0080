#pragma once

#include <cstdint>
#include <vector>

namespace qm {

// A glyph's signed distance field at the asset's base size, rows from the top. The bitmap
// reaches `spread` pixels past the outline on every side; left and top place its top-left
// corner relative to the pen position on the baseline (y up).
struct SdfGlyph {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> pixels;
    bool failed = false;  // FreeType could not make it; logged by whoever asked
};

}  // namespace qm
