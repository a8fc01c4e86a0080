#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace qm {

// The whole content of font files, read once through FileReader (a packaged font has no path
// that FreeType or HarfBuzz could open) and shared by the shaper and every rasteriser thread
// for as long as any of them holds it.
class FontFileBytes {
public:
    // Collections of CJK faces run to about 30 MB.
    static constexpr std::size_t Limit = std::size_t{64} << 20U;

    // Nullptr with the reason in `failure` when the file cannot be read.
    static std::shared_ptr<const std::string> Get(const std::string& file, std::string& failure);
};

}  // namespace qm
