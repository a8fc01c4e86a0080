/*
 * Multiplies colours channel by channel without clamping: white leaves the other colour unchanged,
 * and 0.5 times 0.5 gives 0.25.
 */
#pragma once

namespace qm {

// A colour with float channels in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color operator*(const Color& other) const {
        return {r * other.r, g * other.g, b * other.b, a * other.a};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace qm
