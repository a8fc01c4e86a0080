/*
 * Chooses the background for a screen from the progress record and the running animations. PageOf
 * turns them into a page number, and BackgroundOf turns that into a page name, putting specially
 * named pages ahead of numbers where a screen has them. Background then fetches the texture
 * through pages_. The darkness queries work from the same record, so that a room already painted
 * dark can be told from one that needs darkening.
 */
#include <algorithm>
#include <array>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageUI.h"

namespace qm {

namespace {

// The highest open drawer decides: with drawers 0 and 2 both open the page is 42, whatever drawer
// 1 does.
std::int32_t CabinetPage(const BStageProgress& p) {
    if (p.IsDrawerOpen(2)) {
        return 42;
    }
    if (p.IsDrawerOpen(1)) {
        return 41;
    }
    return p.IsDrawerOpen(0) ? 40 : 38;
}

// An open left door outranks the right one, so with both open the page is 60 or 61 and shows the
// left state; PagesOf adds the right door's page separately. With the sink not open, sinkScrews
// decides: 0 gives 54, 1 gives 56 and any other value 151.
std::int32_t SinkPage(const BStageProgress& p) {
    if (p.sinkOpen) {
        if (p.sinkLeftOpen) {
            return p.bedroomKeyTaken ? 61 : 60;
        }
        return p.sinkRightOpen ? 59 : 58;
    }
    if (p.sinkScrews == 0) {
        return 54;
    }
    return p.sinkScrews == 1 ? 56 : 151;
}

// Gives Living2 its number for PageOf and the darkness test only; the picture drawn comes from
// LivingOverviewOf.
std::int32_t Living2Page(const BStageProgress& p) {
    if (p.curtainClosed) {
        return 155;
    }
    return p.doorBUnlocked ? 97 : 96;
}

std::int32_t BookshelfPage(const BStageProgress& p) {
    // Taken is tested before revealed, since a syringe that was taken may still be marked as
    // revealed.
    if (p.syringeTaken) {
        return 90;
    }
    return p.syringeRevealed ? 88 : 87;
}

// A running moth flight overrides the candle's state, frame 0 being page 132. Frames 2 and 3 land
// on 134 and 135, the same pages a lit candle rests on before and after the moth is taken.
std::int32_t HolderPage(const BStageProgress& p, std::int32_t mothFrame) {
    if (mothFrame >= 0) {
        return 132 + mothFrame;
    }
    if (p.candleLit) {
        return p.mothTaken ? 135 : 134;
    }
    return p.candlePlaced ? 112 : 110;
}

std::int32_t CurtainPage(const BStageProgress& p) {
    if (p.curtainClosed) {
        return 120;
    }
    return p.curtainBoltLoose ? 119 : 115;
}

std::int32_t Either(bool condition, std::int32_t yes, std::int32_t no) {
    return condition ? yes : no;
}

// The screens that IsLivingDetail accepts and a closed curtain therefore darkens. A screen left
// out, such as Study, stays at full light. The array takes its size from the list, so adding a
// screen needs no count.
constexpr std::array LivingDetails{
    BScreen::Living1,       BScreen::Living2,      BScreen::Living3,
    BScreen::Living4,       BScreen::Portrait,     BScreen::PitcherPainting,
    BScreen::PitcherPickup, BScreen::Kettle,       BScreen::Bookshelf,
    BScreen::SyringePickup, BScreen::Sideboard,    BScreen::StudyKeyPickup,
    BScreen::SideboardLock, BScreen::WrenchPickup, BScreen::Holder,
    BScreen::FirePainting,  BScreen::Curtain,      BScreen::MatchesFloor,
    BScreen::MatchesPickup, BScreen::MothScene,    BScreen::Specimen,
    BScreen::Desk};

bool ShowsCollectedPitcher(const BStageProgress& p) {
    return p.screen == BScreen::Living1 && p.pitcherTaken;
}

// Both ends of a range count. Page 120, the closed curtain, is dark while 119, the loosened one,
// is not; 128 and 136 fall in the gaps between ranges.
bool ShowsDarkRoom(std::int32_t page) {
    const auto within = [page](std::int32_t first, std::int32_t last) {
        return page >= first && page <= last;
    };
    return page == 113 || page == 120 || page == 122 || within(124, 127) || within(129, 135) ||
           within(137, 145) || within(153, 156);
}

}  // namespace

std::int32_t BStageUI::CurrentPage() const {
    return PageOf(*owner_.Progress(), MotionNow());
}

std::vector<std::string> BStageUI::PagePathsAtRest(const BStageProgress& progress) {
    std::vector<std::string> paths;
    // A default Motion stands for no animation, which needs its frame numbers to be negative:
    // PageOf takes 0 and up as running.
    for (const std::string& name : PagesOf(progress, Motion{})) {
        paths.push_back(BStagePages::Folder + name);
    }
    return paths;
}

// The values are given by position and must follow the order of Motion's members. The door is
// filled in only while a drawer is moving, so that a drawer at rest is not taken for a swinging
// one.
BStageUI::Motion BStageUI::MotionNow() const {
    Motion motion{owner_.Actions().CurtainFallFrame(),
                  owner_.Actions().MothFlightFrame(),
                  owner_.Actions().ExitOpening(),
                  {}};
    if (owner_.Actions().DrawerAnimating()) {
        motion.swingingLeftDoor = owner_.Actions().AnimatingLeftDrawer();
    }
    return motion;
}

std::int32_t BStageUI::PageOf(const BStageProgress& p, const Motion& motion) {
    // The falling curtain takes over whatever the screen is. Frame 0 is page 119, the loosened
    // curtain, and frame 1 is 120, the closed one.
    if (motion.curtainFrame >= 0) {
        return 119 + motion.curtainFrame;
    }
    switch (p.screen) {
        case BScreen::Cabinet:
            return CabinetPage(p);
        case BScreen::BookCover:
            return 43;
        case BScreen::BookPage:
            return 44;
        case BScreen::Bedroom:
            return Either(p.doorAUnlocked, 69, 47);
        case BScreen::DoorA:
            return Either(p.doorAUnlocked, 50, 48);
        case BScreen::Floor:
            return Either(p.screwdriverTaken, 53, 51);
        case BScreen::Sink:
            return SinkPage(p);
        case BScreen::Cups:
            return 62;
        case BScreen::Living1:
            return Either(p.curtainClosed, 154, 64);
        case BScreen::Living2:
            return Living2Page(p);
        case BScreen::Living3:
            return Either(p.curtainClosed, 156, 66);
        case BScreen::Living4:
            return Either(p.curtainClosed, 153, 67);
        case BScreen::Study:
            return 68;
        case BScreen::Portrait:
            return 70;
        case BScreen::PitcherPainting:
            return 73;
        case BScreen::PitcherPickup:
            return Either(p.pitcherTaken, 75, 64);
        case BScreen::Kettle:
            return 76;
        case BScreen::Bookshelf:
            return BookshelfPage(p);
        case BScreen::SyringePickup:
            return Either(p.syringeTaken, 90, 88);
        case BScreen::Sideboard:
            return Either(p.studyKeyTaken, 98, 92);
        case BScreen::StudyKeyPickup:
            return Either(p.studyKeyTaken, 95, 93);
        case BScreen::SideboardLock:
            return 99;
        case BScreen::WrenchPickup:
            return Either(p.wrenchTaken, 103, 101);
        case BScreen::GreenMoth:
            return 105;
        case BScreen::StudyShelf:
        case BScreen::CandlePickup:
            return Either(p.candleTaken, 109, 107);
        case BScreen::Holder:
            return HolderPage(p, motion.mothFrame);
        case BScreen::FirePainting:
            return 113;
        case BScreen::Curtain:
            return CurtainPage(p);
        case BScreen::MatchesFloor:
            return Either(p.matchesTaken, 123, 121);
        case BScreen::MatchesPickup:
            return Either(p.matchesTaken, 123, 122);
        case BScreen::MothScene:
            return 134;
        case BScreen::Specimen:
            return 140;
        case BScreen::DoorC:
            // Once the player can escape the page is 150, but while the exit is opening it goes
            // back to 147.
            return Either(p.CanEscape() && !motion.exitOpening, 150, 147);
        case BScreen::Ending:
            return 149;
        case BScreen::Desk:
            return Either(p.pitcherTaken, 75, 72);
    }
    // Reached by a screen without a case; it falls back to the page of the cabinet with its
    // drawers shut.
    return 38;
}

// The named pages are settled before PageOf is asked, so a curtain frame does not change them; it
// shows only on screens that reach the last line.
std::string BStageUI::BackgroundOf(const BStageProgress& p, const Motion& motion) {
    if (p.screen == BScreen::MatchesFloor) {
        return "MatchesFloorBase";
    }
    if (ShowsCollectedPitcher(p)) {
        return p.curtainClosed ? "Living1PitcherTakenDark" : PitcherTakenRoom;
    }
    if (p.screen == BScreen::SideboardLock) {
        return "SideboardLockBlank";
    }
    if (p.screen == BScreen::Living2) {
        return LivingOverviewOf(p);
    }
    if (p.screen == BScreen::Cups && p.doorAUnlocked) {
        return "CupsDoorOpen";
    }
    return std::to_string(PageOf(p, motion));
}

// The tests run from the locked door onwards, so candle pages appear only once door B is unlocked.
// A placed candle with the curtain closed gives Living2CandlePlacedDark; the lit candle has one
// page for both lights.
std::string BStageUI::LivingOverviewOf(const BStageProgress& p) {
    const std::string light = p.curtainClosed ? "Dark" : "Bright";
    if (!p.doorBUnlocked) {
        return "Living2RightOpen" + light;
    }
    if (p.candleLit) {
        return "Living2CandleLit";
    }
    if (p.candlePlaced) {
        return "Living2CandlePlaced" + light;
    }
    return "Living2BothOpen" + light;
}

std::shared_ptr<Texture> BStageUI::Background() {
    const BStageProgress& p = *owner_.Progress();
    if (p.screen == BScreen::Ending) {
        return nullptr;  // the film's blackout covers the page, and its frames need the room
    }
    return pages_.Shown(BackgroundOf(p, MotionNow()));
}

std::shared_ptr<Texture> BStageUI::NamedPage(const std::string& name) {
    return pages_.Shown(name);
}

// Nothing, and no warning, for a picture that is not there: the callers decide what to say.
std::shared_ptr<Texture> BStageUI::LoadTexture(const std::string& path) const {
    Resources& resources = owner_.GetEngine().GetResources();
    return resources.Exists(path, ResourceKind::Texture) ? resources.LoadTexture(path) : nullptr;
}

std::shared_ptr<Texture> BStageUI::Page(std::int32_t number) {
    const std::string name = std::to_string(number);
    // Asked before Shown, so that the error is logged for a page not held until now, and a missing
    // page that is already held stays quiet.
    const bool known = pages_.IsHeld(name);
    std::shared_ptr<Texture> texture = pages_.Shown(name);
    if (!texture && !known) {
        Log::Error(MissingPageError + name);
    }
    return texture;
}

bool BStageUI::IsLivingDetail() const {
    const BScreen screen = owner_.Progress()->screen;
    return std::find(LivingDetails.begin(), LivingDetails.end(), screen) != LivingDetails.end();
}

float BStageUI::EnvironmentOpacity() const {
    // Both conditions are needed: Specimen with the curtain closed gives 0.4, Study gives 0 either
    // way.
    return owner_.Progress()->curtainClosed && IsLivingDetail() ? 0.4f : 0.0f;
}

bool BStageUI::CollectedPitcherOverview() const {
    return ShowsCollectedPitcher(*owner_.Progress());
}

// The background already shows the dark room, so no darkness is laid over it.
bool BStageUI::PreDarkenedBackground() const {
    const BStageProgress& p = *owner_.Progress();
    // Living2 counts even with the curtain open, which changes nothing as EnvironmentOpacity is 0
    // then.
    return p.screen == BScreen::Living2 || (CollectedPitcherOverview() && p.curtainClosed) ||
           ShowsDarkRoom(CurrentPage());
}

}  // namespace qm
