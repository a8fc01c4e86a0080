#pragma once

#include <algorithm>
#include <cmath>

namespace qm::test {

// WCAG's relative luminance of an sRGB colour (channels 0..1) and the contrast ratio of two
// luminances, 1 to 21; body text wants 4.5.
inline double RelativeLuminance(double red, double green, double blue) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

inline double ContrastRatio(double luminance, double other) {
    return (std::max(luminance, other) + 0.05) / (std::min(luminance, other) + 0.05);
}

}  // namespace qm::test
