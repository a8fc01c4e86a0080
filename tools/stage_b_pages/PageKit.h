#pragma once

// The escape's storyboard pages. Each room is laid out once, in the pixels of its overview; a
// page is that room in one state seen through a camera: the overview itself, or a close-up that
// magnifies part of it. So a state change never moves the furniture, and a close-up shows the
// very objects of the room around it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Art.h"
#include "Light.h"
#include "content/BStageHotspotTable.h"

namespace qm::pages {

using stageb::Placed;
using stageb::Px;
using stageb::Rgb;
using stageb::Thing;

constexpr int PageWidth = 1920;
constexpr int PageHeight = 1080;

inline Px At(const hotspot::PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// Where a room's pixels land on a page: scaled by `zoom` about the room's origin, then moved.
struct Camera {
    double zoom = 1.0;
    double x = 0.0;
    double y = 0.0;

    Px Map(const Px& r) const { return {r.x * zoom + x, r.y * zoom + y, r.w * zoom, r.h * zoom}; }
    Px Unmap(const Px& r) const {
        return {(r.x - x) / zoom, (r.y - y) / zoom, r.w / zoom, r.h / zoom};
    }
    // The camera that shows the room's box `from` as the page's box `to` (their widths match).
    static Camera Showing(const Px& from, const Px& to) {
        const double zoom = to.w / from.w;
        return {zoom, to.x - from.x * zoom, to.y - from.y * zoom};
    }
};

// The walls, floor and light of each room, or of a surface seen close.
enum class Scene {
    Bedroom,
    Dresser,
    LivingRoom,
    Study,
    DresserTop,
    Dawn,
};

// An object of a room, named so that a page can lay one of the game's hotspots over it. The name
// is the object's in every picture of it, in every room (an item's as its item picture names it):
// the look test holds each name to one family of look.
struct Item {
    std::string id;
    Placed placed;
    // Standing before a wall, it throws a soft shadow onto it, away from the room's light.
    bool shadow = false;
    // The part of it that throws that shadow, when not all of its rectangle does.
    Px shadowBox{};
};

// A halo in the air round a bright source, in the room's pixels.
struct Glow {
    double x;
    double y;
    double radius;
    Rgb colour;
};

struct Room {
    Scene scene;
    std::vector<Item> items;
    stageb::RoomLight light;
    std::vector<Glow> glows;
    // The room's floor line: its walls end here, its floor begins.
    double floor = 700;
    // The room in the dark, where nothing is there to be read.
    bool dark = false;
};

struct PageEntry {
    std::string name;
    Room room;
    Camera camera;
    // The game's hotspots over the objects of this page: object id → hotspot.
    std::map<std::string, stageb::Spot> spots;
    // A page the game cuts one patch from: only this part of it is painted.
    std::optional<Px> only;
};

std::vector<PageEntry> AllPages();
void PaintScene(const stageb::ArtCanvas& canvas, const Room& room, const Px& visible,
                stageb::Random& random);

}  // namespace qm::pages
