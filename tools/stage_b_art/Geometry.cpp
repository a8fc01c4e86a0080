/*
 * Carries a rectangle's four corners through the current matrix and returns the upright box round
 * them, since a turned rectangle may have its extremes at any corner.
 */
#include "Geometry.h"

#include <algorithm>

namespace qm::stageb {

Px OnDevice(cairo_t* cr, const Px& r) {
    double xs[4] = {r.x, r.Right(), r.Right(), r.x};
    double ys[4] = {r.y, r.y, r.Bottom(), r.Bottom()};
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
    }
    const auto [left, right] = std::minmax({xs[0], xs[1], xs[2], xs[3]});
    const auto [top, bottom] = std::minmax({ys[0], ys[1], ys[2], ys[3]});
    return {left, top, right - left, bottom - top};
}

}  // namespace qm::stageb
