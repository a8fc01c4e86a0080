// The bedroom the escape begins in: door A on the left, the washstand under its mirror, the
// bedside lamp, the bed under the night window; and the dresser on the wall behind the viewer.
#include <cmath>

#include "Parts.h"
#include "Rooms.h"

namespace qm::pages {

namespace {

namespace S = stageb;
namespace H = hotspot;

const Placed DoorA{Thing::Door, {330, 75, 280, 565}, S::DoorA};
const Placed Washstand{Thing::Washstand, {690, 48, 300, 600}};
// The lamp's middle, 1150 + 180 / 2 = 1240, is written out again in BedroomLight and in the glow
// that Bedroom sets; move them together.
const Placed BedsideLamp{Thing::Lamp, {1150, 324, 180, 336}};

// Takes a rectangle in the washstand's own measure and turns it into room pixels, so its doors,
// screws and key follow when Washstand moves.
Placed Part(Thing thing, const Px& part, int kind = S::Plain, int state = S::Closed) {
    return {thing, S::PartOf(Washstand, part), kind, state};
}

S::RoomLight BedroomLight() {
    S::RoomLight light{Rgb{0.36, 0.33, 0.35}, {}, {}};
    light.lights.push_back({1240, 425, 1500, Rgb{1.0, 0.78, 0.5, 0.62}});
    light.lights.push_back({1240, 440, 420, Rgb{1.0, 0.85, 0.6, 0.2}});
    // The moon through the window, over the bed and onto the boards.
    light.pools.push_back(
        {{{1440, 110}, {1710, 110}, {1710, 350}, {1440, 350}}, Rgb{0.6, 0.66, 0.85, 0.65}, 30});
    // This patch starts at y = 360, just under the window's lower edge at 350, and slants left as
    // it widens from 250 to 350 pixels.
    light.pools.push_back(
        {{{1450, 360}, {1700, 360}, {1600, 820}, {1250, 820}}, Rgb{0.4, 0.46, 0.7, 0.3}, 70});
    return light;
}

}  // namespace

namespace where {

// Inside this namespace the function's name hides the constant of the same name, so the constant
// has to be spelled pages::Washstand.
Px Washstand() {
    return pages::Washstand.at;
}
Px WashstandPart(const Px& part) {
    return S::PartOf(pages::Washstand, part);
}
Px DoorALock() {
    return S::PartOf(DoorA, S::door::RimLock);
}
// Bedroom places the screwdriver from this same rectangle, so whatever is laid out by this call
// stays on the object.
Px BedroomScrewdriver() {
    return {1330, 686, 78, 27};
}

}  // namespace where

Room Bedroom(const BedroomState& state) {
    namespace W = S::washstand;
    Room room{Scene::Bedroom, {}, BedroomLight(), {{1240, 400, 150, Rgb{1, 0.8, 0.5, 0.3}}}, 640};
    auto& items = room.items;
    items.push_back({"bedroomWindow", {Thing::Window, {1440, 110, 270, 240}}});
    items.push_back({"bedroomRug", {Thing::Rug, {440, 775, 860, 215}, S::OfBedroom}});
    Placed door = DoorA;
    door.state = state.doorOpen ? S::Open : S::Closed;
    door.text = "living";
    items.push_back({"doorA", door});
    if (!state.doorOpen) {
        items.push_back({"doorALock", {Thing::DoorLock, where::DoorALock(), S::DoorA}});
    }
    Placed cabinet = Washstand;
    cabinet.kind = S::Lower;
    // Of the items sharing the washstand's rectangle, this one alone throws a shadow, and from the
    // given part of it.
    items.push_back({"cabinet", cabinet, true, S::PartOf(Washstand, {0, 136, 100, 64})});
    // The key depends on its own flag, not on the doors, which follow it in the list. Its turn is
    // in radians, about 7 degrees.
    if (state.key) {
        items.push_back({"bedroomKey", Part(Thing::Key, W::Key, S::BedroomKey)});
        items.back().placed.turn = 0.12;
    }
    // Rectangle and state switch on the same flag and must agree. The kind tells the doors apart:
    // 0 is the left one, 1 the right.
    items.push_back(
        {"leftDoor", Part(Thing::SinkDoor, state.leftOpen ? W::LeftDoorOpen : W::LeftDoor, 0,
                          state.leftOpen ? S::Open : S::Closed)});
    items.push_back(
        {"rightDoor", Part(Thing::SinkDoor, state.rightOpen ? W::RightDoorOpen : W::RightDoor, 1,
                           state.rightOpen ? S::Open : S::Closed)});
    // Bit n of screwsOut set means screw n is gone: with 2, screw 0 stays and screw 1 is left out.
    for (int screw = 0; screw < 2; ++screw) {
        if ((state.screwsOut & (1 << screw)) == 0) {
            items.push_back(
                {"screw" + std::to_string(screw), Part(Thing::Screw, W::Screws[screw])});
        }
    }
    items.push_back({"washstand", Washstand});
    Placed basin = Washstand;
    basin.kind = S::Middle;
    items.push_back({"basin", basin});
    items.push_back({"bed", {Thing::Bed, {1380, 395, 580, 370}}});
    items.push_back({"bedsideLamp", BedsideLamp});
    if (state.screwdriver) {
        Placed screwdriver{Thing::Screwdriver, where::BedroomScrewdriver()};
        screwdriver.turn = -0.1;
        screwdriver.squash = 0.8;
        items.push_back({"screwdriver", screwdriver});
    }
    return room;
}

// openDrawer counts from 0 to 2; a number outside that range, such as -1, leaves all three drawers
// shut.
Room DresserWall(int openDrawer) {
    S::RoomLight light{Rgb{0.3, 0.26, 0.27}, {}, {}};
    // 1257 is the middle of the candlestick below, 1230 + 54 / 2; both lights and the glow repeat
    // it by hand.
    light.lights.push_back({1257, 150, 1400, Rgb{1.0, 0.76, 0.48, 0.7}});
    light.lights.push_back({1257, 160, 420, Rgb{1.0, 0.85, 0.6, 0.2}});
    Room room{Scene::Dresser, {}, light, {{1257, 150, 120, Rgb{1, 0.85, 0.55, 0.45}}}, 1066};
    auto& items = room.items;
    items.push_back({"dresserPainting", {Thing::Painting, {846, 70, 150, 203}, S::MothArt}});
    items.push_back({"dresser", {Thing::Dresser, At(H::Cabinet)}, true});
    for (int drawer = 0; drawer < 3; ++drawer) {
        items.push_back(
            {"drawer" + std::to_string(drawer),
             {Thing::DresserDrawer, At(H::CabinetDrawers[static_cast<std::size_t>(drawer)]),
              S::Plain, drawer == openDrawer ? S::Open : S::Closed}});
    }
    if (openDrawer == 2) {
        // Half of 180 and of 252 is taken off below, so the journal sits centred on the hotspot
        // whatever the hotspot's size.
        const Px book = At(H::CabinetBook);
        Placed journal{Thing::Journal,
                       {book.CentreX() - 90, book.CentreY() - 126, 180, 252},
                       S::Plain,
                       S::Closed,
                       "飞蛾手记"};
        journal.turn = 0.12;
        journal.squash = 0.45;
        items.push_back({"book", journal});
    }
    // A candle in its stick on the dresser's top, lit.
    const Placed stick{Thing::Candlestick, {1230, 250, 54, 90}};
    items.push_back({"dresserCandlestick", stick});
    // Stick, candle and flame form a chain, each rectangle worked out from the one before, so
    // moving the stick moves them all.
    const Px candle = S::PartOf(stick, S::candlestick::CandleInSocket);
    items.push_back({"dresserCandle", {Thing::Candle, candle}});
    items.push_back({"dresserRim", {Thing::CandlestickRim, stick.at}});
    items.push_back(
        {"flame", {Thing::Flame, S::PartOf({Thing::Candle, candle}, S::candle::FlameAbove)}});
    Placed story{Thing::StoryScroll, At(H::CabinetStory)};
    story.turn = H::CabinetStoryTurnDegrees * M_PI / 180.0;
    items.push_back({"story", story});
    return room;
}

Room Diary(bool open) {
    S::RoomLight light{Rgb{0.72, 0.66, 0.6}, {}, {}};
    light.lights.push_back({1500, 60, 1700, Rgb{1.0, 0.82, 0.56, 0.3}});
    Room room{Scene::DresserTop, {}, light, {}, 1080};
    if (open) {
        room.items.push_back(
            {"journal", {Thing::Journal, {360, 150, 1200, 780}, S::Plain, S::Open}});
    } else {
        room.items.push_back(
            {"journal", {Thing::Journal, {755, 185, 500, 700}, S::Plain, S::Closed, "飞蛾手记"}});
    }
    return room;
}

}  // namespace qm::pages
