#pragma once

#include <cairo.h>

#include "Art.h"

namespace qm::stageb {

// The box round the rectangle (in the current user space) on the device, in pixels.
Px OnDevice(cairo_t* cr, const Px& r);

}  // namespace qm::stageb
