#pragma once

#include <cmath>

#include "platform/Vector2.h"

namespace qm {

// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty. UI elements turn only about the
// view axis, so their transforms never need more.
struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static Affine2D Translation(Vector2 offset) {
        return {1.0f, 0.0f, 0.0f, 1.0f, offset.x, offset.y};
    }
    static Affine2D Scale(Vector2 factor) { return {factor.x, 0.0f, 0.0f, factor.y, 0.0f, 0.0f}; }
    static Affine2D Rotation(float radians) {
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return {cosine, sine, -sine, cosine, 0.0f, 0.0f};
    }

    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    Affine2D operator*(const Affine2D& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    Vector2 Apply(Vector2 point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    Vector2 ApplyToVector(Vector2 vector) const {
        return {a * vector.x + c * vector.y, b * vector.x + d * vector.y};
    }
    float Determinant() const { return a * d - b * c; }

    // False (and `inverse` untouched) when the map flattens the plane, as a zero scale does.
    bool Invert(Affine2D& inverse) const {
        const float determinant = Determinant();
        if (!(std::fabs(determinant) > 1e-12f) || !std::isfinite(determinant)) {
            return false;
        }
        const float inv = 1.0f / determinant;
        inverse = {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }

    // Edges stay parallel to the screen's axes (mirroring allowed, turning not).
    bool IsAxisAligned() const {
        constexpr float tolerance = 1e-5f;
        return std::fabs(b) <= tolerance * std::fabs(a) && std::fabs(c) <= tolerance * std::fabs(d);
    }
};

}  // namespace qm
