#pragma once

namespace qm {

// A rectangle in screen pixels, origin at the bottom-left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace qm
