// The study behind door B: her painting of the moth, the table with the candle, the green moth
// resting by it, and door C with the four-wheel lock that is the way out.
#include <cmath>

#include "Parts.h"
#include "Rooms.h"

namespace qm::pages {

namespace {

namespace S = stageb;

const Placed WayBack{Thing::Door, {150, 97, 388, 783}, S::DoorB, S::Open, "living"};
const Placed MothPaintingOnWall{Thing::Painting, {740, 60, 273, 370}, S::MothArt};
const Placed ShelfTable{Thing::StudyTable, {560, 560, 560, 322.4}};
const Placed ExitDoor{Thing::Door, {1240, 97, 388, 783}, S::DoorC};
const Placed RestingMoth{Thing::GreenMoth, {1050, 840, 200, 170}};

}  // namespace

namespace where {

Px StudyTable() {
    return ShelfTable.at;
}
Px StudyCandle() {
    // Lying on its side on the table's top.
    return {889, 683, 25.4, 127};
}
Px GreenMoth() {
    return RestingMoth.at;
}
Px MothLock() {
    return S::PartOf(ExitDoor, S::door::MothLock);
}
Px StudyPainting() {
    return S::PartOf(MothPaintingOnWall, {0, 0, 48, 65});
}

}  // namespace where

Room Study(const StudyState& state) {
    S::RoomLight light{Rgb{0.3, 0.26, 0.25}, {}, {}};
    light.lights.push_back({880, 120, 1500, Rgb{1.0, 0.78, 0.52, 0.55}});
    // The living room's moonlight and the bedroom lamp through door B.
    light.lights.push_back({340, 500, 600, Rgb{0.7, 0.7, 0.85, 0.3}});
    // The lamp's light gathered on door C and its lock, the way out.
    light.lights.push_back({1430, 360, 620, Rgb{1.0, 0.84, 0.6, 0.42}});
    Room room{Scene::Study, {}, light, {}, 880};
    auto& items = room.items;
    items.push_back({"doorB", WayBack});
    items.push_back({"studyPainting", MothPaintingOnWall});
    items.push_back({"table", ShelfTable, true, {560, 730, 560, 152}});
    if (state.candle) {
        Placed candle{Thing::Candle, where::StudyCandle()};
        candle.turn = -M_PI / 2 + 0.06;
        items.push_back({"candle", candle});
    }
    Placed exit = ExitDoor;
    if (state.exitOpen) {
        exit.state = S::Open;
        exit.text = "dawn";
        room.light.lights.push_back({1420, 500, 1400, Rgb{1.0, 0.9, 0.7, 0.8}});
    }
    items.push_back({"doorC", exit});
    if (!state.exitOpen) {
        items.push_back({"doorCLock", {Thing::DoorLock, where::MothLock(), S::DoorC}});
    }
    items.push_back({"greenMoth", RestingMoth});
    return room;
}

}  // namespace qm::pages
