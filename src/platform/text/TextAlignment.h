#pragma once

namespace qm {

// Row by row, top to bottom, each row left to right; layout relies on this order.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    MidlineLeft,
    Center,
    MidlineRight,
    BottomLeft,
    Bottom,
    BottomRight,
};

enum class TextOverflow { Overflow, Truncate };

}  // namespace qm
