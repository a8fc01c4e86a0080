#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>

#include "artwork/InGameNavigationArtwork.h"
#include "artwork/PuzzleCloseGraphic.h"
#include "platform/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageUI.h"

namespace qm {

namespace {

using S = BScreen;
using Progress = BStageProgress;

// Reference-frame pixels (x, y, width, height) from the top-left.
struct Pixels {
    float x;
    float y;
    float w;
    float h;
};

// One hotspot of a screen; it exists when `when` holds (or always) and sends `sends`, or its
// own name.
struct Spot {
    S screen;
    const char* name;
    Pixels area;
    bool (*when)(const Progress&) = nullptr;
    const char* sends = nullptr;
};

struct Close {
    S screen;
    S target;
    const char* action = nullptr;
};

constexpr Pixels BedroomLampUnlocked{1060, 390, 145, 195};
constexpr Pixels BedroomLampLocked{1220, 315, 160, 215};
constexpr Pixels BedroomWaterUnlocked{700, 100, 310, 345};
constexpr Pixels BedroomWaterLocked{660, 63, 320, 390};
constexpr Pixels BedroomSinkUnlocked{700, 445, 310, 165};
constexpr Pixels BedroomSinkLocked{690, 453, 290, 150};
constexpr Pixels BedroomExitArea{350, 120, 315, 505};
constexpr Pixels FloorScrewdriverArea{1085, 865, 270, 120};
constexpr std::array<Pixels, 2> SinkScrewArea{{{901, 459, 56, 56}, {1067, 459, 56, 56}}};
constexpr Pixels StudyPaintingArea{750, 40, 285, 370};
constexpr Pixels SideboardClosedFront{455, 640, 430, 275};
constexpr Pixels SideboardOpenFront{435, 875, 450, 205};
constexpr Pixels LivingCurtainArea{125, 63, 755, 755};
constexpr Pixels CurtainPullArea{175, 415, 630, 505};
constexpr Pixels WorkPaintingArea{0, 63, 290, 265};
constexpr Pixels SpecimenTableArea{0, 445, 565, 165};

constexpr Pixels SyringeArea{730, 170, 390, 430};
constexpr Pixels StudyKeyArea{1065, 755, 160, 100};
constexpr Pixels WrenchArea{550, 660, 290, 210};
constexpr Pixels CandleArea{930, 535, 350, 240};
constexpr Pixels MatchboxArea{465, 470, 200, 155};

bool Unlocked(const Progress& p) {
    return p.doorAUnlocked;
}
bool Locked(const Progress& p) {
    return !p.doorAUnlocked;
}
bool PitcherLeft(const Progress& p) {
    return !p.pitcherTaken;
}
bool StudyKeyLeft(const Progress& p) {
    return p.sideboardRightOpen && !p.studyKeyTaken;
}
bool WrenchLeft(const Progress& p) {
    return p.sideboardLeftOpen && !p.wrenchTaken;
}
bool SyringeLeft(const Progress& p) {
    return !p.syringeTaken;
}
bool CandleLeft(const Progress& p) {
    return !p.candleTaken;
}
bool MatchesLeft(const Progress& p) {
    return !p.matchesTaken;
}
bool MothLeft(const Progress& p) {
    return !p.mothTaken;
}

// Each screen's hotspots in drawing order; a later one lies above an earlier one.
constexpr std::array Spots{
    Spot{S::Cabinet, "cabinet", {690, 340, 800, 630}},
    Spot{S::Cabinet, "drawer0", {705, 595, 755, 125}},
    Spot{S::Cabinet, "drawer1", {705, 720, 755, 130}},
    Spot{S::Cabinet, "drawer2", {705, 850, 755, 220}},
    Spot{S::Cabinet,
         "book",
         {1110, 902, 270, 135},
         [](const Progress& p) { return (p.drawerMask & 4) != 0; }},
    Spot{S::BookCover, "openBook", {755, 170, 500, 735}},
    Spot{S::Bedroom, "floor", BedroomLampUnlocked, Unlocked},
    Spot{S::Bedroom, "floor", BedroomLampLocked, Locked},
    Spot{S::Bedroom, "sink", BedroomSinkUnlocked, Unlocked},
    Spot{S::Bedroom, "sink", BedroomSinkLocked, Locked},
    Spot{S::Bedroom, "enterLiving", BedroomExitArea, Unlocked},
    Spot{S::Bedroom, "doorA", {340, 85, 330, 500}, Locked},
    Spot{S::Bedroom, "cups", BedroomWaterUnlocked, Unlocked},
    Spot{S::Bedroom, "cups", BedroomWaterLocked, Locked},
    Spot{S::DoorA, "unlockA", {1110, 410, 350, 375}},
    Spot{S::DoorA, "enterLiving", {520, 105, 1110, 890}, Unlocked},
    Spot{S::Floor, "takeScrewdriver", FloorScrewdriverArea,
         [](const Progress& p) { return !p.screwdriverTaken; }},
    Spot{S::Sink,
         "sinkLeftDoor",
         {505, 425, 225, 655},
         [](const Progress& p) { return p.sinkOpen && p.sinkLeftOpen; }},
    Spot{S::Sink,
         "sinkLeftDoor",
         {490, 425, 505, 655},
         [](const Progress& p) { return p.sinkOpen && !p.sinkLeftOpen; }},
    Spot{S::Sink,
         "sinkRightDoor",
         {1330, 425, 210, 655},
         [](const Progress& p) { return p.sinkOpen && p.sinkRightOpen; }},
    Spot{S::Sink,
         "sinkRightDoor",
         {1035, 425, 505, 655},
         [](const Progress& p) { return p.sinkOpen && !p.sinkRightOpen; }},
    Spot{S::Sink,
         "takeBedroomKey",
         {760, 820, 205, 180},
         [](const Progress& p) { return p.CanTakeBedroomKey(); }},
    Spot{S::Sink, "screw0", SinkScrewArea[0],
         [](const Progress& p) { return !p.sinkOpen && (p.sinkScrews & 1) == 0; }},
    Spot{S::Sink, "screw1", SinkScrewArea[1],
         [](const Progress& p) { return !p.sinkOpen && (p.sinkScrews & 2) == 0; }},
    Spot{S::Cups, "fillPitcher", {900, 580, 180, 205}},
    Spot{S::Living1, "desk", {1290, 300, 430, 400}},
    Spot{S::Living1, "Desk painting overview", {1450, 70, 230, 230}, nullptr, "desk"},
    Spot{S::Living1, "workPainting", WorkPaintingArea},
    Spot{S::Living1, "specimen", SpecimenTableArea},
    Spot{S::Living2, "doorB", {105, 80, 620, 900}},
    Spot{S::Living2, "bedroom", {1275, 105, 365, 825}},
    Spot{S::Living2, "holder", {865, 355, 435, 325}},
    Spot{S::Living2, "firePainting", {905, 100, 190, 340}},
    Spot{S::Living3, "portrait", {710, 80, 420, 580}},
    Spot{S::Living3, "bookshelf", {1450, 400, 255, 200}},
    Spot{S::Living4, "curtain", LivingCurtainArea},
    Spot{S::Living4, "sideboard", {870, 305, 310, 330}},
    Spot{S::Living4,
         "matchesFloor",
         {500, 820, 580, 245},
         [](const Progress& p) { return p.curtainClosed && !p.matchesTaken; }},
    Spot{S::Study, "leaveStudy", {135, 100, 475, 895}},
    Spot{S::Study, "greenMoth", {1020, 790, 255, 260}},
    Spot{S::Study, "studyShelf", {550, 445, 575, 485}},
    Spot{S::Study, "studyPainting", StudyPaintingArea},
    Spot{S::Study, "doorC", {1305, 420, 115, 130}},
    Spot{S::Portrait, "inspectPortrait", {765, 80, 450, 450}},
    Spot{S::PitcherPickup, "takePitcher", {1515, 265, 170, 265}, PitcherLeft},
    Spot{S::Kettle, "pour", {605, 65, 820, 685}},
    Spot{S::Bookshelf, "takeSyringe", SyringeArea,
         [](const Progress& p) { return !p.syringeTaken && p.syringeRevealed; }},
    Spot{S::Bookshelf, "bookSyringe", SyringeArea,
         [](const Progress& p) { return !p.syringeTaken && !p.syringeRevealed; }},
    Spot{S::SyringePickup, "takeSyringe", SyringeArea, SyringeLeft},
    Spot{S::Sideboard, "rightDoor", {905, 635, 575, 445}},
    Spot{S::Sideboard, "leftDoor", SideboardOpenFront,
         [](const Progress& p) { return p.sideboardLeftOpen; }},
    Spot{S::Sideboard, "leftDoor", SideboardClosedFront,
         [](const Progress& p) { return !p.sideboardLeftOpen; }},
    Spot{S::Sideboard, "takeStudyKey", StudyKeyArea, StudyKeyLeft},
    Spot{S::Sideboard, "takeWrench", WrenchArea, WrenchLeft},
    Spot{S::StudyKeyPickup, "takeStudyKey", StudyKeyArea, StudyKeyLeft},
    Spot{S::WrenchPickup, "takeWrench", WrenchArea, WrenchLeft},
    Spot{S::StudyShelf, "candlePickup", CandleArea, CandleLeft},
    Spot{S::CandlePickup, "takeCandle", CandleArea, CandleLeft},
    Spot{S::Holder, "firePainting", {950, 65, 365, 330}},
    Spot{S::Holder,
         "placeCandle",
         {1130, 340, 370, 565},
         [](const Progress& p) { return !p.candlePlaced; }},
    Spot{S::Holder,
         "lightCandle",
         {1130, 220, 375, 650},
         [](const Progress& p) { return p.candlePlaced && !p.candleLit; }},
    Spot{S::Holder,
         "takeMoth",
         {1415, 855, 145, 115},
         [](const Progress& p) {
             return p.candlePlaced && p.candleLit && p.mothFallen && !p.mothTaken;
         }},
    Spot{S::Curtain,
         "curtainBolt",
         {190, 340, 330, 420},
         [](const Progress& p) { return !p.curtainBoltLoose; }},
    Spot{S::Curtain, "closeCurtain", CurtainPullArea,
         [](const Progress& p) { return p.curtainBoltLoose && !p.curtainClosed; }},
    Spot{S::MatchesFloor, "matchesPickup", MatchboxArea, MatchesLeft},
    Spot{S::MatchesPickup, "takeMatches", {620, 350, 700, 430}, MatchesLeft},
    Spot{S::MothScene, "takeMoth", {940, 650, 500, 330}, MothLeft},
    Spot{S::Specimen,
         "placeMoth",
         {345, 250, 1005, 690},
         [](const Progress& p) { return !p.mothPlaced; }},
    Spot{S::Specimen,
         "injectMoth",
         {735, 420, 370, 345},
         [](const Progress& p) { return p.mothPlaced && !p.mothOpen; }},
    Spot{S::Desk, "kettle", {350, 425, 250, 230}},
    Spot{S::Desk, "takePitcher", {675, 470, 155, 175}, PitcherLeft},
    Spot{S::Desk, "pitcherPainting", {755, 65, 210, 240}},
};

// Close-ups and the screen their close button returns to.
constexpr std::array Closes{
    Close{S::BookPage, S::Bedroom, "finishBook"},
    Close{S::DoorA, S::Bedroom},
    Close{S::Floor, S::Bedroom},
    Close{S::Sink, S::Bedroom},
    Close{S::Cups, S::Bedroom},
    Close{S::Portrait, S::Living3},
    Close{S::PitcherPainting, S::Desk},
    Close{S::PitcherPickup, S::Living1},
    Close{S::Kettle, S::Desk},
    Close{S::Bookshelf, S::Living3},
    Close{S::SyringePickup, S::Bookshelf},
    Close{S::Sideboard, S::Living4},
    Close{S::StudyKeyPickup, S::Sideboard},
    Close{S::SideboardLock, S::Sideboard},
    Close{S::WrenchPickup, S::Sideboard},
    Close{S::GreenMoth, S::Study},
    Close{S::StudyShelf, S::Study},
    Close{S::CandlePickup, S::Study},
    Close{S::Holder, S::Living2},
    Close{S::FirePainting, S::Living2},
    Close{S::Curtain, S::Living4},
    Close{S::MatchesFloor, S::Living4},
    Close{S::MatchesPickup, S::MatchesFloor},
    Close{S::MothScene, S::Holder},
    Close{S::Specimen, S::Living1},
    Close{S::DoorC, S::Study},
    Close{S::Desk, S::Living1},
};

// Pages with a close mark painted in, covered by a stretched pixel column of the same page.
constexpr std::array<std::int32_t, 9> BakedClosePages{71, 73, 74, 89, 94, 102, 108, 113, 122};

constexpr std::array<float, 3> SideboardCentres{715, 932, 1140};
constexpr std::array<float, 4> MothCentres{571, 713, 864, 1017};
constexpr float MothTop = 546;

// Right, lower, upper and left points of the heater's diamond.
constexpr std::array<std::array<float, 2>, 4> HeaterCorners{
    {{1011, 876}, {969, 915}, {969, 837}, {922, 876}}};

constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color PressedHeater{0.57f, 0.56f, 0.52f, 1.0f};
constexpr qm::Rect Whole{0.0f, 0.0f, 1.0f, 1.0f};

qm::Rect Area(const Pixels& p) {
    return BStageUI::P(p.x, p.y, p.w, p.h);
}

bool IsLivingView(S screen) {
    return screen == S::Living1 || screen == S::Living2 || screen == S::Living3 ||
           screen == S::Living4;
}

}  // namespace

void BStageUI::DrawScreen() {
    const Progress& p = *owner_.Progress();
    const S screen = p.screen;
    if (screen == S::Ending) {
        DrawEnding();
        return;
    }
    if (screen == S::Sink && p.sinkLeftOpen && p.sinkRightOpen) {
        Patch("Open right sink door", 59, P(1012, 402, 535, 678), std::nullopt, false);
    }
    if (screen == S::MatchesFloor && !p.matchesTaken) {
        DrawFloorMatchbox();
    }
    const auto sends = [this](const char* key) -> Action {
        if (key == nullptr) {
            return {};
        }
        return [this, name = std::string(key)] { owner_.Act(name); };
    };
    const auto* close = std::find_if(Closes.begin(), Closes.end(),
                                     [screen](const Close& c) { return c.screen == screen; });
    if (close != Closes.end()) {
        BackTo(close->target, sends(close->action));
    }
    for (const Spot& spot : Spots) {
        if (spot.screen == screen && (spot.when == nullptr || spot.when(p))) {
            Hot(spot.name, Area(spot.area), sends(spot.sends));
        }
    }
    DrawScreenExtras();
    if (IsLivingView(screen)) {
        RoomArrows();
    }
}

void BStageUI::DrawScreenExtras() {
    const Progress& p = *owner_.Progress();
    switch (p.screen) {
        case S::Cabinet:
            if (owner_.NarrationActive()) {
                DrawNarration();
            }
            break;
        case S::Kettle:
            DrawHeaterButtons();
            break;
        case S::SideboardLock:
            DrawSideboardDigits();
            break;
        case S::DoorC:
            if (p.CanEscape() && !owner_.ExitOpening()) {
                Hot("escape", P(950, 63, 205, 1017));
            } else {
                DrawMothLock();
            }
            break;
        case S::MatchesFloor:
            if (!p.matchesTaken) {
                NarrativeLabel("Matches caption", *content_, P(105, 960, 650, 70),
                               "好像掉落了什么东西。", 36, Paper);
            }
            break;
        default:
            break;
    }
}

void BStageUI::DrawFloorMatchbox() {
    Element& area = Rect("Floor matchbox", *content_, Area(MatchboxArea));
    const std::shared_ptr<Texture> picture = Item("火柴");
    RawImage& matches = Raw("Floor matchbox PNG", area, Whole, picture);
    if (picture && picture->Height() > 0) {
        auto& fitter = matches.GetElement().AddBehaviour<RatioFitter>();
        fitter.SetMode(AspectMode::FitInParent);
        fitter.SetAspectRatio(static_cast<float>(picture->Width()) /
                              static_cast<float>(picture->Height()));
    }
}

void BStageUI::BackTo(BScreen target, Action action) {
    const std::int32_t page = CurrentPage();
    if (std::find(BakedClosePages.begin(), BakedClosePages.end(), page) != BakedClosePages.end()) {
        Raw("Cover baked close", *content_, P(1684, 73, 58, 91), Page(page), P(1681, 73, 1, 91));
    }
    if (owner_.ShowcasedItem() || owner_.InspectionOpen() || owner_.Transitioning()) {
        return;
    }
    if (!action) {
        action = [this, target] { owner_.Open(target, target); };
    }
    qm::Button& close =
        Button("Close", *content_, P(1625, 80, 95, 95), "", std::move(action), Clear);
    Rect("Close artwork", close.GetElement(), Whole)
        .AddBehaviour<PuzzleCloseGraphic>()
        .SetRaycastTarget(false);
}

void BStageUI::RoomArrows() {
    if (CurrentPage() == 64 && !CollectedPitcherOverview()) {
        const std::shared_ptr<Texture> room =
            NamedPage(pitcherCollectedRoom_, "Living1PitcherTaken");
        for (const auto& [name, area] :
             {std::pair{"Original left arrow repair", P(8, 480, 57, 120)},
              std::pair{"Original right arrow repair", P(1640, 500, 65, 120)}}) {
            Raw(name, *content_, area, room, area);
        }
    }
    Direction("Left view", P(15, 492, 96, 96), -1, [this] { owner_.MoveView(-1); });
    Direction("Right view", P(1615, 492, 96, 96), 1, [this] { owner_.MoveView(1); });
}

void BStageUI::Direction(const std::string& name, const qm::Rect& area, int rotation,
                         Action action) {
    qm::Button& button = Button(name, *content_, area, "", std::move(action), Clear);
    InGameNavigationArtwork::AddArrow(button.GetElement(), rotation < 0);
}

void BStageUI::DrawSideboardDigits() {
    const std::string& digits = owner_.Progress()->sideboardDigits;
    for (std::size_t i = 0; i < SideboardCentres.size() && i < digits.size(); ++i) {
        const qm::Rect area = P(SideboardCentres[i] - 54, 518, 108, 110);
        Text& label = Label("side digit " + std::to_string(i), *content_, area,
                            std::string(1, digits[i]), 83, Black);
        label.SetWordWrapping(false);
        label.SetOverflow(TextOverflow::Overflow);
        Hot("side" + std::to_string(i), area);
    }
    if (owner_.Progress()->sideboardLeftUnlocked) {
        NarrativeLabel("Lock released", *content_, P(550, 755, 800, 65), "锁打开了。", 34, Paper);
    }
}

void BStageUI::DrawMothLock() {
    DrawDigits(owner_.Progress()->mothDigits, MothCentres, MothTop, "moth");
}

void BStageUI::DrawDigits(const std::string& digits, std::span<const float> centres, float top,
                          const std::string& prefix) {
    for (std::size_t i = 0; i < digits.size() && i < centres.size(); ++i) {
        const float c = centres[i];
        const std::string index = std::to_string(i);
        Label(prefix + " digit " + index, *content_, P(c - 30, top + 1, 61, 59),
              std::string(1, digits[i]), 43, Black)
            .SetOverflow(TextOverflow::Overflow);
        const std::string key = prefix + index;
        Button(
            key, *content_, P(c - 47, top - 15, 95, 95), "", [this, key] { owner_.Act(key); },
            Clear, false);
    }
}

void BStageUI::DrawHeaterButtons() {
    const Progress& p = *owner_.Progress();
    if (p.kettleStage < 1) {
        return;
    }
    for (std::size_t i = 0; i < HeaterCorners.size(); ++i) {
        const qm::Rect area = P(HeaterCorners[i][0], HeaterCorners[i][1], 42, 44);
        const auto step = static_cast<std::int32_t>(i);
        if (p.kettleStage > 1 || step < p.heatStep) {
            Box("Pressed heater button " + std::to_string(i), *content_, area, PressedHeater,
                false);
        }
        if (p.kettleStage == 1) {
            Hot("heat" + std::to_string(i), area);
        }
    }
}

}  // namespace qm
