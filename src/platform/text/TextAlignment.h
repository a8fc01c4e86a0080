#pragma once

namespace qm {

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
