/*
 * A pair of floats, zero by default, whose arithmetic works component by component and returns a
 * new value.
 */
#pragma once

#include <cmath>

namespace qm {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    // Compares exactly, with no tolerance; a NaN component makes a vector unequal to itself.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

}  // namespace qm
