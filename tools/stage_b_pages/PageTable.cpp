// Which page shows what: every page the game can ask for, each a scene and its objects in the
// state that page stands for. Rectangles are the game's hotspots, so objects sit under them.
#include <array>
#include <string>

#include "PageKit.h"

namespace qm::pages {

namespace {

using Things = std::vector<Placed>;

// Some close-ups carry a painted close mark; the game covers it with a column of the page.
const Placed PaintedClose{Thing::CloseMark, {1692, 82, 44, 72}};

Things operator+(Things first, const Things& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

PageEntry Make(std::string name, Scene scene, bool dark, Things things) {
    return {std::move(name), scene, dark, std::move(things)};
}

Things CabinetThings(int openDrawer) {
    constexpr std::array<Px, 3> drawers{
        {{705, 595, 755, 125}, {705, 720, 755, 130}, {705, 850, 755, 220}}};
    Things things{{Thing::Cabinet, {690, 340, 800, 630}},
                  {Thing::Painting, {800, 60, 300, 220}, Landscape},
                  {Thing::Candle, {1230, 180, 140, 160}, Lit}};
    for (int drawer = 0; drawer < 3; ++drawer) {
        things.push_back({Thing::Drawer, drawers[static_cast<std::size_t>(drawer)],
                          drawer == openDrawer ? Open : Closed});
    }
    if (openDrawer == 2) {
        things.push_back({Thing::Book, {1110, 902, 270, 135}, Closed, "飞蛾手记"});
    }
    return things;
}

Things BedroomThings(bool unlocked) {
    Things things{{Thing::Bed, {1420, 360, 520, 360}}, {Thing::Rug, {520, 820, 900, 200}}};
    if (unlocked) {
        return things + Things{{Thing::Door, {350, 120, 315, 505}, Open},
                               {Thing::Mirror, {700, 100, 310, 345}},
                               {Thing::Washstand, {700, 445, 310, 165}},
                               {Thing::Lamp, {1060, 390, 145, 195}}};
    }
    return things + Things{{Thing::Door, {340, 85, 330, 500}},
                           {Thing::Mirror, {660, 63, 320, 390}},
                           {Thing::Washstand, {690, 453, 290, 150}},
                           {Thing::Lamp, {1220, 315, 160, 215}}};
}

Things DoorAThings(bool unlocked) {
    if (unlocked) {
        // The doorway on the left, the opened leaf with its lock on the right.
        return {{Thing::Door, {520, 105, 590, 890}, Open},
                {Thing::Door, {1110, 105, 450, 890}},
                {Thing::DoorLock, {1110, 410, 350, 375}, Open}};
    }
    return {{Thing::Door, {520, 105, 1110, 975}}, {Thing::DoorLock, {1110, 410, 350, 375}}};
}

Things FloorThings(bool screwdriver) {
    Things things{{Thing::Rug, {-80, 560, 900, 600}}};
    if (screwdriver) {
        things.push_back({Thing::Screwdriver, {1085, 865, 270, 120}});
    }
    return things;
}

// screws: bit i set means screw i is out, as the game counts them.
Things SinkThings(int screws, bool open, bool leftOpen, bool rightOpen, bool key) {
    Things things{{Thing::Panel, {460, 330, 1110, 95}},
                  {Thing::Tap, {800, 40, 430, 380}},
                  {Thing::SinkInterior, {490, 425, 1050, 655}},
                  {Thing::Panel, {995, 425, 40, 655}}};
    if (leftOpen && key) {
        things.push_back({Thing::Key, {760, 820, 205, 180}});
    }
    things.push_back(leftOpen ? Placed{Thing::SinkDoor, {505, 425, 225, 655}, Open}
                              : Placed{Thing::SinkDoor, {490, 425, 505, 655}});
    things.push_back(rightOpen ? Placed{Thing::SinkDoor, {1330, 425, 210, 655}, Open}
                               : Placed{Thing::SinkDoor, {1035, 425, 505, 655}});
    if (!open) {
        if ((screws & 1) == 0) {
            things.push_back({Thing::Screw, {901, 459, 56, 56}});
        }
        if ((screws & 2) == 0) {
            things.push_back({Thing::Screw, {1067, 459, 56, 56}});
        }
    }
    return things;
}

Things CupsThings(bool doorOpen) {
    return {{Thing::Door, {80, 100, 380, 980}, doorOpen ? Open : Closed},
            {Thing::Shelf, {560, 240, 860, 260}},
            {Thing::Tap, {900, 580, 180, 205}},
            {Thing::Pitcher, {1180, 330, 90, 110}},
            {Thing::Pitcher, {640, 350, 70, 90}}};
}

Things LivingOneThings(bool pitcher) {
    Things things{{Thing::Rug, {420, 760, 1100, 260}},
                  {Thing::Painting, {0, 63, 290, 265}, Landscape},
                  {Thing::SpecimenTable, {0, 445, 565, 165}},
                  {Thing::Painting, {1450, 70, 230, 230}, StillLife},
                  {Thing::Desk, {1290, 300, 430, 400}},
                  {Thing::Kettle, {1330, 380, 110, 70}}};
    if (pitcher) {
        things.push_back({Thing::Pitcher, {1530, 375, 55, 70}});
    }
    return things;
}

enum class Candle { None, Placed, Lit };

Things LivingTwoThings(bool studyOpen, Candle candle) {
    Things things{{Thing::Rug, {600, 820, 800, 200}},
                  {Thing::Door, {105, 80, 620, 900}, studyOpen ? Open : Closed},
                  {Thing::Door, {1275, 105, 365, 825}, Open},
                  {Thing::Painting, {905, 100, 190, 340}, FireArt},
                  {Thing::Sideboard, {880, 560, 405, 130}},
                  {Thing::Holder, {1010, 400, 150, 170}}};
    if (candle != Candle::None) {
        things.push_back(
            {Thing::Candle, {1045, 342, 80, 110}, candle == Candle::Lit ? Lit : Closed});
    }
    return things;
}

Things LivingThreeThings() {
    return {{Thing::Rug, {300, 800, 1200, 220}},
            {Thing::Painting, {710, 80, 420, 580}, PortraitArt},
            {Thing::Bookshelf, {1450, 400, 255, 200}},
            {Thing::Lamp, {260, 380, 220, 320}}};
}

Things LivingFourThings(bool curtainClosed) {
    return {{Thing::Window, {185, 120, 635, 640}},
            {Thing::Curtain, {125, 63, 755, 755}, curtainClosed ? Closed : Open},
            {Thing::Sideboard, {870, 305, 310, 330}},
            {Thing::SideboardDrawer, {885, 360, 140, 110}},
            {Thing::SideboardDoor, {1035, 360, 130, 250}},
            {Thing::Rug, {420, 800, 1000, 230}}};
}

Things StudyThings() {
    return {{Thing::Door, {135, 100, 475, 895}, Open},
            {Thing::Painting, {750, 40, 285, 370}, MothArt},
            {Thing::Shelf, {550, 445, 575, 485}},
            {Thing::Candle, {990, 600, 70, 140}},
            {Thing::ExitDoor, {1250, 140, 420, 860}},
            {Thing::DoorLock, {1305, 420, 115, 130}},
            {Thing::Moth, {1020, 790, 255, 260}, GreenMothArt}};
}

Things DeskThings(bool pitcher) {
    Things things{{Thing::Painting, {755, 65, 210, 240}, StillLife},
                  {Thing::Kettle, {350, 425, 250, 230}}};
    if (pitcher) {
        things.push_back({Thing::Pitcher, {675, 470, 155, 175}});
    }
    return things;
}

enum class Shelved { Book, Syringe, Empty };

Things BookshelfThings(Shelved state) {
    const int variant = state == Shelved::Book      ? Closed
                        : state == Shelved::Syringe ? HollowFull
                                                    : HollowEmpty;
    return {{Thing::Bookshelf, {120, -20, 1680, 1120}},
            {Thing::SinkInterior, {700, 140, 450, 490}},
            {Thing::Book, {730, 170, 390, 430}, variant, "标本集"}};
}

Things SideboardThings(bool leftOpen, bool wrench, bool rightOpen, bool key) {
    Things things{{Thing::Sideboard, {395, 540, 1130, 560}},
                  {Thing::Painting, {760, 60, 400, 300}, Landscape}};
    things.push_back(leftOpen ? Placed{Thing::SideboardDrawer, {435, 640, 450, 440}, Open}
                              : Placed{Thing::SideboardDrawer, {455, 640, 430, 275}});
    if (leftOpen && wrench) {
        things.push_back({Thing::Wrench, {550, 660, 290, 210}});
    }
    things.push_back({Thing::SideboardDoor, {905, 635, 575, 445}, rightOpen ? Open : Closed});
    if (rightOpen && key) {
        things.push_back({Thing::Key, {1065, 755, 160, 100}});
    }
    return things;
}

Things SideboardLockThings(bool digits) {
    Things things{{Thing::DoorLock, {560, 440, 740, 270}, Plain}};
    for (double centre : {715.0, 932.0, 1140.0}) {
        things.push_back(
            {Thing::DigitWheel, {centre - 54, 518, 108, 110}, Closed, digits ? "0" : ""});
    }
    return things;
}

Things StudyShelfThings(bool candle) {
    Things things{{Thing::Shelf, {300, 300, 1320, 760}}};
    if (candle) {
        things.push_back({Thing::Candle, {930, 535, 350, 240}});
    }
    return things;
}

// mothAt: where the moth is on the flight's frames, or nothing.
Things HolderThings(Candle candle, const Px* mothAt, bool mothFallen) {
    Things things{{Thing::Painting, {950, 65, 365, 330}, FireArt},
                  {Thing::Holder, {1150, 420, 330, 230}}};
    if (candle != Candle::None) {
        things.push_back(
            {Thing::Candle, {1215, 290, 200, 310}, candle == Candle::Lit ? Lit : Closed});
    }
    if (mothAt != nullptr) {
        things.push_back({Thing::Moth, *mothAt, BrownMothArt});
    }
    if (mothFallen) {
        things.push_back({Thing::Moth, {1415, 855, 145, 115}, BrownMothArt});
    }
    return things;
}

Things CurtainThings(int variant) {
    return {{Thing::Window, {420, 80, 1100, 760}},
            {Thing::Curtain, {175, 60, 1600, 1020}, variant},
            {Thing::Bolt, {190, 340, 330, 420}, variant == Open ? Closed : Loose}};
}

Things ExitDoorThings(bool open) {
    if (open) {
        return {{Thing::ExitDoor, {950, 63, 205, 1017}, Open},
                {Thing::ExitDoor, {430, 0, 520, 1080}}};
    }
    Things things{{Thing::ExitDoor, {430, 0, 1060, 1080}},
                  {Thing::DoorLock, {470, 470, 650, 210}, Plain}};
    for (double centre : {571.0, 713.0, 864.0, 1017.0}) {
        things.push_back({Thing::DigitWheel, {centre - 38, 536, 76, 82}});
    }
    return things;
}

Things Inspected(const Px& at, int art) {
    return {{Thing::Painting, at, art}, PaintedClose};
}

}  // namespace

std::vector<PageEntry> AllPages() {
    std::vector<PageEntry> pages;
    const auto add = [&pages](std::string name, Scene scene, bool dark, Things things) {
        pages.push_back(Make(std::move(name), scene, dark, std::move(things)));
    };
    add("38", Scene::Bedroom, false, CabinetThings(-1));
    add("40", Scene::Bedroom, false, CabinetThings(0));
    add("41", Scene::Bedroom, false, CabinetThings(1));
    add("42", Scene::Bedroom, false, CabinetThings(2));
    add("43", Scene::TableCloseup, false,
        {{Thing::Book, {755, 170, 500, 735}, Closed, "飞蛾手记"}});
    add("44", Scene::TableCloseup, false,
        {{Thing::Book, {360, 150, 1200, 780}, Open, "十月三日 夜"}});
    add("47", Scene::Bedroom, false, BedroomThings(false));
    add("69", Scene::Bedroom, false, BedroomThings(true));
    add("48", Scene::Bedroom, false, DoorAThings(false));
    add("50", Scene::Bedroom, false, DoorAThings(true));
    add("51", Scene::FloorCloseup, false, FloorThings(true));
    add("53", Scene::FloorCloseup, false, FloorThings(false));
    add("54", Scene::WoodCloseup, false, SinkThings(0, false, false, false, true));
    add("56", Scene::WoodCloseup, false, SinkThings(1, false, false, false, true));
    add("151", Scene::WoodCloseup, false, SinkThings(3, false, false, false, true));
    add("58", Scene::WoodCloseup, false, SinkThings(3, true, false, false, true));
    add("59", Scene::WoodCloseup, false, SinkThings(3, true, false, true, true));
    add("60", Scene::WoodCloseup, false, SinkThings(3, true, true, false, true));
    add("61", Scene::WoodCloseup, false, SinkThings(3, true, true, false, false));
    add("62", Scene::WallCloseup, false, CupsThings(false));
    add("CupsDoorOpen", Scene::WallCloseup, false, CupsThings(true));
    add("64", Scene::LivingRoom, false, LivingOneThings(true));
    add("154", Scene::LivingRoom, true, LivingOneThings(true));
    add("Living1PitcherTaken", Scene::LivingRoom, false, LivingOneThings(false));
    add("Living1PitcherTakenDark", Scene::LivingRoom, true, LivingOneThings(false));
    add("96", Scene::LivingRoom, false, LivingTwoThings(false, Candle::None));
    add("97", Scene::LivingRoom, false, LivingTwoThings(true, Candle::None));
    add("155", Scene::LivingRoom, true, LivingTwoThings(true, Candle::None));
    for (const bool dark : {false, true}) {
        const std::string light = dark ? "Dark" : "Bright";
        add("Living2RightOpen" + light, Scene::LivingRoom, dark,
            LivingTwoThings(false, Candle::None));
        add("Living2BothOpen" + light, Scene::LivingRoom, dark,
            LivingTwoThings(true, Candle::None));
        add("Living2CandlePlaced" + light, Scene::LivingRoom, dark,
            LivingTwoThings(true, Candle::Placed));
    }
    add("Living2CandleLit", Scene::LivingRoom, true, LivingTwoThings(true, Candle::Lit));
    add("66", Scene::LivingRoom, false, LivingThreeThings());
    add("156", Scene::LivingRoom, true, LivingThreeThings());
    add("67", Scene::LivingRoom, false, LivingFourThings(false));
    add("153", Scene::LivingRoom, true, LivingFourThings(true));
    add("68", Scene::Study, false, StudyThings());
    add("70", Scene::WallCloseup, false, {{Thing::Painting, {665, 30, 610, 830}, PortraitArt}});
    add("71", Scene::WallCloseup, false, Inspected({697, 177, 539, 719}, PortraitArt));
    add("72", Scene::TableCloseup, false, DeskThings(true));
    add("75", Scene::TableCloseup, false, DeskThings(false));
    add("73", Scene::WallCloseup, false, Inspected({646, 224, 491, 596}, StillLife));
    add("76", Scene::TableCloseup, false,
        {{Thing::Kettle, {605, 65, 820, 685}}, {Thing::HeaterPlate, {895, 812, 185, 172}}});
    add("87", Scene::WoodCloseup, false, BookshelfThings(Shelved::Book));
    add("88", Scene::WoodCloseup, false, BookshelfThings(Shelved::Syringe));
    add("90", Scene::WoodCloseup, false, BookshelfThings(Shelved::Empty));
    add("92", Scene::WallCloseup, false, SideboardThings(false, true, false, true));
    add("98", Scene::WallCloseup, false, SideboardThings(false, true, false, true));
    add("93", Scene::WallCloseup, false, SideboardThings(false, true, true, true));
    add("95", Scene::WallCloseup, false, SideboardThings(false, true, true, false));
    add("101", Scene::WallCloseup, false, SideboardThings(true, true, false, true));
    add("103", Scene::WallCloseup, false, SideboardThings(true, false, false, true));
    add("99", Scene::WoodCloseup, false, SideboardLockThings(true));
    add("SideboardLockBlank", Scene::WoodCloseup, false, SideboardLockThings(false));
    add("105", Scene::WallCloseup, false, {{Thing::Moth, {460, 160, 1000, 740}, GreenMothArt}});
    add("107", Scene::TableCloseup, false, StudyShelfThings(true));
    add("109", Scene::TableCloseup, false, StudyShelfThings(false));
    add("110", Scene::TableCloseup, false, HolderThings(Candle::None, nullptr, false));
    add("112", Scene::TableCloseup, false, HolderThings(Candle::Placed, nullptr, false));
    constexpr std::array<Px, 2> flight{{{1120, 150, 170, 120}, {1330, 420, 150, 110}}};
    add("132", Scene::TableCloseup, true, HolderThings(Candle::Lit, &flight[0], false));
    add("133", Scene::TableCloseup, true, HolderThings(Candle::Lit, &flight[1], false));
    add("134", Scene::TableCloseup, true, HolderThings(Candle::Lit, nullptr, true));
    add("135", Scene::TableCloseup, true, HolderThings(Candle::Lit, nullptr, false));
    add("113", Scene::WallCloseup, true, Inspected({705, 240, 440, 610}, FireArt));
    add("115", Scene::LivingRoom, false, CurtainThings(Open));
    add("119", Scene::LivingRoom, false, CurtainThings(Loose));
    add("120", Scene::LivingRoom, true, CurtainThings(Closed));
    add("MatchesFloorBase", Scene::FloorCloseup, false, {});
    add("121", Scene::FloorCloseup, false, {{Thing::Matchbox, {465, 470, 200, 155}}});
    add("123", Scene::FloorCloseup, false, {});
    add("122", Scene::FloorCloseup, true, {{Thing::Matchbox, {620, 350, 700, 430}}, PaintedClose});
    add("140", Scene::TableCloseup, true,
        {{Thing::SpecimenBoard, {345, 250, 1005, 690}, Closed, "鳞翅目 · 待定"}});
    add("147", Scene::Study, false, ExitDoorThings(false));
    add("150", Scene::Study, false, ExitDoorThings(true));
    add("149", Scene::Dawn, false, {});
    add("152", Scene::WallCloseup, false, Inspected({720, 210, 480, 650}, MothArt));
    return pages;
}

}  // namespace qm::pages
