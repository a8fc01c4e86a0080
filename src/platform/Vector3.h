/*
 * Three floats, zero by default, with componentwise sum, difference and scaling that leave their
 * operands unchanged.
 */
#pragma once

namespace qm {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3 operator+(Vector3 other) const {
        return {x + other.x, y + other.y, z + other.z};
    }
    constexpr Vector3 operator-(Vector3 other) const {
        return {x - other.x, y - other.y, z - other.z};
    }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    // Exact comparison: a tiny rounding difference makes two vectors unequal.
    constexpr bool operator==(const Vector3&) const = default;
};

}  // namespace qm
