#pragma once

#include "platform/Color.h"

namespace qm {

enum class Transition { None, ColorTint };

// The tints of a selectable's target graphic per state, multiplied by the multiplier.
struct TintColors {
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlighted{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressed{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selected{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabled{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds of unscaled time
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

}  // namespace qm
