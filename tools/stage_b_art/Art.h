#pragma once

// The second stage's objects, each with one painter that every page, close-up, inventory picture
// and inspection uses, so an object looks the same wherever the player meets it.
#include <string>

#include "ArtCanvas.h"
#include "PixelBox.h"

namespace qm::stageb {

using art::ArtCanvas;
using art::Hex;
using art::Mix;
using art::Random;
using art::Rgb;
using Px = art::PixelBox;

// Every object of the escape.
enum class Thing {
    Dresser,
    DresserDrawer,
    StoryScroll,
    Journal,
    SpecimenBook,
    Door,
    DoorLock,
    Washstand,
    SinkDoor,
    Screw,
    Lamp,
    Bed,
    Rug,
    Window,
    Curtain,
    CurtainBolt,
    Desk,
    Kettle,
    HeaterPad,
    HeaterNote,
    Pitcher,
    Painting,
    SpecimenTable,
    SpecimenBoard,
    Bookcase,
    Sideboard,
    SideboardDrawer,
    SideboardDoor,
    Wrench,
    Key,
    Screwdriver,
    Syringe,
    Candle,
    Flame,
    Candlestick,
    CandlestickRim,
    SideTable,
    StudyTable,
    Matchbox,
    Moth,
    GreenMoth,
    FloorLamp,
    Clock,
};

// What kind of object of its sort a painter draws.
enum Kind : int {
    Plain = 0,
    // Doors and their locks: door A between bedroom and living room, door B into the study,
    // door C out of the study; the sideboard's three wheels.
    DoorA,
    DoorB,
    DoorC,
    SideboardWheels,
    BedroomKey,
    StudyKey,
    Landscape,
    PortraitArt,
    StillLife,
    FireArt,
    MothArt,
    // The bedroom's and the living room's own rug or window.
    OfBedroom,
    OfLiving,
    // Parts of a piece in one box: the washstand's mirror and top, its basin, its cabinet.
    Upper,
    Middle,
    Lower,
};

// The state an object is in.
enum State : int {
    Closed = 0,
    Open,
    Lit,
    Loose,
    // The specimen book, hollowed, with or without the syringe.
    HollowFull,
    HollowEmpty,
    // Water in the pitcher and the syringe.
    Empty,
    HalfFull,
    Full,
    // A moth with its wings drawn in, spread, or beating in flight.
    WingsClosed,
    WingsSpread,
    Flying,
    // The heater's buttons, all pressed in once the water boils; the key turned in its lock,
    // its tag hanging out of sight.
    Pressed,
    Unlocked,
    InLock,
};

// The game's hotspot over an object: the key it sends and its rectangle on the page.
struct Spot {
    const char* key = nullptr;
    Px area{};
};

// One object in a picture. `at` is the box it fills: each painter keeps its own proportions
// inside it, standing on the box's bottom edge. `turn` (radians, clockwise) tilts the whole
// object about the box's centre, as a key lying askew.
struct Placed {
    Thing thing;
    Px at;
    int kind = Plain;
    int state = Closed;
    std::string text = {};
    Spot spot = {};
    double turn = 0.0;
    // Lying flat and seen from above at a slant: drawn this much shorter than it is tall.
    double squash = 1.0;
};

// Paints the object into its box on the canvas, in the canvas's current user space.
void PaintThing(const ArtCanvas& canvas, const Placed& placed);
// The name of the object's look, shared by all its pictures: the look test compares the
// pictures of one look. Empty for what is no object of its own (a rim, a close mark).
std::string LookOf(const Placed& placed);
// What the object is, whatever state it is in: its look with the state and the text left out.
// One object of the game (a room's key, its door) is of one family on every picture.
std::string FamilyOf(const Placed& placed);
// Whether the object keeps its own proportions in any box (a rug or a curtain takes its box's).
bool KeepsProportions(const Placed& placed);
// Objects that give their own light (flames, the night sky, a lamp's shade): painted after the
// room's light has fallen on everything else.
bool SelfLit(const Placed& placed);

}  // namespace qm::stageb
