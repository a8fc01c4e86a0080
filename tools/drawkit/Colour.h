#pragma once

namespace qm::art {

// The one colour of every picture generator: r, g, b and alpha in 0..1.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    Rgb WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    Rgb Scaled(double factor) const { return {r * factor, g * factor, b * factor, a}; }
};

// "#RRGGBB" with an optional alpha.
Rgb Hex(const char* hex, double alpha = 1.0);
Rgb Mix(const Rgb& from, const Rgb& to, double amount);

}  // namespace qm::art
