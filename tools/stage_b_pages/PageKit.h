#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ArtCanvas.h"
#include "PixelBox.h"
#include "content/BStageHotspotTable.h"

namespace qm::pages {

using art::ArtCanvas;
using art::Random;
using art::Rgb;

constexpr int PageWidth = 1920;
constexpr int PageHeight = 1080;

// A rectangle of the 1920 x 1080 page, from the top-left: where the game's hotspot lies.
using Px = art::PixelBox;

inline Px At(const hotspot::PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// The game's hotspot that lies over an object: the key it sends and its rectangle.
struct Spot {
    const char* key = nullptr;
    hotspot::PixelRect area{};
};

// Every object a page can show; each has one painter that fills its rectangle.
enum class Thing {
    Cabinet,
    Drawer,
    Book,
    Door,
    Lamp,
    Mirror,
    Washstand,
    DoorLock,
    Screwdriver,
    SinkInterior,
    SinkDoor,
    Screw,
    Key,
    Tap,
    Desk,
    Painting,
    SpecimenTable,
    Pitcher,
    Kettle,
    HeaterPlate,
    Bookshelf,
    Sideboard,
    SideboardDrawer,
    SideboardDoor,
    Wrench,
    DigitWheel,
    Shelf,
    Candle,
    Holder,
    Moth,
    Window,
    Curtain,
    Bolt,
    Matchbox,
    SpecimenBoard,
    ExitDoor,
    CloseMark,
    Rug,
    Bed,
    Panel,
    Caption,
    StoryPaper,
    Engraving,
    HeaterNote,
};

// Variants shared by several painters.
enum Variant : int {
    Closed = 0,
    Open = 1,
    Taken = 2,
    Lit = 3,
    HollowFull = 4,
    HollowEmpty = 5,
    Loose = 6,
    Plain = 7,
};

// Picture kinds for the Painting and Moth painters.
enum Art : int {
    Landscape = 10,
    PortraitArt = 11,
    StillLife = 12,
    FireArt = 13,
    MothArt = 14,
    GreenMothArt = 15,
    BrownMothArt = 16,
    MothWingsOpen = 17,
    // The moth fallen in the candle's light, seen on the dark page.
    FallenMothArt = 18,
};

struct Placed {
    Thing thing;
    Px at;
    int variant = Closed;
    std::string text = {};
    Spot spot = {};
};

// An object painted exactly over the hotspot that sends `key`.
inline Placed Under(const char* key, const hotspot::PixelRect& area, Thing thing,
                    int variant = Closed, std::string text = {}) {
    return {thing, At(area), variant, std::move(text), {key, area}};
}

// The room behind the objects: its walls, floor and the light that falls into it.
enum class Scene {
    Bedroom,
    LivingRoom,
    Study,
    WoodCloseup,
    FloorCloseup,
    TableCloseup,
    WallCloseup,
    Dawn,
};

struct PageEntry {
    std::string name;
    // Pages of one view in different states share it, so what they have in common is painted
    // with the same strokes and a patch cut from one sits unseen on another.
    std::string view;
    Scene scene;
    bool dark = false;
    std::vector<Placed> things;
};

std::vector<PageEntry> AllPages();
void PaintScene(const ArtCanvas& canvas, Scene scene, Random& random);
void PaintThing(const ArtCanvas& canvas, const Placed& placed, Random& random);
// One line of handwriting from (x, baseline), characters of the given pixel size.
void Handwrite(const ArtCanvas& canvas, const std::string& line, double x, double baseline,
               double size, const Rgb& ink, Random& random);
// The light and shade laid over the whole page, then the film grain over everything.
void LightPage(const ArtCanvas& canvas, const PageEntry& page);
void GrainPage(const ArtCanvas& canvas, Random& random);
// Objects that stand in their own light, painted after the page's shade: a ground for text.
inline bool SelfLit(const Placed& placed) {
    return placed.thing == Thing::StoryPaper ||
           (placed.thing == Thing::Moth && placed.variant == FallenMothArt);
}

}  // namespace qm::pages
