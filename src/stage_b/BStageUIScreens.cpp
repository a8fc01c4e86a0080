#include <algorithm>
#include <array>
#include <optional>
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
#include "stage_b/HoverAskAhead.h"

namespace qm {

namespace {

using S = BScreen;
using Progress = BStageProgress;

using hotspot::PixelRect;
namespace H = hotspot;

// One hotspot of a screen; it exists when `when` holds (or always) and sends `sends`, or its
// own name. One that `opens` a screen has its page asked for while the mouse is on it.
struct Spot {
    S screen;
    const char* name;
    PixelRect area;
    bool (*when)(const Progress&) = nullptr;
    const char* sends = nullptr;
    std::optional<S> opens = std::nullopt;
};

struct Close {
    S screen;
    S target;
    const char* action = nullptr;
};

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
    Spot{S::Cabinet, "cabinet", H::Cabinet},
    Spot{S::Cabinet, "drawer0", H::CabinetDrawers[0]},
    Spot{S::Cabinet, "drawer1", H::CabinetDrawers[1]},
    Spot{S::Cabinet, "drawer2", H::CabinetDrawers[2]},
    Spot{S::Cabinet, "book", H::CabinetBook,
         [](const Progress& p) { return (p.drawerMask & 4) != 0; }},
    Spot{S::BookCover, "openBook", H::BookCover},
    Spot{S::Bedroom, "floor", H::BedroomLampUnlocked, Unlocked, nullptr, S::Floor},
    Spot{S::Bedroom, "floor", H::BedroomLampLocked, Locked, nullptr, S::Floor},
    Spot{S::Bedroom, "sink", H::BedroomSinkUnlocked, Unlocked, nullptr, S::Sink},
    Spot{S::Bedroom, "sink", H::BedroomSinkLocked, Locked, nullptr, S::Sink},
    Spot{S::Bedroom, "enterLiving", H::BedroomExit, Unlocked, nullptr, S::Living2},
    Spot{S::Bedroom, "doorA", H::BedroomDoorA, Locked, nullptr, S::DoorA},
    Spot{S::Bedroom, "cups", H::BedroomWaterUnlocked, Unlocked, nullptr, S::Cups},
    Spot{S::Bedroom, "cups", H::BedroomWaterLocked, Locked, nullptr, S::Cups},
    Spot{S::DoorA, "unlockA", H::DoorALock},
    Spot{S::DoorA, "enterLiving", H::DoorAOpening, Unlocked, nullptr, S::Living2},
    Spot{S::Floor, "takeScrewdriver", H::FloorScrewdriver,
         [](const Progress& p) { return !p.screwdriverTaken; }},
    Spot{S::Sink, "sinkLeftDoor", H::SinkLeftDoorOpen,
         [](const Progress& p) { return p.sinkOpen && p.sinkLeftOpen; }},
    Spot{S::Sink, "sinkLeftDoor", H::SinkLeftDoorShut,
         [](const Progress& p) { return p.sinkOpen && !p.sinkLeftOpen; }},
    Spot{S::Sink, "sinkRightDoor", H::SinkRightDoorOpen,
         [](const Progress& p) { return p.sinkOpen && p.sinkRightOpen; }},
    Spot{S::Sink, "sinkRightDoor", H::SinkRightDoorShut,
         [](const Progress& p) { return p.sinkOpen && !p.sinkRightOpen; }},
    Spot{S::Sink, "takeBedroomKey", H::SinkKey,
         [](const Progress& p) { return p.CanTakeBedroomKey(); }},
    Spot{S::Sink, "screw0", H::SinkScrews[0],
         [](const Progress& p) { return !p.sinkOpen && (p.sinkScrews & 1) == 0; }},
    Spot{S::Sink, "screw1", H::SinkScrews[1],
         [](const Progress& p) { return !p.sinkOpen && (p.sinkScrews & 2) == 0; }},
    Spot{S::Cups, "fillPitcher", H::CupsTap},
    Spot{S::Living1, "desk", H::LivingDesk, nullptr, nullptr, S::Desk},
    Spot{S::Living1, "Desk painting overview", H::LivingDeskPainting, nullptr, "desk", S::Desk},
    Spot{S::Living1, "workPainting", H::WorkPainting},
    Spot{S::Living1, "specimen", H::SpecimenTable, nullptr, nullptr, S::Specimen},
    Spot{S::Living2, "doorB", H::StudyDoorB, nullptr, nullptr, S::Study},
    Spot{S::Living2, "bedroom", H::BedroomDoor, nullptr, nullptr, S::Bedroom},
    Spot{S::Living2, "holder", H::LivingHolder, nullptr, nullptr, S::Holder},
    Spot{S::Living2, "firePainting", H::LivingFirePainting},
    Spot{S::Living3, "portrait", H::LivingPortrait, nullptr, nullptr, S::Portrait},
    Spot{S::Living3, "bookshelf", H::LivingBookshelf, nullptr, nullptr, S::Bookshelf},
    Spot{S::Living4, "curtain", H::LivingCurtain, nullptr, nullptr, S::Curtain},
    Spot{S::Living4, "sideboard", H::LivingSideboard, nullptr, nullptr, S::Sideboard},
    Spot{S::Living4, "matchesFloor", H::LivingFloorMatches,
         [](const Progress& p) { return p.curtainClosed && !p.matchesTaken; }, nullptr,
         S::MatchesFloor},
    Spot{S::Study, "leaveStudy", H::StudyExitDoor, nullptr, nullptr, S::Living2},
    Spot{S::Study, "greenMoth", H::StudyGreenMoth, nullptr, nullptr, S::GreenMoth},
    Spot{S::Study, "studyShelf", H::StudyShelf, nullptr, nullptr, S::StudyShelf},
    Spot{S::Study, "studyPainting", H::StudyPainting},
    Spot{S::Study, "doorC", H::StudyDoorCLock, nullptr, nullptr, S::DoorC},
    Spot{S::Portrait, "inspectPortrait", H::PortraitFace},
    Spot{S::PitcherPickup, "takePitcher", H::PickupPitcher, PitcherLeft},
    Spot{S::Kettle, "pour", H::KettlePour},
    Spot{S::Bookshelf, "takeSyringe", H::Syringe,
         [](const Progress& p) { return !p.syringeTaken && p.syringeRevealed; }},
    Spot{S::Bookshelf, "bookSyringe", H::Syringe,
         [](const Progress& p) { return !p.syringeTaken && !p.syringeRevealed; }},
    Spot{S::SyringePickup, "takeSyringe", H::Syringe, SyringeLeft},
    Spot{S::Sideboard, "rightDoor", H::SideboardRightDoor},
    Spot{S::Sideboard, "leftDoor", H::SideboardOpenFront,
         [](const Progress& p) { return p.sideboardLeftOpen; }},
    Spot{S::Sideboard, "leftDoor", H::SideboardClosedFront,
         [](const Progress& p) { return !p.sideboardLeftOpen; }, nullptr, S::SideboardLock},
    Spot{S::Sideboard, "takeStudyKey", H::StudyKey, StudyKeyLeft},
    Spot{S::Sideboard, "takeWrench", H::Wrench, WrenchLeft},
    Spot{S::StudyKeyPickup, "takeStudyKey", H::StudyKey, StudyKeyLeft},
    Spot{S::WrenchPickup, "takeWrench", H::Wrench, WrenchLeft},
    Spot{S::StudyShelf, "candlePickup", H::Candle, CandleLeft},
    Spot{S::CandlePickup, "takeCandle", H::Candle, CandleLeft},
    Spot{S::Holder, "firePainting", H::HolderFirePainting},
    Spot{S::Holder, "placeCandle", H::HolderPlaceCandle,
         [](const Progress& p) { return !p.candlePlaced; }},
    Spot{S::Holder, "lightCandle", H::HolderLightCandle,
         [](const Progress& p) { return p.candlePlaced && !p.candleLit; }},
    Spot{S::Holder, "takeMoth", H::HolderFallenMoth,
         [](const Progress& p) {
             return p.candlePlaced && p.candleLit && p.mothFallen && !p.mothTaken;
         }},
    Spot{S::Curtain, "curtainBolt", H::CurtainBolt,
         [](const Progress& p) { return !p.curtainBoltLoose; }},
    Spot{S::Curtain, "closeCurtain", H::CurtainPull,
         [](const Progress& p) { return p.curtainBoltLoose && !p.curtainClosed; }},
    Spot{S::MatchesFloor, "matchesPickup", H::FloorMatchbox, MatchesLeft},
    Spot{S::MatchesPickup, "takeMatches", H::PickupMatches, MatchesLeft},
    Spot{S::MothScene, "takeMoth", H::MothSceneMoth, MothLeft},
    Spot{S::Specimen, "placeMoth", H::SpecimenBoard,
         [](const Progress& p) { return !p.mothPlaced; }},
    Spot{S::Specimen, "injectMoth", H::SpecimenMothClosed,
         [](const Progress& p) { return p.mothPlaced && !p.mothOpen; }},
    Spot{S::Desk, "kettle", H::DeskKettle, nullptr, nullptr, S::Kettle},
    Spot{S::Desk, "takePitcher", H::DeskPitcher, PitcherLeft},
    Spot{S::Desk, "pitcherPainting", H::DeskPainting},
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

constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color PressedHeater{0.57f, 0.56f, 0.52f, 1.0f};
constexpr qm::Rect Whole{0.0f, 0.0f, 1.0f, 1.0f};

bool IsLivingView(S screen) {
    return screen == S::Living1 || screen == S::Living2 || screen == S::Living3 ||
           screen == S::Living4;
}

bool IsCloseUp(S screen) {
    return std::any_of(Closes.begin(), Closes.end(),
                       [screen](const Close& c) { return c.screen == screen; });
}

bool Shows(const Spot& spot, const Progress& p) {
    return spot.screen == p.screen && (spot.when == nullptr || spot.when(p));
}

// Pages a phone can hold besides the screen's own, decoding ahead.
constexpr std::size_t PagesAheadLimit = 4;

// One change of a field: a flag turned, a count one up, a bit of a mask turned.
constexpr int ChangesPerField = 4;

bool Change(bool& value, int change) {
    value = change == 0 ? !value : value;
    return change == 0;
}

bool Change(std::int32_t& value, int change) {
    value = change == 0 ? value + 1 : value ^ (1 << (change - 1));
    return true;
}

template <typename Other>
bool Change(Other& /*value*/, int /*change*/) {
    return false;
}

// Calls `visit` with every record that differs from `now` by one change of one field.
template <typename Visit>
void ForEachSingleChange(const Progress& now, Visit&& visit) {
    int fields = 0;
    Progress::Fields(now, [&fields](const char* /*key*/, const auto& /*value*/) { ++fields; });
    for (int field = 0; field < fields; ++field) {
        for (int change = 0; change < ChangesPerField; ++change) {
            Progress next = now;
            int index = 0;
            bool changed = false;
            Progress::Fields(next, [&](const char* /*key*/, auto& value) {
                changed = index++ == field ? Change(value, change) : changed;
            });
            if (changed) {
                visit(next);
            }
        }
    }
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
        if (Shows(spot, p)) {
            qm::Button& hotspot = Hot(spot.name, P(spot.area), sends(spot.sends));
            if (spot.opens) {
                hotspot.GetElement().AddBehaviour<HoverAskAhead>(
                    [this, opens = *spot.opens] { AskAheadFor(opens); });
            }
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
                Hot("escape", P(H::ExitOpening));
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
    Element& area = Rect("Floor matchbox", *content_, P(H::FloorMatchbox));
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
        const std::shared_ptr<Texture> room = NamedPage("Living1PitcherTaken");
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
    const auto& centres = H::SideboardWheelCentres;
    for (std::size_t i = 0; i < centres.size() && i < digits.size(); ++i) {
        const qm::Rect area = P(centres[i] - H::SideboardWheelWidth / 2, H::SideboardWheelTop,
                                H::SideboardWheelWidth, H::SideboardWheelHeight);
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
    DrawDigits(owner_.Progress()->mothDigits, H::MothWheelCentres, H::MothWheelTop, "moth");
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
    for (std::size_t i = 0; i < H::HeaterButtons.size(); ++i) {
        const qm::Rect area = P(H::HeaterButtons[i]);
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

// What one tap may show next: the screen its close button returns to, the room's neighbouring
// views, the rooms behind its doors and this screen after one change of its record (a drawer
// opened, a screw out, a thing taken). Close-ups wait for the mouse to rest on their hotspot.
std::vector<std::string> BStageUI::PagesAhead() const {
    const Progress& now = *owner_.Progress();
    const std::string shown = BackgroundOf(now);
    std::vector<std::string> pages;
    const auto add = [&](const Progress& next) {
        std::string page = BackgroundOf(next);
        if (page != shown && std::find(pages.begin(), pages.end(), page) == pages.end()) {
            pages.push_back(std::move(page));
        }
    };
    const auto onScreen = [&add, &now](S screen) {
        Progress next = now;
        next.screen = screen;
        add(next);
    };
    if (now.screen == S::Ending) {
        return pages;
    }
    const auto* close = std::find_if(Closes.begin(), Closes.end(),
                                     [&now](const Close& c) { return c.screen == now.screen; });
    if (close != Closes.end()) {
        onScreen(close->target);
    }
    if (IsLivingView(now.screen)) {
        onScreen(BStageController::TurnedView(now.screen, -1));
        onScreen(BStageController::TurnedView(now.screen, 1));
    }
    for (const Spot& spot : Spots) {
        if (Shows(spot, now) && spot.opens && !IsCloseUp(*spot.opens)) {
            onScreen(*spot.opens);
        }
    }
    // Some changes come only from elsewhere (the curtain, the candle), so they go last.
    ForEachSingleChange(now, add);
    if (pages.size() > PagesAheadLimit) {
        pages.resize(PagesAheadLimit);
    }
    return pages;
}

void BStageUI::AskAheadFor(BScreen screen) {
    Progress next = *owner_.Progress();
    next.screen = screen;
    pages_.AskAhead({BackgroundOf(next)});
}

}  // namespace qm
