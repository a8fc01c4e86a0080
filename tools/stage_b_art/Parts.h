#pragma once

// Where the parts of a composite object lie in its painter's units, for pages that place the
// parts as objects of their own (a door, a screw, a key inside a cabinet) on the whole.
#include "Art.h"

namespace qm::stageb {

// A box in the units of the whole's painter, as it lands in the whole's box on the page.
Px PartOf(const Placed& whole, const Px& part);

namespace washstand {
// Units of a washstand 100 wide and 200 high, from the mirror's top to the floor.
inline constexpr Px LeftDoor{1, 145, 47, 52};
inline constexpr Px RightDoor{52, 145, 47, 52};
inline constexpr Px LeftDoorOpen{2.3, 145, 21.1, 52};
inline constexpr Px RightDoorOpen{79.4, 145, 19.7, 52};
inline constexpr Px Screws[2]{{39.35, 148.2, 5.23, 5.23}, {54.86, 148.2, 5.23, 5.23}};
inline constexpr Px Key{26.2, 179.1, 19.1, 16.8};
inline constexpr Px Basin{29.9, 109, 40.2, 36};
inline constexpr Px Top{0, 0, 100, 145};
}  // namespace washstand

namespace door {
// Units of a door 102 wide and 206 high with its frame.
inline constexpr Px Leaf{6, 6, 90, 200};
inline constexpr Px RimLock{64, 98, 26, 28};
inline constexpr Px Keyhole{80, 118, 8, 14};
inline constexpr Px NamePlate{33, 92, 36, 12};
inline constexpr Px MothLock{18.5, 74, 65, 21};
}  // namespace door

namespace specimenBook {
// Units of the specimen book, 39 wide and 43 high: the syringe lying in its hollowed pages.
inline constexpr Px Syringe{7.3, 18.9, 29.8, 5.2};
inline constexpr double SyringeTurn = -1.32;
}  // namespace specimenBook

namespace bookcase {
// Units of a low bookcase 85 wide and 67 high: where the specimen book stands facing out.
inline constexpr Px SpecimenSlot{30.9, 9.6, 19.7, 21.8};
}  // namespace bookcase

namespace sideboard {
// Units of the sideboard 113 wide and 56 high.
inline constexpr Px Drawer{6, 10, 43, 27.5};
inline constexpr Px DrawerOpen{4, 12, 45, 42};
inline constexpr Px Door{51, 9.5, 57.5, 44.5};
inline constexpr Px Wrench{22.5, 20.5, 22, 10};
inline constexpr Px Key{68.5, 22.5, 13.5, 7.5};
// The three-wheel lock set into the front of the drawer that fills the box.
inline Px LockOnDrawer(const Px& drawer) {
    const double width = drawer.w * 0.4;
    const double height = width * 27.0 / 74.0;
    return {drawer.x + drawer.w * 0.3, drawer.y + drawer.h * 0.42 - height * 0.5, width, height};
}
}  // namespace sideboard

namespace specimenBoard {
// The paper label along the board's lower edge, in fractions of the board.
inline constexpr Px Label{0.2, 0.83, 0.6, 0.1};
}  // namespace specimenBoard

namespace specimenTable {
// Units of the specimen table, 100 wide and 64 high: the glazed board standing on it.
inline constexpr Px Board{20, 1, 60, 41.2};
}  // namespace specimenTable

namespace sideTable {
// Units of the console table under the fire painting, 60 wide and 40 high: its surface's near edge.
inline constexpr double TopY = 5;
}  // namespace sideTable

namespace candlestick {
// Units of the candlestick, 18 wide and 30 high: where a candle stands in its socket.
inline constexpr Px CandleInSocket{5.5, -33, 7, 35};
}  // namespace candlestick

namespace candle {
// Units of the candle, 8 wide and 40 high: the flame over its wick.
inline constexpr Px FlameAbove{2.2, -6.2, 3.6, 9};
}  // namespace candle

}  // namespace qm::stageb
