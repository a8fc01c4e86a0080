// The living room, seen wall by wall. The moon through the big window is its light; when the
// curtain falls only the bedroom's lamp through its door is left, and the candle once it burns.
#include <cmath>

#include "Parts.h"
#include "Rooms.h"

namespace qm::pages {

namespace {

namespace S = stageb;

// Both doors of this room end on this line: 41 + 659 = 700.
constexpr double LivingFloor = 700;

const Placed WorkPaintingOnWall{Thing::Painting, {170, 70, 300, 295}, S::Landscape, S::Closed, "2"};
const Placed SpecimenStand{Thing::SpecimenTable, {130, 440, 440, 282}};
const Placed WritingDesk{Thing::Desk, {900, 400, 700, 460}};
// KettleCloseUp is reckoned from this rectangle, so moving the kettle also moves the heater's pad
// and note.
const Placed DeskKettle{Thing::Kettle, {960, 302, 120, 105}};
const Placed DeskPitcher{Thing::Pitcher, {1110, 340, 75, 72.5}, S::Plain, S::Empty};
const Placed StillLifeOnWall{Thing::Painting, {1135, 119, 100, 122}, S::StillLife, S::Closed, "6"};

const Placed StudyDoor{Thing::Door, {130, 41, 326, 659}, S::DoorB};
const Placed BedroomDoor{Thing::Door, {1280, 41, 326, 659}, S::DoorA, S::Open, "bedroom"};
const Placed FirePaintingOnWall{Thing::Painting, {779, 130, 150, 208}, S::FireArt, S::Closed, "5"};
const Placed Console{Thing::SideTable, {684, 520, 340, 227}};
const Placed CandlestickOnConsole{Thing::Candlestick, {818, 427, 72, 120}};

const Placed StandingLamp{Thing::FloorLamp, {270, 200, 150, 530}};
const Placed PortraitOnWall{Thing::Painting, {780, 110, 330, 440}, S::PortraitArt};
const Placed LowBookcase{Thing::Bookcase, {1230, 460, 330, 260}};

const Placed BigWindow{Thing::Window, {340, 100, 560, 540}, S::OfLiving};
const Placed WindowCurtain{Thing::Curtain, {260, 72, 720, 690}};
const Placed Bracket{Thing::CurtainBolt, {215, 40, 62, 78}};
const Placed LivingSideboard{Thing::Sideboard, {1060, 470, 480, 238}};
const Placed FloorMatchbox{Thing::Matchbox, {700, 722, 70, 49.3}};

// Moonlight and a warm spill of the bedroom's lamp, or, the curtain shut, the spill alone.
S::RoomLight LivingLight(bool dark, bool lampFromRight) {
    S::RoomLight light{dark ? Rgb{0.13, 0.14, 0.2} : Rgb{0.54, 0.55, 0.62}, {}, {}};
    // The warm light sits at x = 1500 for the view with the bedroom door on the right, at 420 for
    // the others. In the dark it weakens from 0.42 to 0.16 and the moon's light is left out.
    const double warmX = lampFromRight ? 1500 : 420;
    light.lights.push_back({warmX, 380, 1500, Rgb{1.0, 0.72, 0.45, dark ? 0.16 : 0.42}});
    if (!dark) {
        light.lights.push_back({960, -200, 1900, Rgb{0.55, 0.6, 0.85, 0.35}});
    }
    return light;
}

// Starts a view with no items or glows. The dark flag goes in twice, once to choose the lights and
// once into the room itself.
Room LivingRoom(bool dark, bool lampFromRight) {
    return {Scene::LivingRoom, {}, LivingLight(dark, lampFromRight), {}, LivingFloor, dark};
}

// A reference the caller holds to room.items stays valid over this call, while one to an element
// may not survive the pushes.
void AddCandle(Room& room, const Placed& stick, Candle candle) {
    if (candle == Candle::None) {
        return;
    }
    const Px wax = S::PartOf(stick, S::candlestick::CandleInSocket);
    room.items.push_back({"candle", {Thing::Candle, wax}});
    room.items.push_back({"holderRim", {Thing::CandlestickRim, stick.at}});
    if (candle == Candle::Lit) {
        const Px flame = S::PartOf({Thing::Candle, wax}, S::candle::FlameAbove);
        room.items.push_back({"flame", {Thing::Flame, flame}});
        // The flame is the room's light now.
        const double x = flame.CentreX();
        const double y = flame.CentreY();
        // Lights and glows share the flame's centre, so they follow the stick. They are added to
        // the lights the room already has, dark or not.
        room.light.lights.push_back({x, y, 1300, Rgb{1.0, 0.7, 0.4, 0.75}});
        room.light.lights.push_back({x, y, 300, Rgb{1.0, 0.85, 0.6, 0.3}});
        room.glows.push_back({x, y, 110, Rgb{1.0, 0.8, 0.5, 0.5}});
        room.glows.push_back({x, y, 24, Rgb{1.0, 0.95, 0.8, 0.6}});
    }
}

}  // namespace

// The zoom is 783 / 120 = 6.525, and the height agrees: 105 * 6.525 is about 685.1. Showing takes
// the zoom from the widths alone, so both boxes need the same proportions.
Camera KettleCloseUp() {
    return Camera::Showing(DeskKettle.at, {623.5, 65, 783, 685.1});
}

Camera HolderCloseUp() {
    return Camera::Showing(CandlestickOnConsole.at, {1234, 600, 162, 270});
}

namespace where {

// Measured on the close-up page and taken back to room pixels: x = (895 + 5640.5) / 6.525, about
// 1001.6, and the width 185 / 6.525, about 28.4. Overview and close-up thus agree on its place.
Px HeaterPad() {
    return KettleCloseUp().Unmap({895, 812, 185, 172});
}
Px HeaterNote() {
    return KettleCloseUp().Unmap({1180, 790, 300, 230});
}
// Comes out near {902.9, 519.4, 53.3, 35.6}: just right of the candlestick, at the console's upper
// edge.
Px FallenMoth() {
    return HolderCloseUp().Unmap({1425, 808, 120, 80});
}

Px DeskKettle() {
    return pages::DeskKettle.at;
}
// The 49 by 60 part has nearly the proportions of the painting's 100 by 122 rectangle; the other
// paintings here follow the same pattern with their own numbers.
Px DeskPainting() {
    return S::PartOf(StillLifeOnWall, {0, 0, 49, 60});
}
Px WorkPainting() {
    return S::PartOf(WorkPaintingOnWall, {0, 0, 61, 60});
}
Px SpecimenBoard() {
    return S::PartOf(SpecimenStand, S::specimenTable::Board);
}
Px Candlestick() {
    return CandlestickOnConsole.at;
}
Px FirePainting() {
    return S::PartOf(FirePaintingOnWall, {0, 0, 44, 61});
}
Px Portrait() {
    return S::PartOf(PortraitOnWall, {0, 0, 54, 72});
}
Px SpecimenSlot() {
    return S::PartOf(LowBookcase, S::bookcase::SpecimenSlot);
}
Px Sideboard() {
    return LivingSideboard.at;
}
// Measured from the shut drawer's place, even when LivingWindow shows the drawer open.
Px SideboardLock() {
    return S::sideboard::LockOnDrawer(S::PartOf(LivingSideboard, S::sideboard::Drawer));
}
Px CurtainBolt() {
    return S::PartOf(Bracket, {0, 0, 33, 42});
}
Px FloorMatches() {
    return FloorMatchbox.at;
}
Px BoardMoth(bool spread) {
    // The close-up lays the moth's picture into these boxes of its page.
    const Camera close = Camera::Showing(SpecimenBoard(), At(hotspot::SpecimenBoard));
    // Both boxes are 4 to 3 and centred near x = 900; the drawn-in moth is about 0.65 of the
    // spread one, 384.4 / 595.3. LivingDesk places its moth by the result, so the board looks
    // alike in both views.
    return close.Unmap(spread ? Px{602.3, 396.7, 595.3, 446.5} : Px{707.8, 470.6, 384.4, 288.3});
}

}  // namespace where

Room LivingDesk(const LivingState& state) {
    Room room = LivingRoom(state.dark, false);
    // Dusk is applied after the dark, so its ambient colour wins when both flags are set; the
    // lights chosen for the dark and room.dark itself stay.
    if (state.dusk) {
        room.light.ambient = Rgb{0.3, 0.3, 0.38};
        room.light.lights.push_back({350, 540, 700, Rgb{1.0, 0.8, 0.55, 0.45}});
    }
    auto& items = room.items;
    // The rug's numbers are repeated in all four views of this room; change them together.
    items.push_back({"livingRug", {Thing::Rug, {340, 790, 1240, 300}, S::OfLiving}});
    items.push_back({"workPainting", WorkPaintingOnWall});
    items.push_back({"specimen", SpecimenStand, true});
    items.push_back({"board",
                     {Thing::SpecimenBoard, where::SpecimenBoard(), S::Plain, S::Closed,
                      state.wingsSpread ? SpecimenLabelSpread : SpecimenLabel}});
    items.push_back({"clock", {Thing::Clock, {620, 120, 110, 220}}});
    items.push_back({"stillLife", StillLifeOnWall});
    items.push_back({"desk", WritingDesk, true});
    items.push_back({"kettle", DeskKettle});
    // The heater's control pad and the card that says how to use it, on the desk before it.
    items.push_back({"pad", {Thing::HeaterPad, where::HeaterPad()}});
    items.push_back({"note", {Thing::HeaterNote, where::HeaterNote()}});
    if (state.pitcher) {
        items.push_back({"pitcher", DeskPitcher});
    }
    if (state.mothPlaced) {
        // As the board's close-up shows it: drawn in, lying across; or spread flat.
        Placed moth{Thing::Moth, where::BoardMoth(state.wingsSpread), S::Plain,
                    state.wingsSpread ? S::WingsSpread : S::WingsClosed};
        moth.turn = state.wingsSpread ? 0.0 : -M_PI / 2;
        items.push_back({"moth", moth});
    }
    return room;
}

Room LivingDoors(const LivingState& state) {
    Room room = LivingRoom(state.dark, true);
    auto& items = room.items;
    items.push_back({"livingRug", {Thing::Rug, {340, 790, 1240, 300}, S::OfLiving}});
    Placed study = StudyDoor;
    // State, text and lock hang on one flag: a shut door has the text 书房 and gets a lock item, an
    // open one has "study" and no lock.
    study.state = state.studyOpen ? S::Open : S::Closed;
    study.text = state.studyOpen ? "study" : "书房";
    items.push_back({"doorB", study});
    if (!state.studyOpen) {
        items.push_back(
            {"studyLock", {Thing::DoorLock, S::PartOf(StudyDoor, S::door::Keyhole), S::DoorB}});
    }
    items.push_back({"doorA", BedroomDoor});
    // Through door A the bedroom's lamp; across the room the big window throws the moon on this
    // wall, on door B and the console.
    room.light.lights.push_back({1440, 400, 700, Rgb{1.0, 0.75, 0.45, state.dark ? 0.25 : 0.35}});
    if (!state.dark) {
        room.light.pools.push_back(
            {{{120, 120}, {900, 170}, {950, 760}, {80, 700}}, Rgb{0.5, 0.56, 0.78, 0.4}, 80});
    }
    items.push_back({"firePainting", FirePaintingOnWall});
    items.push_back({"console", Console, true});
    items.push_back({"holderCandlestick", CandlestickOnConsole});
    AddCandle(room, CandlestickOnConsole, state.candle);
    // The optional holds the flying moth's own rectangle, in room pixels; empty means no moth in
    // the air. The fallen one takes a fixed place instead, and both carry the id "moth".
    if (state.moth) {
        items.push_back({"moth", {Thing::Moth, *state.moth, S::Plain, S::Flying}});
    }
    if (state.mothFallen) {
        Placed fallen{Thing::Moth, where::FallenMoth(), S::Plain, S::WingsClosed};
        fallen.turn = 1.15;
        fallen.squash = 0.85;
        items.push_back({"moth", fallen});
    }
    return room;
}

Room LivingPortrait(const LivingState& state) {
    Room room = LivingRoom(state.dark, false);
    auto& items = room.items;
    items.push_back({"livingRug", {Thing::Rug, {340, 790, 1240, 300}, S::OfLiving}});
    items.push_back({"floorLamp", StandingLamp});
    items.push_back({"portrait", PortraitOnWall});
    items.push_back({"bookcase", LowBookcase, true});
    Placed book{Thing::SpecimenBook, where::SpecimenSlot()};
    // An unrevealed syringe keeps the book shut whatever state.syringe says; once revealed, that
    // flag picks the full or the empty hollow.
    book.state = !state.syringeRevealed ? S::Closed
                 : state.syringe        ? S::HollowFull
                                        : S::HollowEmpty;
    items.push_back({"specimenBook", book});
    if (state.syringeRevealed && state.syringe) {
        // Placed from the book's rectangle, so it keeps its place in the book if the bookcase
        // moves.
        Placed syringe{Thing::Syringe, S::PartOf(book, S::specimenBook::Syringe), S::Plain,
                       S::Empty};
        syringe.turn = S::specimenBook::SyringeTurn;
        items.push_back({"syringe", syringe});
    }
    return room;
}

Room LivingWindow(const LivingState& state) {
    Room room = LivingRoom(state.dark, false);
    auto& items = room.items;
    // The curtain counts 0 for open, 1 for loose, 2 for fallen. The first pool repeats the corners
    // of BigWindow, 340 + 560 = 900 and 100 + 540 = 640, and has to be changed with it.
    if (state.curtain < 2) {
        // The moon through the panes, and the panes' light on the floor.
        room.light.pools.push_back(
            {{{340, 100}, {900, 100}, {900, 640}, {340, 640}}, Rgb{0.65, 0.72, 0.95, 0.65}, 30});
        room.light.pools.push_back(
            {{{360, 720}, {900, 720}, {1140, 1080}, {200, 1080}}, Rgb{0.45, 0.52, 0.8, 0.35}, 60});
    }
    if (state.curtain == 2) {
        // Through the gap the fallen curtain leaves in the middle, a thin moonbeam to the floor.
        room.light.pools.push_back(
            {{{600, 100}, {640, 100}, {760, 800}, {640, 800}}, Rgb{0.55, 0.62, 0.9, 0.5}, 40});
        // Centred on the beam's lower end, (640 + 760) / 2 = 700.
        room.light.lights.push_back({700, 760, 420, Rgb{0.6, 0.66, 0.9, 0.45}});
    }
    items.push_back({"livingRug", {Thing::Rug, {340, 790, 1240, 300}, S::OfLiving}});
    items.push_back({"livingWindow", BigWindow});
    Placed curtain = WindowCurtain;
    // At 0 the curtain is open and its bolt closed; at 1 both are loose; at 2 the curtain is
    // closed while the bolt stays loose.
    curtain.state = state.curtain == 0 ? S::Open : state.curtain == 1 ? S::Loose : S::Closed;
    items.push_back({"curtain", curtain});
    Placed bolt = Bracket;
    bolt.state = state.curtain == 0 ? S::Closed : S::Loose;
    items.push_back({"bolt", bolt});
    items.push_back({"sideboard", LivingSideboard, true});
    namespace D = S::sideboard;
    items.push_back({"drawer",
                     {Thing::SideboardDrawer,
                      S::PartOf(LivingSideboard, state.drawerOpen ? D::DrawerOpen : D::Drawer),
                      S::Plain, state.drawerOpen ? S::Open : S::Closed}});
    // The wrench needs both flags: a shut drawer hides it even while state.wrench is set. The key
    // in the cupboard below works alike.
    if (state.drawerOpen && state.wrench) {
        items.push_back({"wrench", {Thing::Wrench, S::PartOf(LivingSideboard, D::Wrench)}});
        items.back().placed.squash = 0.75;
    }
    items.push_back({"cupboardDoor",
                     {Thing::SideboardDoor, S::PartOf(LivingSideboard, D::Door), S::Plain,
                      state.doorOpen ? S::Open : S::Closed}});
    if (state.doorOpen && state.studyKey) {
        items.push_back(
            {"studyKey", {Thing::Key, S::PartOf(LivingSideboard, D::Key), S::StudyKey}});
    }
    // The matchbox appears once the curtain has fallen, not at 0 or 1. Squash and turn go to a
    // copy, so FloorMatchbox keeps its layout.
    if (state.curtain == 2 && state.matches) {
        Placed box = FloorMatchbox;
        box.squash = 0.8;
        box.turn = 0.2;
        items.push_back({"matches", box});
    }
    return room;
}

}  // namespace qm::pages
