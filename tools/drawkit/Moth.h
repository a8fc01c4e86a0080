#pragma once

#include "Sheet.h"

namespace qm::titleart {

// Where and how a moth is drawn: centre in pixels, heading (radians, 0 = head up, clockwise
// positive), half its wingspan in pixels, how far the wings are open (0 edge-on, 1 spread) and
// how much candle light falls on it (0..1).
struct MothPose {
    double x = 0.0;
    double y = 0.0;
    double heading = 0.0;
    double halfSpan = 60.0;
    double openness = 1.0;
    double warmth = 0.0;
};

void DrawMoth(const Sheet& sheet, const MothPose& pose, double alpha = 1.0);
// The same moth in any Cairo context's current user space.
void DrawMoth(cairo_t* cr, const MothPose& pose, double alpha = 1.0);

}  // namespace qm::titleart
