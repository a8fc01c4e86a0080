// Which page shows what: every page the game can ask for, each a scene and its objects in the
// state that page stands for. Rectangles are the game's hotspots, so objects sit under them.
#include <array>
#include <string>

#include "PageKit.h"

namespace qm::pages {

namespace {

namespace H = hotspot;
using Things = std::vector<Placed>;

// The sideboard lock's digits, one on each of the three paintings its wheels are marked with.
constexpr const char* WorkDigit = "2";
// The still life shows this digit on the Living1 wall, in the Desk view and on its enlarged page,
// and FireDigit follows its own painting in the same way. All of them take the text from here, so
// a changed digit stays the same wherever the picture appears.
constexpr const char* PitcherDigit = "6";
constexpr const char* FireDigit = "5";
// Indexed by the wheel loop in ExitDoorThings, which runs to the size of H::MothWheelCentres. This
// array needs at least as many entries as that one, or the loop reads past its end.
constexpr std::array<const char*, 4> MothKeys{"moth0", "moth1", "moth2", "moth3"};

// Some close-ups carry a painted close mark; the game covers it with a column of the page.
const Placed PaintedClose{Thing::CloseMark, {1692, 82, 44, 72}};

// A little inside the rectangle, so a patch of it takes all of what lies there.
Px Within(const hotspot::PixelRect& area) {
    // Takes 8 off the left and right and 6 off the top and bottom, so a 100 by 50 rectangle at (0,
    // 0) becomes (8, 6, 84, 38). An area narrower than 16 or lower than 12 would come out with a
    // negative size.
    return {area.x + 8, area.y + 6, area.w - 16, area.h - 12};
}

// The left list is taken by value, so the append works on a copy and the caller's list stays as it
// was. The left objects keep their place ahead of the right ones.
Things operator+(Things first, const Things& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// openDrawer is the index of the open drawer, 0 to 2. A value that matches no index, such as the
// -1 of page 38, leaves all three shut.
Things CabinetThings(int openDrawer) {
    Things things{Under("cabinet", H::Cabinet, Thing::Cabinet),
                  {Thing::Painting, {800, 60, 300, 220}, MothArt},
                  {Thing::Candle, {1230, 180, 140, 160}, Lit},
                  {Thing::StoryPaper, At(H::CabinetStory)}};
    constexpr std::array<const char*, 3> keys{"drawer0", "drawer1", "drawer2"};
    // Key and rectangle are picked by the same index, so both lists must keep the same order. Page
    // 41 passes 1: drawer0 comes out Closed, drawer1 Open and drawer2 Closed.
    for (std::size_t drawer = 0; drawer < keys.size(); ++drawer) {
        things.push_back(Under(keys[drawer], H::CabinetDrawers[drawer], Thing::Drawer,
                               static_cast<int>(drawer) == openDrawer ? Open : Closed));
    }
    // The book lies in the last drawer, so its object and its hotspot exist only while that drawer
    // is open, which is page 42.
    if (openDrawer == 2) {
        things.push_back(Under("book", H::CabinetBook, Thing::Book, Closed, "飞蛾手记"));
    }
    return things;
}

// The bed and rug stay put, while the hotspots come in two sets of rectangles, one for each state
// of the door. The keys cups, sink and floor are the same in both sets; only the door changes its
// key, from doorA to enterLiving.
Things BedroomThings(bool unlocked) {
    Things things{{Thing::Bed, {1420, 360, 520, 360}}, {Thing::Rug, {520, 820, 900, 200}}};
    if (unlocked) {
        return things + Things{Under("enterLiving", H::BedroomExit, Thing::Door, Open),
                               Under("cups", H::BedroomWaterUnlocked, Thing::Mirror),
                               Under("sink", H::BedroomSinkUnlocked, Thing::Washstand),
                               Under("floor", H::BedroomLampUnlocked, Thing::Lamp)};
    }
    return things + Things{Under("doorA", H::BedroomDoorA, Thing::Door),
                           Under("cups", H::BedroomWaterLocked, Thing::Mirror),
                           Under("sink", H::BedroomSinkLocked, Thing::Washstand),
                           Under("floor", H::BedroomLampLocked, Thing::Lamp)};
}

Things DoorAThings(bool unlocked) {
    if (unlocked) {
        // The doorway on the left, the opened leaf with its lock on the right.
        const Spot opening{"enterLiving", H::DoorAOpening};
        // The shut door is split in two: the doorway runs from x 520 to 1110 and the leaf begins
        // exactly there, so changing one width means moving the other. Both carry the same spot,
        // whose rectangle is separate from where they are placed.
        return {{Thing::Door, {520, 105, 590, 890}, Open, {}, opening},
                {Thing::Door, {1110, 105, 450, 890}, Closed, {}, opening},
                Under("unlockA", H::DoorALock, Thing::DoorLock, Open)};
    }
    return {{Thing::Door, {520, 105, 1110, 975}}, Under("unlockA", H::DoorALock, Thing::DoorLock)};
}

// The rug starts at x -80 so that the left edge of the page cuts it off. Apart from the
// screwdriver, pages 51 and 53 hold the same things.
Things FloorThings(bool screwdriver) {
    Things things{{Thing::Rug, {-80, 560, 900, 600}}};
    if (screwdriver) {
        things.push_back(Under("takeScrewdriver", H::FloorScrewdriver, Thing::Screwdriver));
    }
    return things;
}

// screws: bit i set means screw i is out, as the game counts them.
Things SinkThings(int screws, bool open, bool leftOpen, bool rightOpen, bool key) {
    Things things{{Thing::Panel, {460, 330, 1110, 95}},
                  {Thing::Tap, {800, 40, 430, 380}},
                  {Thing::SinkInterior, {490, 425, 1050, 655}},
                  {Thing::Panel, {995, 425, 40, 655}}};
    // Both flags are needed. Pages 54 to 59 pass key as true with the left door shut and so show
    // no key; page 60 opens that door and shows it, and page 61 has the door open with the key
    // gone.
    if (leftOpen && key) {
        things.push_back(Under("takeBedroomKey", H::SinkKey, Thing::Key));
    }
    // Shut doors carry no hotspot of their own until the screws are out.
    const auto door = [open](const hotspot::PixelRect& area, int variant) {
        Placed placed{Thing::SinkDoor, At(area), variant};
        if (open) {
            // The side is told from the rectangle's left edge alone. The left door's open and shut
            // rectangles must therefore both start before x 1000, and the right door's at 1000 or
            // beyond, or a door gets the other one's key.
            placed.spot = {area.x < 1000 ? "sinkLeftDoor" : "sinkRightDoor", area};
        }
        return placed;
    };
    // An open leaf covers a different area from a shut one, so each state has its own rectangle,
    // and the lambda uses that one rectangle both to place the door and as its hotspot.
    things.push_back(leftOpen ? door(H::SinkLeftDoorOpen, Open)
                              : door(H::SinkLeftDoorShut, Closed));
    things.push_back(rightOpen ? door(H::SinkRightDoorOpen, Open)
                               : door(H::SinkRightDoorShut, Closed));
    // Once the cupboard counts as open the mask is no longer looked at and no screw is listed.
    // Before that a clear bit means the screw is still in: with mask 1, as on page 56, screw0 is
    // left out and screw1 remains.
    if (!open) {
        if ((screws & 1) == 0) {
            things.push_back(Under("screw0", H::SinkScrews[0], Thing::Screw));
        }
        if ((screws & 2) == 0) {
            things.push_back(Under("screw1", H::SinkScrews[1], Thing::Screw));
        }
    }
    return things;
}

// Only the tap carries a hotspot. The door, the shelf and the two pitchers are scenery here, and
// doorOpen changes nothing but the door's variant.
Things CupsThings(bool doorOpen) {
    return {{Thing::Door, {80, 100, 380, 980}, doorOpen ? Open : Closed},
            {Thing::Shelf, {560, 240, 860, 260}},
            Under("fillPitcher", H::CupsTap, Thing::Tap),
            {Thing::Pitcher, {1180, 330, 90, 110}},
            {Thing::Pitcher, {640, 350, 70, 90}}};
}

Things LivingOneThings(bool pitcher) {
    // The kettle and pitcher stand on the desk and carry the desk's own key and rectangle. They
    // get keys of their own only in DeskThings, where the desk is seen close up.
    const Spot desk{"desk", H::LivingDesk};
    // The work painting fills the part of the page its inspection magnifies.
    Things things{{Thing::Rug, {420, 760, 1100, 260}},
                  {Thing::Painting,
                   At(H::WorkPaintingWindow),
                   Landscape,
                   WorkDigit,
                   {"workPainting", H::WorkPainting}},
                  Under("specimen", H::SpecimenTable, Thing::SpecimenTable),
                  Under("Desk painting overview", H::LivingDeskPainting, Thing::Painting, StillLife,
                        PitcherDigit),
                  Under("desk", H::LivingDesk, Thing::Desk),
                  {Thing::Kettle, {1330, 380, 110, 70}, Closed, {}, desk}};
    if (pitcher) {
        things.push_back({Thing::Pitcher, {1530, 375, 55, 70}, Closed, {}, desk});
    }
    return things;
}

// Shared by the Living2 and Holder views, so the same step of the candle can be shown in both. The
// enum is scoped, which keeps Candle::Lit apart from the plain Lit that is an object's variant;
// the code below maps one to the other.
enum class Candle { None, Placed, Lit };

Things LivingTwoThings(bool studyOpen, Candle candle) {
    Things things{{Thing::Rug, {600, 820, 800, 200}},
                  Under("doorB", H::StudyDoorB, Thing::Door, studyOpen ? Open : Closed, "书房"),
                  Under("bedroom", H::BedroomDoor, Thing::Door, Open),
                  Under("firePainting", H::LivingFirePainting, Thing::Painting, FireArt, FireDigit),
                  {Thing::Sideboard, {880, 560, 405, 130}},
                  {Thing::Holder, {1010, 400, 150, 170}, Closed, {}, {"holder", H::LivingHolder}}};
    // The candle keeps the holder's key and rectangle in each state. It is centred on the holder:
    // 1050 plus half of 70 and 1010 plus half of 150 both give x 1085, so the two must be moved
    // together.
    if (candle != Candle::None) {
        things.push_back({Thing::Candle,
                          {1050, 392, 70, 60},
                          candle == Candle::Lit ? Lit : Closed,
                          {},
                          {"holder", H::LivingHolder}});
    }
    return things;
}

// This wall has no state of its own, so its two pages differ only in the dark flag given to add.
Things LivingThreeThings() {
    return {{Thing::Rug, {300, 800, 1200, 220}},
            Under("portrait", H::LivingPortrait, Thing::Painting, PortraitArt),
            Under("bookshelf", H::LivingBookshelf, Thing::Bookshelf),
            {Thing::Lamp, {260, 380, 220, 320}}};
}

// The drawer and door are placed as separate objects but carry the sideboard's key, so at this
// distance the whole piece is one target. The curtain's state is separate from the page's dark
// flag, and the two calls in AllPages keep them in step: open when bright, closed when dark.
Things LivingFourThings(bool curtainClosed) {
    return {{Thing::Window, {185, 120, 635, 640}},
            Under("curtain", H::LivingCurtain, Thing::Curtain, curtainClosed ? Closed : Open),
            Under("sideboard", H::LivingSideboard, Thing::Sideboard),
            {Thing::SideboardDrawer,
             {885, 360, 140, 110},
             Closed,
             {},
             {"sideboard", H::LivingSideboard}},
            {Thing::SideboardDoor,
             {1035, 360, 130, 250},
             Closed,
             {},
             {"sideboard", H::LivingSideboard}},
            {Thing::Rug, {420, 800, 1000, 230}}};
}

// The exit door itself has no hotspot; the lock on it carries the doorC key.
Things StudyThings() {
    return {Under("leaveStudy", H::StudyExitDoor, Thing::Door, Open),
            Under("studyPainting", H::StudyPainting, Thing::Painting, MothArt),
            // No candle on the shelf: the study has one page whether or not it has been taken.
            Under("studyShelf", H::StudyShelf, Thing::Shelf),
            {Thing::ExitDoor, {1250, 140, 420, 860}},
            Under("doorC", H::StudyDoorCLock, Thing::DoorLock),
            Under("greenMoth", H::StudyGreenMoth, Thing::Moth, GreenMothArt)};
}

Things DeskThings(bool pitcher) {
    Things things{
        Under("pitcherPainting", H::DeskPainting, Thing::Painting, StillLife, PitcherDigit),
        Under("kettle", H::DeskKettle, Thing::Kettle)};
    if (pitcher) {
        things.push_back(Under("takePitcher", H::DeskPitcher, Thing::Pitcher));
    }
    return things;
}

enum class Shelved { Book, Syringe, Empty };

// One book at one rectangle stands for all three states, and only its variant tells them apart:
// shut, hollow with its contents, or hollow and empty. The key depends only on whether the book is
// still shut.
Things BookshelfThings(Shelved state) {
    const int variant = state == Shelved::Book      ? Closed
                        : state == Shelved::Syringe ? HollowFull
                                                    : HollowEmpty;
    return {{Thing::Bookshelf, {120, -20, 1680, 1120}},
            {Thing::SinkInterior, {700, 140, 450, 490}},
            {Thing::Book,
             At(H::Syringe),
             variant,
             "标本集",
             {state == Shelved::Book ? "bookSyringe" : "takeSyringe", H::Syringe}}};
}

Things SideboardThings(bool leftOpen, bool wrench, bool rightOpen, bool key) {
    Things things{{Thing::Sideboard, {395, 540, 1130, 560}}};
    // The shut front is placed at its hotspot rectangle, while the open drawer has a rectangle of
    // its own and no hotspot, leaving the wrench as the only target on that side.
    things.push_back(leftOpen ? Placed{Thing::SideboardDrawer, {435, 640, 450, 440}, Open}
                              : Under("leftDoor", H::SideboardClosedFront, Thing::SideboardDrawer));
    // wrench and key say whether the item is still there, and count only when their own side is
    // open. Page 92 passes both as true and shows neither. The item is placed inside its
    // compartment, while its hotspot is a separate rectangle.
    if (leftOpen && wrench) {
        things.push_back({Thing::Wrench,
                          Within(H::SideboardLeftCompartment),
                          Closed,
                          {},
                          {"takeWrench", H::Wrench}});
    }
    things.push_back(
        Under("rightDoor", H::SideboardRightDoor, Thing::SideboardDoor, rightOpen ? Open : Closed));
    if (rightOpen && key) {
        things.push_back({Thing::Key,
                          Within(H::SideboardRightCompartment),
                          Closed,
                          {},
                          {"takeStudyKey", H::StudyKey}});
    }
    return things;
}

Things SideboardLockThings(bool digits) {
    Things things{{Thing::DoorLock, {560, 440, 740, 270}, Plain}};
    // Each wheel is marked with the painting that keeps its digit.
    constexpr std::array<int, 3> marks{Landscape, StillLife, FireArt};
    // Keys, marks and wheel centres share one index, so the three lists must stay in the same
    // order. The marks point to the landscape, the still life and the fire painting, whose digits
    // are 2, 6 and 5 in that order.
    constexpr std::array<const char*, 3> keys{"side0", "side1", "side2"};
    for (std::size_t wheel = 0; wheel < keys.size(); ++wheel) {
        // The shared geometry gives the middle of each wheel, so half the width is taken off to
        // get the left edge. The engraving does the same with 34, half of its width of 68, and so
        // sits centred over its wheel.
        const float centre = H::SideboardWheelCentres[wheel];
        const hotspot::PixelRect area{centre - H::SideboardWheelWidth / 2, H::SideboardWheelTop,
                                      H::SideboardWheelWidth, H::SideboardWheelHeight};
        things.push_back(Under(keys[wheel], area, Thing::DigitWheel, Closed, digits ? "0" : ""));
        things.push_back({Thing::Engraving, {centre - 34, 452, 68, 56}, marks[wheel]});
    }
    return things;
}

Things StudyShelfThings(bool candle) {
    Things things{{Thing::Shelf, {300, 300, 1320, 760}}};
    if (candle) {
        things.push_back(Under("candlePickup", H::Candle, Thing::Candle));
    }
    return things;
}

// mothAt: where the moth is on the flight's frames, or nothing.
Things HolderThings(Candle candle, const Px* mothAt, bool mothFallen) {
    Things things{Under("firePainting", H::HolderFirePainting, Thing::Painting, FireArt, FireDigit),
                  {Thing::Holder, {1150, 420, 330, 230}}};
    // back() has to be the holder, so the holder must stay last in the list above; an object added
    // after it would receive the hotspot instead. The spot is given only while the holder is
    // empty.
    if (candle == Candle::None) {
        things.back().spot = {"placeCandle", H::HolderPlaceCandle};
    }
    if (candle != Candle::None) {
        Placed wax{Thing::Candle, {1215, 290, 200, 310}, candle == Candle::Lit ? Lit : Closed};
        // The one candle hotspot moves along with the play: placeCandle on the empty holder,
        // lightCandle on the unlit candle, and none once it burns. After that the page has a
        // target only while the fallen moth lies there.
        if (candle == Candle::Placed) {
            wax.spot = {"lightCandle", H::HolderLightCandle};
        }
        things.push_back(wax);
    }
    // A null pointer stands for no moth in flight, so a frame needs no extra flag. The flying moth
    // has no hotspot, while the fallen one carries takeMoth.
    if (mothAt != nullptr) {
        things.push_back({Thing::Moth, *mothAt, BrownMothArt});
    }
    if (mothFallen) {
        things.push_back(Under("takeMoth", H::HolderFallenMoth, Thing::Moth, FallenMothArt));
    }
    return things;
}

// The bolt follows from the curtain's variant. With Open it is shut and can be clicked; with Loose
// or Closed it is loose and gets an empty spot, so page 115 is the only one of the three with a
// target.
Things CurtainThings(int variant) {
    return {{Thing::Window, {420, 80, 1100, 760}},
            {Thing::Curtain, {175, 60, 1600, 1020}, variant},
            {Thing::Bolt,
             At(H::CurtainBolt),
             variant == Open ? Closed : Loose,
             {},
             variant == Open ? Spot{"curtainBolt", H::CurtainBolt} : Spot{}}};
}

Things ExitDoorThings(bool open) {
    if (open) {
        return {Under("escape", H::ExitOpening, Thing::ExitDoor, Open),
                {Thing::ExitDoor, {430, 0, 520, 1080}}};
    }
    Things things{{Thing::ExitDoor, {430, 0, 1060, 1080}},
                  {Thing::DoorLock, {470, 470, 650, 210}, Plain},
                  {Thing::Engraving, {765, 476, 60, 54}, MothArt}};
    // Each wheel is painted 76 by 82 and its hotspot is 95 by 95 around that. For a centre at 600
    // the wheel spans 562 to 638 and the hotspot 553 to 648, so a change to one rectangle has to
    // keep it inside the other.
    for (std::size_t wheel = 0; wheel < H::MothWheelCentres.size(); ++wheel) {
        const float centre = H::MothWheelCentres[wheel];
        things.push_back({Thing::DigitWheel,
                          {centre - 38, H::MothWheelTop - 10, 76, 82},
                          Closed,
                          {},
                          {MothKeys[wheel], {centre - 47, H::MothWheelTop - 15, 95, 95}}});
    }
    return things;
}

// An enlarged picture with the close mark, and no hotspot on either. The digit stays empty for the
// portrait and the moth picture, which play no part in the sideboard lock.
Things Inspected(const Px& at, int art, std::string digit = {}) {
    return {{Thing::Painting, at, art, std::move(digit)}, PaintedClose};
}

}  // namespace

std::vector<PageEntry> AllPages() {
    std::vector<PageEntry> pages;
    std::string view;
    // view is captured by reference and read at each call, so a page belongs to whichever view was
    // assigned last above it. Moving an add line past such an assignment moves its page into
    // another view.
    const auto add = [&pages, &view](std::string name, Scene scene, bool dark, Things things) {
        pages.push_back({std::move(name), view, scene, dark, std::move(things)});
    };
    view = "Cabinet";
    add("38", Scene::Bedroom, false, CabinetThings(-1));
    add("40", Scene::Bedroom, false, CabinetThings(0));
    add("41", Scene::Bedroom, false, CabinetThings(1));
    add("42", Scene::Bedroom, false, CabinetThings(2));
    view = "Book";
    add("43", Scene::TableCloseup, false,
        {Under("openBook", H::BookCover, Thing::Book, Closed, "飞蛾手记")});
    add("44", Scene::TableCloseup, false, {{Thing::Book, {360, 150, 1200, 780}, Open}});
    view = "Bedroom";
    add("47", Scene::Bedroom, false, BedroomThings(false));
    add("69", Scene::Bedroom, false, BedroomThings(true));
    view = "DoorA";
    add("48", Scene::Bedroom, false, DoorAThings(false));
    add("50", Scene::Bedroom, false, DoorAThings(true));
    view = "Floor";
    add("51", Scene::FloorCloseup, false, FloorThings(true));
    add("53", Scene::FloorCloseup, false, FloorThings(false));
    view = "Sink";
    // The mask goes 0, 1, 3: both screws in, screw0 out, both out. Page 58 keeps the mask at 3 and
    // sets open, which is what gives the doors their hotspots.
    add("54", Scene::WoodCloseup, false, SinkThings(0, false, false, false, true));
    add("56", Scene::WoodCloseup, false, SinkThings(1, false, false, false, true));
    add("151", Scene::WoodCloseup, false, SinkThings(3, false, false, false, true));
    add("58", Scene::WoodCloseup, false, SinkThings(3, true, false, false, true));
    add("59", Scene::WoodCloseup, false, SinkThings(3, true, false, true, true));
    add("60", Scene::WoodCloseup, false, SinkThings(3, true, true, false, true));
    add("61", Scene::WoodCloseup, false, SinkThings(3, true, true, false, false));
    view = "Cups";
    add("62", Scene::WallCloseup, false, CupsThings(false));
    add("CupsDoorOpen", Scene::WallCloseup, false, CupsThings(true));
    view = "Living1";
    add("64", Scene::LivingRoom, false, LivingOneThings(true));
    add("154", Scene::LivingRoom, true, LivingOneThings(true));
    add("Living1PitcherTaken", Scene::LivingRoom, false, LivingOneThings(false));
    add("Living1PitcherTakenDark", Scene::LivingRoom, true, LivingOneThings(false));
    view = "Living2";
    add("96", Scene::LivingRoom, false, LivingTwoThings(false, Candle::None));
    add("97", Scene::LivingRoom, false, LivingTwoThings(true, Candle::None));
    add("155", Scene::LivingRoom, true, LivingTwoThings(true, Candle::None));
    // Makes six pages, three states in two lights, with names such as Living2BothOpenDark. The
    // bedroom door is open in all of them, so RightOpen means that only the study is shut.
    for (const bool dark : {false, true}) {
        const std::string light = dark ? "Dark" : "Bright";
        add("Living2RightOpen" + light, Scene::LivingRoom, dark,
            LivingTwoThings(false, Candle::None));
        add("Living2BothOpen" + light, Scene::LivingRoom, dark,
            LivingTwoThings(true, Candle::None));
        add("Living2CandlePlaced" + light, Scene::LivingRoom, dark,
            LivingTwoThings(true, Candle::Placed));
    }
    // Kept out of the loop because the burning candle is shown only in the dark.
    add("Living2CandleLit", Scene::LivingRoom, true, LivingTwoThings(true, Candle::Lit));
    view = "Living3";
    add("66", Scene::LivingRoom, false, LivingThreeThings());
    add("156", Scene::LivingRoom, true, LivingThreeThings());
    view = "Living4";
    add("67", Scene::LivingRoom, false, LivingFourThings(false));
    add("153", Scene::LivingRoom, true, LivingFourThings(true));
    view = "Study";
    add("68", Scene::Study, false, StudyThings());
    view = "Portrait";
    // The close-up keeps the portrait smaller than its inspection shows it.
    add("70", Scene::WallCloseup, false,
        {Under("inspectPortrait", H::PortraitFace, Thing::Painting, PortraitArt)});
    add("71", Scene::WallCloseup, false, Inspected(At(H::InspectedPortrait), PortraitArt));
    view = "Desk";
    add("72", Scene::TableCloseup, false, DeskThings(true));
    add("75", Scene::TableCloseup, false, DeskThings(false));
    view = "PitcherPainting";
    add("73", Scene::WallCloseup, false,
        Inspected(At(H::InspectedPitcherPainting), StillLife, PitcherDigit));
    view = "Kettle";
    add("76", Scene::TableCloseup, false,
        {Under("pour", H::KettlePour, Thing::Kettle),
         {Thing::HeaterPlate, {895, 812, 185, 172}},
         {Thing::HeaterNote, {1180, 790, 300, 230}}});
    view = "Bookshelf";
    add("87", Scene::WoodCloseup, false, BookshelfThings(Shelved::Book));
    add("88", Scene::WoodCloseup, false, BookshelfThings(Shelved::Syringe));
    add("90", Scene::WoodCloseup, false, BookshelfThings(Shelved::Empty));
    view = "Sideboard";
    add("92", Scene::WallCloseup, false, SideboardThings(false, true, false, true));
    add("98", Scene::WallCloseup, false, SideboardThings(false, true, false, true));
    add("93", Scene::WallCloseup, false, SideboardThings(false, true, true, true));
    add("95", Scene::WallCloseup, false, SideboardThings(false, true, true, false));
    add("101", Scene::WallCloseup, false, SideboardThings(true, true, false, true));
    add("103", Scene::WallCloseup, false, SideboardThings(true, false, false, true));
    view = "SideboardLock";
    add("99", Scene::WoodCloseup, false, SideboardLockThings(true));
    add("SideboardLockBlank", Scene::WoodCloseup, false, SideboardLockThings(false));
    view = "GreenMoth";
    add("105", Scene::WallCloseup, false, {{Thing::Moth, {460, 160, 1000, 740}, GreenMothArt}});
    view = "StudyShelf";
    add("107", Scene::TableCloseup, false, StudyShelfThings(true));
    add("109", Scene::TableCloseup, false, StudyShelfThings(false));
    view = "Holder";
    add("110", Scene::TableCloseup, false, HolderThings(Candle::None, nullptr, false));
    add("112", Scene::TableCloseup, false, HolderThings(Candle::Placed, nullptr, false));
    // The two places of the moth on frames 132 and 133. It then lies fallen on 134 and is gone on
    // 135, with the candle burning throughout.
    constexpr std::array<Px, 2> flight{{{1120, 150, 170, 120}, {1330, 420, 150, 110}}};
    add("132", Scene::TableCloseup, true, HolderThings(Candle::Lit, &flight[0], false));
    add("133", Scene::TableCloseup, true, HolderThings(Candle::Lit, &flight[1], false));
    add("134", Scene::TableCloseup, true, HolderThings(Candle::Lit, nullptr, true));
    add("135", Scene::TableCloseup, true, HolderThings(Candle::Lit, nullptr, false));
    view = "FirePainting";
    add("113", Scene::WallCloseup, true,
        Inspected(At(H::InspectedFirePainting), FireArt, FireDigit));
    view = "Curtain";
    add("115", Scene::LivingRoom, false, CurtainThings(Open));
    add("119", Scene::LivingRoom, false, CurtainThings(Loose));
    add("120", Scene::LivingRoom, true, CurtainThings(Closed));
    view = "MatchesFloor";
    // With no objects the page is the bare floor, lit and grained like the others.
    add("MatchesFloorBase", Scene::FloorCloseup, false, {});
    add("121", Scene::FloorCloseup, false,
        {Under("matchesPickup", H::FloorMatchbox, Thing::Matchbox)});
    add("123", Scene::FloorCloseup, false, {});
    view = "MatchesPickup";
    add("122", Scene::FloorCloseup, true,
        {Under("takeMatches", H::PickupMatches, Thing::Matchbox), PaintedClose});
    view = "Specimen";
    add("140", Scene::TableCloseup, true,
        {Under("placeMoth", H::SpecimenBoard, Thing::SpecimenBoard, Closed, "飞蛾　三月二十八日")});
    view = "DoorC";
    add("147", Scene::Study, false, ExitDoorThings(false));
    add("150", Scene::Study, false, ExitDoorThings(true));
    view = "Dawn";
    add("149", Scene::Dawn, false, {});
    view = "StudyPainting";
    add("152", Scene::WallCloseup, false, Inspected(At(H::InspectedStudyPainting), MothArt));
    return pages;
}

}  // namespace qm::pages
