/*
 * Packs float colours into bytes, clamping and rounding channel by channel.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Color.h"

namespace qm {

// A colour with 8-bit channels, as meshes store it.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static Color32 From(const Color& color) {
        const auto channel = [](float value) {
            // Clamping first keeps the result within a byte: 1.7 becomes 255, and 0.5 gives 127.5,
            // which lround takes to 128.
            return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
        };
        return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    }
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace qm
