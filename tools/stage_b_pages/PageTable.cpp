// Which page shows what: every page the game can ask for, each a room in the state that page
// stands for, seen through its camera, with the game's hotspots over the objects under them.
#include <array>
#include <string>
#include <tuple>

#include "Parts.h"
#include "Rooms.h"

namespace qm::pages {

namespace {

namespace H = hotspot;
namespace S = stageb;
using Spots = std::map<std::string, S::Spot>;

// Pairs a hotspot key of the game with its rectangle, turned by At into the type the pages are
// laid out in. The page functions build their hotspots through it, save for the dresser's drawers,
// which are paired by hand.
S::Spot Hot(const char* key, const H::PixelRect& area) {
    return {key, At(area)};
}

// Gathers pages in the order they are added. Names are neither compared nor checked, so adding a
// name twice leaves two entries rather than replacing the first.
class Table {
public:
    std::vector<PageEntry> pages;

    // Room, name and hotspots are taken by value and moved into the entry, so a caller may pass a
    // temporary or keep its own copy for the next page. Without a camera the page is seen through
    // Camera{}, as the overviews are. The empty optional at the end marks a whole page, not a
    // patch.
    void Add(std::string name, Room room, Camera camera = {}, Spots spots = {}) {
        pages.push_back({std::move(name), std::move(room), camera, std::move(spots), std::nullopt});
    }
    // A page the game only cuts the one part from.
    void AddPatch(std::string name, Room room, Camera camera, const Px& part) {
        // The part is measured in the page's pixels, after the camera, not in the room's: the same
        // sink door has one rectangle for the overview and another for the cups' close-up. A patch
        // carries no hotspots.
        pages.push_back({std::move(name), std::move(room), camera, {}, part});
    }
};

// The bedroom, its close-ups, and the dresser and diary the story starts with.
void BedroomPages(Table& t) {
    // The value is the index of the open drawer, and -1 is the dresser with none open.
    for (const int open : {-1, 0, 1, 2}) {
        // In these maps the key on the left is the id of an object in the room, and the key inside
        // Hot is the game's own. The two often differ, as here with dresser and cabinet, so
        // renaming an object in its room means renaming it here too.
        Spots spots{{"dresser", Hot("cabinet", H::Cabinet)}};
        static constexpr std::array<const char*, 3> drawers{"drawer0", "drawer1", "drawer2"};
        for (std::size_t drawer = 0; drawer < 3; ++drawer) {
            // The id is built as a string, while the game's key comes from the table of literals,
            // whose characters live as long as the program and not just for this statement.
            spots["drawer" + std::to_string(drawer)] = {drawers[drawer],
                                                        At(H::CabinetDrawers[drawer])};
        }
        // The book lies in the last drawer, so its hotspot exists on the one page where drawer 2
        // stands open.
        if (open == 2) {
            spots["book"] = Hot("book", H::CabinetBook);
        }
        static constexpr std::array<const char*, 4> names{"38", "40", "41", "42"};
        // Shifting by one makes the closed state the first name: -1 gives "38", 0 gives "40" and 2
        // gives "42". A new drawer state needs a name in the same place.
        t.Add(names[static_cast<std::size_t>(open + 1)], DresserWall(open), {}, spots);
    }
    t.Add("43", Diary(false), {}, {{"journal", Hot("openBook", H::BookCover)}});
    t.Add("44", Diary(true));

    // Several objects may lead to one hotspot: the cabinet, its doors and its screws all carry the
    // sink's key and area. Door A is left out because what it does depends on the lock, and the
    // two copies below add it.
    const Spots overview{{"cabinet", Hot("sink", H::BedroomSinkLocked)},
                         {"leftDoor", Hot("sink", H::BedroomSinkLocked)},
                         {"rightDoor", Hot("sink", H::BedroomSinkLocked)},
                         {"screw0", Hot("sink", H::BedroomSinkLocked)},
                         {"screw1", Hot("sink", H::BedroomSinkLocked)},
                         {"washstand", Hot("cups", H::BedroomWaterLocked)},
                         {"basin", Hot("cups", H::BedroomWaterLocked)},
                         {"bedsideLamp", Hot("floor", H::BedroomLampLocked)}};
    Spots locked = overview;
    locked["doorA"] = Hot("doorA", H::BedroomDoorA);
    locked["doorALock"] = Hot("doorA", H::BedroomDoorA);
    // The screwdriver is there by default, so the overview has to leave it out explicitly. The
    // BedroomScrewdriver patch then supplies the piece of floor with it still lying there.
    t.Add("47", Bedroom({.screwdriver = false}), {}, locked);
    Spots unlocked = overview;
    // With the door open the same object leads on to the living room over another area, and the
    // lock gets no hotspot.
    unlocked["doorA"] = Hot("enterLiving", H::BedroomExit);
    t.Add("69", Bedroom({.doorOpen = true, .screwdriver = false}), {}, unlocked);
    // What the overview, and the cups' close-up below the basin, show of the sink and the floor
    // as they change, each a patch of its own.
    t.AddPatch("BedroomScrewdriver", Bedroom({}), {}, At(H::BedroomScrewdriverPatch));
    const Px basin = where::WashstandPart(S::washstand::Basin);
    // Shows the basin at 2.5 times its size in the room, with its top left corner at 839.25, 545.
    // The patches with the Cups prefix and the pages "62" and "CupsDoorOpen" share this camera, so
    // moving it means measuring their rectangles again.
    const Camera cups = Camera::Showing(basin, {839.25, 545, basin.w * 2.5, basin.h * 2.5});
    // Makes the same five sink states twice, once as seen in the overview and once in the cups'
    // close-up, ten patches in all. Prefix and suffix join into the name, so "Cups" gives
    // "CupsSinkLeftOpen". The rectangles differ because each view puts the sink elsewhere on the
    // page.
    for (const auto& [prefix, camera, left, right] :
         {std::tuple{"Bedroom", Camera{}, H::BedroomSinkLeftPatch, H::BedroomSinkRightPatch},
          std::tuple{"Cups", cups, H::CupsSinkLeftPatch, H::CupsSinkRightPatch}}) {
        const std::string name = prefix;
        // screwsOut is a set of bits, not a count: 1 is the left screw out, 2 the right one, 3
        // both. The doors are shown open only with 3.
        t.AddPatch(name + "SinkLeftUnscrewed", Bedroom({.screwsOut = 1}), camera, At(left));
        t.AddPatch(name + "SinkRightUnscrewed", Bedroom({.screwsOut = 2}), camera, At(right));
        t.AddPatch(name + "SinkLeftOpen", Bedroom({.screwsOut = 3, .leftOpen = true}), camera,
                   At(left));
        // The key is behind the left door, so that side needs an emptied version and the right
        // side does not.
        t.AddPatch(name + "SinkLeftOpenEmpty",
                   Bedroom({.screwsOut = 3, .leftOpen = true, .key = false}), camera, At(left));
        t.AddPatch(name + "SinkRightOpen", Bedroom({.screwsOut = 3, .rightOpen = true}), camera,
                   At(right));
    }

    // The lock is framed to fill exactly the rectangle of its hotspot, so drawing and click area
    // agree by construction. If that rectangle changes, the close-up follows it, and so does page
    // "50", which uses the same camera.
    const Camera door = Camera::Showing(where::DoorALock(), At(H::DoorALock));
    t.Add("48", Bedroom({.screwdriver = false}), door,
          {{"doorALock", Hot("unlockA", H::DoorALock)}});
    t.Add("50", Bedroom({.doorOpen = true, .screwdriver = false}), door,
          {{"doorA", Hot("enterLiving", H::DoorAOpening)}});

    const Px screwdriver = where::BedroomScrewdriver();
    const Camera floor =
        Camera::Showing(screwdriver, {1100, 883, screwdriver.w * 3, screwdriver.h * 3});
    // The default state still has the screwdriver, which is what makes its hotspot valid here.
    // Page "53" is the same floor after it is taken, with nothing left to click.
    t.Add("51", Bedroom({}), floor, {{"screwdriver", Hot("takeScrewdriver", H::FloorScrewdriver)}});
    t.Add("53", Bedroom({.screwdriver = false}), floor);

    // The part is given in the washstand's own units, and both sides are enlarged by the same
    // 10.7: 100 becomes 1070 and 55 becomes 588.5. Change one side alone and the proportions no
    // longer match.
    const Camera sink =
        Camera::Showing(where::WashstandPart({0, 145, 100, 55}), {480, 425, 1070, 588.5});
    // Works out the hotspots from the same state that draws the room, so a page cannot offer a key
    // that its picture lacks. It holds references to the table and the camera and must not outlive
    // this function.
    const auto sinkPage = [&](const char* name, const BedroomState& state) {
        Spots spots;
        // Until both screws are out the doors have no hotspots. Both screws keep theirs meanwhile,
        // even one that is already out: page "56" has screw 0 removed and still lists it.
        if (state.screwsOut != 3) {
            spots["screw0"] = Hot("screw0", H::SinkScrews[0]);
            spots["screw1"] = Hot("screw1", H::SinkScrews[1]);
        } else {
            // An open door covers another area than a shut one, but keeps its game key, so one key
            // serves for opening and closing.
            spots["leftDoor"] = state.leftOpen ? Hot("sinkLeftDoor", H::SinkLeftDoorOpen)
                                               : Hot("sinkLeftDoor", H::SinkLeftDoorShut);
            spots["rightDoor"] = state.rightOpen ? Hot("sinkRightDoor", H::SinkRightDoorOpen)
                                                 : Hot("sinkRightDoor", H::SinkRightDoorShut);
            // Page "60" has the left door open with the key inside and gets this hotspot; page
            // "61" has the key gone and does not.
            if (state.leftOpen && state.key) {
                spots["bedroomKey"] = Hot("takeBedroomKey", H::SinkKey);
            }
        }
        // The screwdriver is removed here for every sink page, so the calls below can name just
        // the sink's state. The state is const, hence the copy.
        BedroomState shown = state;
        shown.screwdriver = false;
        t.Add(name, Bedroom(shown), sink, spots);
    };
    sinkPage("54", {});
    sinkPage("56", {.screwsOut = 1});
    // The same state as page "58": the game knows this picture by two numbers, and a change to one
    // has to be made to the other.
    sinkPage("151", {.screwsOut = 3});
    sinkPage("58", {.screwsOut = 3});
    sinkPage("59", {.screwsOut = 3, .rightOpen = true});
    sinkPage("60", {.screwsOut = 3, .leftOpen = true});
    sinkPage("61", {.screwsOut = 3, .leftOpen = true, .key = false});

    t.Add("62", Bedroom({.screwdriver = false}), cups, {{"basin", Hot("fillPitcher", H::CupsTap)}});
    // Same view and hotspot as page "62"; it differs in door A standing open.
    t.Add("CupsDoorOpen", Bedroom({.doorOpen = true, .screwdriver = false}), cups,
          {{"basin", Hot("fillPitcher", H::CupsTap)}});
}

// The living room's desk wall and its close-ups: the desk, the kettle, the still life, the
// specimen board.
void DeskPages(Table& t) {
    // The desk and what stands on it share one hotspot, while the paintings and the specimen table
    // have their own. Light, dark and the missing pitcher change the picture but not this map.
    const Spots overview{{"desk", Hot("desk", H::LivingDesk)},
                         {"kettle", Hot("desk", H::LivingDesk)},
                         {"pad", Hot("desk", H::LivingDesk)},
                         {"note", Hot("desk", H::LivingDesk)},
                         {"pitcher", Hot("desk", H::LivingDesk)},
                         {"stillLife", Hot("Desk painting overview", H::LivingDeskPainting)},
                         {"workPainting", Hot("workPainting", H::WorkPainting)},
                         {"specimen", Hot("specimen", H::SpecimenTable)},
                         {"board", Hot("specimen", H::SpecimenTable)}};
    t.Add("64", LivingDesk({}), {}, overview);
    t.Add("154", LivingDesk({.dark = true}), {}, overview);
    t.Add("Living1PitcherTaken", LivingDesk({.pitcher = false}), {}, overview);
    t.Add("Living1PitcherTakenDark", LivingDesk({.dark = true, .pitcher = false}), {}, overview);

    const Px kettle = where::DeskKettle();
    // The kettle is made 250 wide and its height follows from its own proportions: a kettle of 100
    // by 80 would be shown 250 by 200. The other close-ups written as height times width over
    // width work the same way.
    const Camera desk = Camera::Showing(kettle, {350, 437, 250, kettle.h * 250 / kettle.w});
    // From here the still life leads to another key than in the overview, where it is "Desk
    // painting overview".
    const Spots onDesk{{"kettle", Hot("kettle", H::DeskKettle)},
                       {"stillLife", Hot("pitcherPainting", H::DeskPainting)}};
    Spots withPitcher = onDesk;
    withPitcher["pitcher"] = Hot("takePitcher", H::DeskPitcher);
    t.Add("72", LivingDesk({}), desk, withPitcher);
    t.Add("75", LivingDesk({.pitcher = false}), desk, onDesk);
    // This camera comes from the rooms' side, because the room is laid out from this close-up.
    // Framing the kettle separately here could put it out of line with its objects.
    t.Add("76", LivingDesk({.pitcher = false}), KettleCloseUp(),
          {{"kettle", Hot("pour", H::KettlePour)}});
    // Once the water boils every button of the heater's pad stays pressed in.
    Room boiled = LivingDesk({.pitcher = false});
    // LivingState has no field for the heated pad, so the finished room is altered instead. The
    // pad is found by its id; were that renamed, the loop would match nothing and the patch would
    // show the pad unpressed, without any error.
    for (Item& item : boiled.items) {
        if (item.id == "pad") {
            item.placed.state = S::Pressed;
        }
    }
    t.AddPatch("KettleHeated", boiled, KettleCloseUp(), At(H::HeaterPadPatch));
    const Px stillLife = where::DeskPainting();
    t.Add("73", LivingDesk({.pitcher = false}),
          Camera::Showing(stillLife, {646, 224, 491, stillLife.h * 491 / stillLife.w}));
    // The board is seen the same whether the curtain is open or shut: in a dusk where its label
    // still reads.
    const Camera specimen = Camera::Showing(where::SpecimenBoard(), At(H::SpecimenBoard));
    t.Add("140", LivingDesk({.dusk = true}), specimen,
          {{"board", Hot("placeMoth", H::SpecimenBoard)}});
    t.AddPatch("SpecimenSpread", LivingDesk({.dusk = true, .wingsSpread = true}), specimen,
               At(H::SpecimenLabelPatch));
    // The light version has no suffix and the dark one ends in "Dark", as in
    // "Living1MothPlacedDark". The doors' wall differs: there the light pages end in "Bright".
    for (const bool dark : {false, true}) {
        const std::string light = dark ? "Dark" : "";
        t.AddPatch("Living1MothPlaced" + light, LivingDesk({.dark = dark, .mothPlaced = true}), {},
                   At(H::LivingBoardPatch));
        t.AddPatch("Living1MothSpread" + light,
                   LivingDesk({.dark = dark, .mothPlaced = true, .wingsSpread = true}), {},
                   At(H::LivingBoardPatch));
    }
}

// The wall of the doors: door B into the study, door A back to the bedroom, the fire painting and
// the candlestick under it, and the candlestick's close-up with the moth's flight.
void DoorsPages(Table& t) {
    // The console, candlestick, candle and rim all open the same close-up. The map serves each
    // overview of this wall, whichever of the doors and candle states it shows.
    const Spots holder{{"console", Hot("holder", H::LivingHolder)},
                       {"holderCandlestick", Hot("holder", H::LivingHolder)},
                       {"candle", Hot("holder", H::LivingHolder)},
                       {"holderRim", Hot("holder", H::LivingHolder)},
                       {"firePainting", Hot("firePainting", H::LivingFirePainting)},
                       {"doorA", Hot("bedroom", H::BedroomDoor)},
                       {"doorB", Hot("doorB", H::StudyDoorB)},
                       {"studyLock", Hot("doorB", H::StudyDoorB)}};
    for (const bool dark : {false, true}) {
        const std::string light = dark ? "Dark" : "Bright";
        // "RightOpen" is the state with the study still shut and "BothOpen" the one with studyOpen
        // set.
        t.Add("Living2RightOpen" + light, LivingDoors({.dark = dark}), {}, holder);
        t.Add("Living2BothOpen" + light, LivingDoors({.dark = dark, .studyOpen = true}), {},
              holder);
        t.Add("Living2CandlePlaced" + light,
              LivingDoors({.dark = dark, .studyOpen = true, .candle = Candle::Placed}), {}, holder);
    }
    // These three repeat states from the loop under the game's numbers: "96" is
    // Living2RightOpenBright, "97" is Living2BothOpenBright and "155" is Living2BothOpenDark.
    t.Add("96", LivingDoors({}), {}, holder);
    t.Add("97", LivingDoors({.studyOpen = true}), {}, holder);
    t.Add("155", LivingDoors({.dark = true, .studyOpen = true}), {}, holder);
    t.Add("Living2CandleLit", LivingDoors({.dark = true, .studyOpen = true, .candle = Candle::Lit}),
          {}, holder);

    const Camera close = HolderCloseUp();
    // The fire painting can be clicked in every page of this close-up, so its hotspot is made once
    // and shared.
    const S::Spot painting = Hot("firePainting", H::HolderFirePainting);
    t.Add("110", LivingDoors({.studyOpen = true}), close,
          {{"firePainting", painting},
           {"holderCandlestick", Hot("placeCandle", H::HolderPlaceCandle)}});
    // Once the candle stands in its holder, the candle and the rim both light it; before that, the
    // candlestick takes the placing.
    t.Add("112", LivingDoors({.studyOpen = true, .candle = Candle::Placed}), close,
          {{"firePainting", painting},
           {"candle", Hot("lightCandle", H::HolderLightCandle)},
           {"holderRim", Hot("lightCandle", H::HolderLightCandle)}});
    // Where the moth is on the page in each frame of its flight, measured in the close-up's
    // pixels.
    const std::array<Px, 2> flight{{{1120, 150, 170, 120}, {1330, 420, 150, 110}}};
    for (std::size_t frame = 0; frame < flight.size(); ++frame) {
        // The state wants the moth in the room's pixels, so Unmap takes the page's box back
        // through the camera, and drawing through the same camera puts it where it was measured.
        // The frames become pages "132" and "133"; a third would be named "134", which the fallen
        // moth already uses.
        t.Add(std::to_string(132 + frame),
              LivingDoors({.dark = true,
                           .studyOpen = true,
                           .candle = Candle::Lit,
                           .moth = close.Unmap(flight[frame])}),
              close, {{"firePainting", painting}});
    }
    t.Add("134",
          LivingDoors({.dark = true, .studyOpen = true, .candle = Candle::Lit, .mothFallen = true}),
          close, {{"firePainting", painting}, {"moth", Hot("takeMoth", H::HolderFallenMoth)}});
    t.Add("135", LivingDoors({.dark = true, .studyOpen = true, .candle = Candle::Lit}), close,
          {{"firePainting", painting}});
    // The same state as page "134", seen in the overview instead of the close-up.
    t.AddPatch(
        "Living2FallenMoth",
        LivingDoors({.dark = true, .studyOpen = true, .candle = Candle::Lit, .mothFallen = true}),
        {}, At(H::LivingFallenMothPatch));
    const Px fire = where::FirePainting();
    t.Add("113", LivingDoors({.studyOpen = true}),
          Camera::Showing(fire, {705, 240, 440, fire.h * 440 / fire.w}));
}

// The portrait's wall: the portrait, her picture seen large, the bookcase with the specimen book.
void PortraitPages(Table& t) {
    const Spots overview{{"portrait", Hot("portrait", H::LivingPortrait)},
                         {"bookcase", Hot("bookshelf", H::LivingBookshelf)},
                         {"specimenBook", Hot("bookshelf", H::LivingBookshelf)}};
    t.Add("66", LivingPortrait({}), {}, overview);
    t.Add("156", LivingPortrait({.dark = true}), {}, overview);
    const Px portrait = where::Portrait();
    t.Add("70", LivingPortrait({}),
          Camera::Showing(portrait, {790, 70, 375, portrait.h * 375 / portrait.w}),
          {{"portrait", Hot("inspectPortrait", H::PortraitFace)}});
    t.Add("71", LivingPortrait({}), Camera::Showing(portrait, At(H::InspectedPortrait)));
    const Camera shelf = Camera::Showing(where::SpecimenSlot(), At(H::Syringe));
    t.Add("87", LivingPortrait({}), shelf, {{"specimenBook", Hot("bookSyringe", H::Syringe)}});
    // With the syringe showing, the book and the syringe both take it, over one area, so a click
    // on either does the same. Before that, on page "87", the book reveals it.
    t.Add("88", LivingPortrait({.syringeRevealed = true}), shelf,
          {{"specimenBook", Hot("takeSyringe", H::Syringe)},
           {"syringe", Hot("takeSyringe", H::Syringe)}});
    // The book stays open after the syringe is gone, so syringeRevealed remains set and syringe
    // alone is cleared.
    t.Add("90", LivingPortrait({.syringeRevealed = true, .syringe = false}), shelf);
    for (const bool dark : {false, true}) {
        const std::string light = dark ? "Dark" : "";
        t.AddPatch("Living3BookOpen" + light,
                   LivingPortrait({.dark = dark, .syringeRevealed = true}), {},
                   At(H::LivingBookPatch));
        t.AddPatch("Living3BookEmpty" + light,
                   LivingPortrait({.dark = dark, .syringeRevealed = true, .syringe = false}), {},
                   At(H::LivingBookPatch));
    }
}

// The window's wall: the curtain and its bracket, the sideboard, and the floor the matches fall on.
void WindowPages(Table& t) {
    const Spots overview{{"livingWindow", Hot("curtain", H::LivingCurtain)},
                         {"curtain", Hot("curtain", H::LivingCurtain)},
                         {"bolt", Hot("curtain", H::LivingCurtain)},
                         {"sideboard", Hot("sideboard", H::LivingSideboard)},
                         {"drawer", Hot("sideboard", H::LivingSideboard)},
                         {"cupboardDoor", Hot("sideboard", H::LivingSideboard)}};
    t.Add("67", LivingWindow({}), {}, overview);
    // On this wall dark goes together with curtain 2, the curtain fallen shut. The matches are
    // present by default, so a page without them has to say so.
    t.Add("153", LivingWindow({.dark = true, .curtain = 2, .matches = false}), {}, overview);

    t.AddPatch("Living4CurtainLoose", LivingWindow({.curtain = 1}), {},
               At(H::LivingCurtainLoosePatch));
    for (const bool dark : {false, true}) {
        const std::string light = dark ? "Dark" : "";
        // Keeps curtain and light in step: 2 for the dark patches, 0 for the light ones.
        const int curtain = dark ? 2 : 0;
        t.AddPatch(
            "Living4DrawerOpen" + light,
            LivingWindow({.dark = dark, .drawerOpen = true, .curtain = curtain, .matches = false}),
            {}, At(H::LivingDrawerPatch));
        t.AddPatch("Living4DrawerEmpty" + light,
                   LivingWindow({.dark = dark,
                                 .drawerOpen = true,
                                 .wrench = false,
                                 .curtain = curtain,
                                 .matches = false}),
                   {}, At(H::LivingDrawerPatch));
        t.AddPatch(
            "Living4CupboardOpen" + light,
            LivingWindow({.dark = dark, .doorOpen = true, .curtain = curtain, .matches = false}),
            {}, At(H::LivingCupboardPatch));
        t.AddPatch("Living4CupboardEmpty" + light,
                   LivingWindow({.dark = dark,
                                 .doorOpen = true,
                                 .studyKey = false,
                                 .curtain = curtain,
                                 .matches = false}),
                   {}, At(H::LivingCupboardPatch));
    }
    const Camera curtain = Camera::Showing(where::CurtainBolt(), {200, 350, 300, 382});
    // The bolt can be worked only while it is tight; the loose and fallen states that follow have
    // no hotspot.
    t.Add("115", LivingWindow({}), curtain, {{"bolt", Hot("curtainBolt", H::CurtainBolt)}});
    t.Add("119", LivingWindow({.curtain = 1}), curtain);
    t.Add("120", LivingWindow({.dark = true, .curtain = 2, .matches = false}), curtain);

    const Px matches = where::FloorMatches();
    const Camera floor = Camera::Showing(matches, {465, 470, 200, matches.h * 200 / matches.w});
    // The matches are left at their default, present, and the copy below differs in that alone.
    // Keeping the pair together ensures nothing else changes when they are picked up.
    const LivingState fallen{.dark = true, .curtain = 2};
    LivingState taken = fallen;
    taken.matches = false;
    // The same picture as page "123", under a name of its own.
    t.Add("MatchesFloorBase", LivingWindow(taken), floor);
    t.Add("121", LivingWindow(fallen), floor,
          {{"matches", Hot("matchesPickup", H::FloorMatchbox)}});
    t.Add("123", LivingWindow(taken), floor);
    // The same room as page "121" with the matches 660 wide instead of 200, 3.3 times as large,
    // and with its own key for taking them.
    t.Add("122", LivingWindow(fallen),
          Camera::Showing(matches, {640, 360, 660, matches.h * 660 / matches.w}),
          {{"matches", Hot("takeMatches", H::PickupMatches)}});

    const Camera sideboard = Camera::Showing(where::Sideboard(), {395, 540, 1130, 560});
    // Like the sink's pages, derives the hotspots from the state drawn. The game's keys name
    // sides, so the drawer answers to "leftDoor" and the cupboard to "rightDoor"; the drawer's
    // area changes when it is open, the cupboard's does not.
    const auto sideboardPage = [&](const char* name, const LivingState& state) {
        Spots spots{{"cupboardDoor", Hot("rightDoor", H::SideboardRightDoor)},
                    {"drawer", state.drawerOpen ? Hot("leftDoor", H::SideboardOpenFront)
                                                : Hot("leftDoor", H::SideboardClosedFront)}};
        // An object can be taken only when its compartment is open and it is still there: page
        // "101" offers the wrench, page "103" does not. The study key follows the same rule with
        // the cupboard.
        if (state.drawerOpen && state.wrench) {
            spots["wrench"] = Hot("takeWrench", H::Wrench);
        }
        if (state.doorOpen && state.studyKey) {
            spots["studyKey"] = Hot("takeStudyKey", H::StudyKey);
        }
        t.Add(name, LivingWindow(state), sideboard, spots);
    };
    sideboardPage("92", {});
    sideboardPage("98", {});
    sideboardPage("93", {.doorOpen = true});
    sideboardPage("95", {.doorOpen = true, .studyKey = false});
    sideboardPage("101", {.drawerOpen = true});
    sideboardPage("103", {.drawerOpen = true, .wrench = false});
    const Camera lock = Camera::Showing(where::SideboardLock(), {560, 440, 740, 270});
    // One picture under two names, neither with a hotspot.
    t.Add("99", LivingWindow({}), lock);
    t.Add("SideboardLockBlank", LivingWindow({}), lock);
}

// The study, its table with the candle, the green moth, door C and its lock, her painting.
void StudyPages(Table& t) {
    // The overview has no candle, which is there by default, and the StudyCandle patch supplies
    // it.
    t.Add("68", Study({.candle = false}), {},
          {{"doorB", Hot("leaveStudy", H::StudyExitDoor)},
           {"studyPainting", Hot("studyPainting", H::StudyPainting)},
           {"table", Hot("studyShelf", H::StudyShelf)},
           {"doorCLock", Hot("doorC", H::StudyDoorCLock)},
           {"greenMoth", Hot("greenMoth", H::StudyGreenMoth)}});
    t.AddPatch("StudyCandle", Study({}), {}, At(H::StudyCandlePatch));
    const Camera table = Camera::Showing(where::StudyTable(), {300, 300, 1320, 760});
    // The candle's hotspot goes with the state that still has it; page "109" is the table
    // afterwards.
    t.Add("107", Study({}), table, {{"candle", Hot("candlePickup", H::Candle)}});
    t.Add("109", Study({.candle = false}), table);
    t.Add("105", Study({.candle = false}),
          Camera::Showing(where::GreenMoth(), {500, 170, 1000, 850}));
    const Camera door = Camera::Showing(where::MothLock(), {470, 470, 650, 210});
    t.Add("147", Study({.candle = false}), door);
    // Differs from page "147" in exitOpen alone, through the same camera, so the two line up.
    t.Add("150", Study({.candle = false, .exitOpen = true}), door);
    const Px painting = where::StudyPainting();
    t.Add("152", Study({.candle = false}),
          Camera::Showing(painting, {720, 210, 480, painting.h * 480 / painting.w}));
}

}  // namespace

// Builds the whole list afresh on each call. The functions share nothing but the table, so their
// order decides the order of the pages and nothing else.
std::vector<PageEntry> AllPages() {
    Table table;
    BedroomPages(table);
    DeskPages(table);
    DoorsPages(table);
    PortraitPages(table);
    WindowPages(table);
    StudyPages(table);
    // The last page has no room function, so its Room is written out here by hand. PaintScene
    // hands Scene::Dawn to a painter of its own, which sets the horizon at 700 itself and does not
    // read the room's floor.
    table.Add("149", Room{Scene::Dawn, {}, {Rgb{1, 1, 1}, {}, {}}, {}, 1080});
    return table.pages;
}

}  // namespace qm::pages
