#pragma once

#include "platform/Rect.h"

namespace qm {

// The largest rectangle of this aspect (width / height) inside `outer`, centred in it.
inline Rect FitInside(const Rect& outer, float aspect) {
    Rect fitted = outer;
    if (!(outer.width > 0.0f) || !(outer.height > 0.0f) || !(aspect > 0.0f)) {
        return fitted;
    }
    if (outer.width / outer.height > aspect) {
        fitted.width = outer.height * aspect;
        fitted.x += (outer.width - fitted.width) * 0.5f;
    } else {
        fitted.height = outer.width / aspect;
        fitted.y += (outer.height - fitted.height) * 0.5f;
    }
    return fitted;
}

}  // namespace qm
