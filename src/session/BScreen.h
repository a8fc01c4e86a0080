#pragma once

#include <cstdint>

namespace qm {

// Every screen of the escape. Screens nothing opens stay valid, since stored records may hold
// them.
enum class BScreen : std::int32_t {
    Cabinet = 0,
    BookCover = 1,
    BookPage = 2,
    Bedroom = 3,
    DoorA = 4,
    Floor = 5,
    Sink = 6,
    Cups = 7,
    Living1 = 8,
    Living2 = 9,
    Living3 = 10,
    Living4 = 11,
    Study = 12,
    Portrait = 13,
    PitcherPainting = 14,
    PitcherPickup = 15,
    Kettle = 16,
    Bookshelf = 17,
    SyringePickup = 18,
    Sideboard = 19,
    StudyKeyPickup = 20,
    SideboardLock = 21,
    WrenchPickup = 22,
    GreenMoth = 23,
    StudyShelf = 24,
    CandlePickup = 25,
    Holder = 26,
    FirePainting = 27,
    Curtain = 28,
    MatchesFloor = 29,
    MatchesPickup = 30,
    MothScene = 31,
    Specimen = 32,
    DoorC = 33,
    Ending = 34,
    Desk = 35,
};

inline constexpr std::int32_t BScreenCount = 36;

}  // namespace qm
