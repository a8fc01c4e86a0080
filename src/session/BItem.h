/*
 * Numbers the items from 0 to 8 without gaps; saved inventories hold these numbers, so they must
 * stay.
 */
#pragma once

#include <cstdint>

namespace qm {

// The escape's collectable items.
enum class BItem : std::int32_t {
    Screwdriver = 0,
    BedroomKey = 1,
    StudyKey = 2,
    Wrench = 3,
    Pitcher = 4,
    Syringe = 5,
    Candle = 6,
    Matches = 7,
    Moth = 8,
};

inline constexpr std::int32_t BItemCount = 9;

}  // namespace qm
