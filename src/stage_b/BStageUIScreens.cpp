/*
 * Builds what lies over a screen's page (hotspots, the close button, turning arrows, lock digits
 * and small patches) and works out which pages to ask for before the next tap. Two constant
 * tables, Spots and Closes, drive both jobs: DrawScreen turns their entries for the current screen
 * into buttons, and the look-ahead reads the same entries to guess where a tap may lead. The
 * drawing code reads the owner's record and leaves changes to the owner, which gets an action key
 * or a screen to open. The look-ahead works on copies of that record, each with one change or
 * another screen, and lets PagesOf name the pages they would need. PagesInOrder then keeps the
 * first few, so the order in which PagesAhead offers them is their priority.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "artwork/InGameNavigationArtwork.h"
#include "artwork/PuzzleCloseGraphic.h"
#include "platform/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "stage_b/BAction.h"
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
// own name. One that `opens` a screen has its page asked for while the mouse is on it. One
// that `changes` a field of the record (named as the record names it) does so with the item
// it `uses` selected, or with none.
struct Spot {
    S screen;
    const char* name;
    PixelRect area;
    bool (*when)(const Progress&) = nullptr;
    // Left null for most entries whose name is itself an action key. It is needed where two
    // hotspots of one screen do the same thing under different names, as "Desk painting overview"
    // sends "desk".
    const char* sends = nullptr;
    std::optional<S> opens = std::nullopt;
    // Compared as text with the keys that Progress::Fields hands out, so it must be spelled
    // exactly like them. It only ranks pages to ask for; the tap itself goes by the key that is
    // sent.
    const char* changes = nullptr;
    std::optional<BItem> uses = std::nullopt;
};

// Having an entry of this kind is what makes a screen a close-up, both for the close button and
// for IsCloseUp.
struct Close {
    S screen;
    // Still needed when an action is given: the button then sends the action, but the look-ahead
    // takes this screen as the one behind the close button.
    S target;
    const char* action = nullptr;
};

// This and Locked are exact opposites. The bedroom lists its lamp, sink and water twice, once with
// each, so that just one area of each pair exists at a time.
bool Unlocked(const Progress& p) {
    return p.doorAUnlocked;
}
bool Locked(const Progress& p) {
    return !p.doorAUnlocked;
}
bool PitcherLeft(const Progress& p) {
    return !p.pitcherTaken;
}
// Shared by the sideboard and the key's own pickup screen, so on the pickup screen too the hotspot
// needs the right door to be open in the record.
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

// A hotspot that changes a field of the record, with the item it uses selected or with none.
constexpr Spot Changing(S screen, const char* name, PixelRect area, bool (*when)(const Progress&),
                        const char* changes, std::optional<BItem> uses = std::nullopt) {
    // Leaves `sends` and `opens` empty: the hotspot sends its own name, and its target pages are
    // found through the changed field instead of through a screen.
    return Spot{screen, name, area, when, nullptr, std::nullopt, changes, uses};
}

// Each screen's hotspots in drawing order; a later one lies above an earlier one.
constexpr std::array Spots{
    Spot{S::Cabinet, "cabinet", H::Cabinet},
    Changing(S::Cabinet, "drawer0", H::CabinetDrawers[0], nullptr, "drawerMask"),
    Changing(S::Cabinet, "drawer1", H::CabinetDrawers[1], nullptr, "drawerMask"),
    Changing(S::Cabinet, "drawer2", H::CabinetDrawers[2], nullptr, "drawerMask"),
    Spot{S::Cabinet, "book", H::CabinetBook,
         [](const Progress& p) { return (p.drawerMask & 4) != 0; }, nullptr, S::BookCover},
    Spot{S::BookCover, "openBook", H::BookCover, nullptr, nullptr, S::BookPage},
    Spot{S::Bedroom, "floor", H::BedroomLampUnlocked, Unlocked, nullptr, S::Floor},
    Spot{S::Bedroom, "floor", H::BedroomLampLocked, Locked, nullptr, S::Floor},
    Spot{S::Bedroom, "sink", H::BedroomSinkUnlocked, Unlocked, nullptr, S::Sink},
    Spot{S::Bedroom, "sink", H::BedroomSinkLocked, Locked, nullptr, S::Sink},
    Spot{S::Bedroom, "enterLiving", H::BedroomExit, Unlocked, nullptr, S::Living2},
    Spot{S::Bedroom, "doorA", H::BedroomDoorA, Locked, nullptr, S::DoorA},
    Spot{S::Bedroom, "cups", H::BedroomWaterUnlocked, Unlocked, nullptr, S::Cups},
    Spot{S::Bedroom, "cups", H::BedroomWaterLocked, Locked, nullptr, S::Cups},
    Changing(S::DoorA, "unlockA", H::DoorALock, nullptr, "doorAUnlocked", BItem::BedroomKey),
    Spot{S::DoorA, "enterLiving", H::DoorAOpening, Unlocked, nullptr, S::Living2},
    Changing(
        S::Floor, "takeScrewdriver", H::FloorScrewdriver,
        [](const Progress& p) { return !p.screwdriverTaken; }, "screwdriverTaken"),
    Changing(
        S::Sink, "sinkLeftDoor", H::SinkLeftDoorOpen,
        [](const Progress& p) { return p.sinkOpen && p.sinkLeftOpen; }, "sinkLeftOpen"),
    Changing(
        S::Sink, "sinkLeftDoor", H::SinkLeftDoorShut,
        [](const Progress& p) { return p.sinkOpen && !p.sinkLeftOpen; }, "sinkLeftOpen"),
    Changing(
        S::Sink, "sinkRightDoor", H::SinkRightDoorOpen,
        [](const Progress& p) { return p.sinkOpen && p.sinkRightOpen; }, "sinkRightOpen"),
    Changing(
        S::Sink, "sinkRightDoor", H::SinkRightDoorShut,
        [](const Progress& p) { return p.sinkOpen && !p.sinkRightOpen; }, "sinkRightOpen"),
    Changing(
        S::Sink, "takeBedroomKey", H::SinkKey,
        [](const Progress& p) { return p.CanTakeBedroomKey(); }, "bedroomKeyTaken"),
    Changing(
        S::Sink, "screw0", H::SinkScrews[0],
        [](const Progress& p) { return !p.sinkOpen && (p.sinkScrews & 1) == 0; }, "sinkScrews",
        BItem::Screwdriver),
    Changing(
        S::Sink, "screw1", H::SinkScrews[1],
        [](const Progress& p) { return !p.sinkOpen && (p.sinkScrews & 2) == 0; }, "sinkScrews",
        BItem::Screwdriver),
    Changing(S::Cups, "fillPitcher", H::CupsTap, nullptr, "pitcherFill", BItem::Pitcher),
    Spot{S::Living1, "desk", H::LivingDesk, nullptr, nullptr, S::Desk},
    Spot{S::Living1, "Desk painting overview", H::LivingDeskPainting, nullptr, "desk", S::Desk},
    Spot{S::Living1, "workPainting", H::WorkPainting},
    Spot{S::Living1, "specimen", H::SpecimenTable, nullptr, nullptr, S::Specimen},
    Changing(
        S::Living2, "doorB", H::StudyDoorB, [](const Progress& p) { return !p.doorBUnlocked; },
        "doorBUnlocked", BItem::StudyKey),
    Spot{S::Living2, "doorB", H::StudyDoorB, [](const Progress& p) { return p.doorBUnlocked; },
         nullptr, S::Study},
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
    Changing(S::PitcherPickup, "takePitcher", H::PickupPitcher, PitcherLeft, "pitcherTaken"),
    Changing(S::Kettle, "pour", H::KettlePour, nullptr, "kettleStage", BItem::Pitcher),
    Changing(
        S::Bookshelf, "takeSyringe", H::Syringe,
        [](const Progress& p) { return !p.syringeTaken && p.syringeRevealed; }, "syringeTaken"),
    Changing(
        S::Bookshelf, "bookSyringe", H::Syringe,
        [](const Progress& p) { return !p.syringeTaken && !p.syringeRevealed; }, "syringeRevealed"),
    Changing(S::SyringePickup, "takeSyringe", H::Syringe, SyringeLeft, "syringeTaken"),
    Changing(S::Sideboard, "rightDoor", H::SideboardRightDoor, nullptr, "sideboardRightOpen"),
    Changing(
        S::Sideboard, "leftDoor", H::SideboardOpenFront,
        [](const Progress& p) { return p.sideboardLeftOpen; }, "sideboardLeftOpen"),
    Spot{S::Sideboard, "leftDoor", H::SideboardClosedFront,
         [](const Progress& p) { return !p.sideboardLeftOpen && !p.sideboardLeftUnlocked; },
         nullptr, S::SideboardLock},
    Changing(
        S::Sideboard, "leftDoor", H::SideboardClosedFront,
        [](const Progress& p) { return !p.sideboardLeftOpen && p.sideboardLeftUnlocked; },
        "sideboardLeftOpen"),
    Changing(S::Sideboard, "takeStudyKey", H::StudyKey, StudyKeyLeft, "studyKeyTaken"),
    Changing(S::Sideboard, "takeWrench", H::Wrench, WrenchLeft, "wrenchTaken"),
    Changing(S::StudyKeyPickup, "takeStudyKey", H::StudyKey, StudyKeyLeft, "studyKeyTaken"),
    Changing(S::WrenchPickup, "takeWrench", H::Wrench, WrenchLeft, "wrenchTaken"),
    Changing(S::StudyShelf, "candlePickup", H::Candle, CandleLeft, "candleTaken"),
    Changing(S::CandlePickup, "takeCandle", H::Candle, CandleLeft, "candleTaken"),
    Spot{S::Holder, "firePainting", H::HolderFirePainting},
    Changing(
        S::Holder, "placeCandle", H::HolderPlaceCandle,
        [](const Progress& p) { return !p.candlePlaced; }, "candlePlaced", BItem::Candle),
    Changing(
        S::Holder, "lightCandle", H::HolderLightCandle,
        [](const Progress& p) { return p.candlePlaced && !p.candleLit; }, "candleLit",
        BItem::Matches),
    Changing(
        S::Holder, "takeMoth", H::HolderFallenMoth,
        [](const Progress& p) {
            // A lit candle is not enough, since the moth lands later. Between lighting and landing
            // the record has candleLit without mothFallen, the state in which StartedBy begins the
            // flight, and there is nothing to take yet.
            return p.candlePlaced && p.candleLit && p.mothFallen && !p.mothTaken;
        },
        "mothTaken"),
    Changing(
        S::Curtain, "curtainBolt", H::CurtainBolt,
        [](const Progress& p) { return !p.curtainBoltLoose; }, "curtainBoltLoose", BItem::Wrench),
    Changing(
        S::Curtain, "closeCurtain", H::CurtainPull,
        [](const Progress& p) { return p.curtainBoltLoose && !p.curtainClosed; }, "curtainClosed"),
    Changing(S::MatchesFloor, "matchesPickup", H::FloorMatchbox, MatchesLeft, "matchesTaken"),
    Changing(S::MatchesPickup, "takeMatches", H::PickupMatches, MatchesLeft, "matchesTaken"),
    Changing(S::MothScene, "takeMoth", H::MothSceneMoth, MothLeft, "mothTaken"),
    Changing(
        S::Specimen, "placeMoth", H::SpecimenBoard, [](const Progress& p) { return !p.mothPlaced; },
        "mothPlaced", BItem::Moth),
    Changing(
        S::Specimen, "injectMoth", H::SpecimenMothClosed,
        [](const Progress& p) { return p.mothPlaced && !p.mothOpen; }, "mothOpen", BItem::Syringe),
    Spot{S::Desk, "kettle", H::DeskKettle, nullptr, nullptr, S::Kettle},
    Changing(S::Desk, "takePitcher", H::DeskPitcher, PitcherLeft, "pitcherTaken"),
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

// Whether "prefix0" to "prefix<count - 1>" are all action keys, as the numbered wheels and
// buttons send them.
constexpr bool NumberedKeys(std::string_view prefix, std::size_t count) {
    // Each index must find its own key. For the prefix "side" and index 2 a key of five characters
    // is sought that starts with "side" and ends in '2'. Only one digit is compared, so this works
    // for counts up to 10.
    for (std::size_t index = 0; index < count; ++index) {
        const bool known = std::any_of(BActionKeys.begin(), BActionKeys.end(), [&](auto key) {
            return key.size() == prefix.size() + 1 && key.starts_with(prefix) &&
                   key.back() == static_cast<char>('0' + index);
        });
        if (!known) {
            return false;
        }
    }
    return true;
}

// Every key a hotspot of this file sends is one the actions know, checked as it compiles.
constexpr bool SendsOnlyActionKeys() {
    // The key tested is the one a tap sends: `sends` when set, otherwise the name. A name that is
    // only a label, with `sends` beside it, may therefore be anything.
    for (const Spot& spot : Spots) {
        if (!BActionOf(spot.sends != nullptr ? spot.sends : spot.name)) {
            return false;
        }
    }
    // A close button without an action opens its target directly and sends no key, so only the
    // entries with one are tested.
    for (const Close& close : Closes) {
        if (close.action != nullptr && !BActionOf(close.action)) {
            return false;
        }
    }
    // These keys are not in the tables: the drawing code puts the numbered ones together from a
    // prefix and an index. The counts come from the same arrays that place the wheels and buttons,
    // so adding a wheel without its action stops the build.
    return NumberedKeys("side", H::SideboardWheelCentres.size()) &&
           NumberedKeys("heat", H::HeaterButtons.size()) &&
           NumberedKeys("moth", H::MothWheelCentres.size()) && BActionOf("escape") &&
           BActionOf("deselect");
}
static_assert(SendsOnlyActionKeys(), "a hotspot sends a key that no action handles");

// Pages with a close mark painted in, covered by a stretched pixel column of the same page.
constexpr std::array<std::int32_t, 9> BakedClosePages{71, 73, 74, 89, 94, 102, 108, 113, 122};

// The colour of buttons that must catch taps without being seen; the page or the artwork below
// shows what there is to tap.
constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
// In fractions, not page pixels: the full area of a parent element or of a texture.
constexpr qm::Rect Whole{0.0f, 0.0f, 1.0f, 1.0f};

bool IsLivingView(S screen) {
    return screen == S::Living1 || screen == S::Living2 || screen == S::Living3 ||
           screen == S::Living4;
}

// Goes by the Closes table alone. BookCover has no entry there, so it counts with the rooms
// although it shows a single object.
bool IsCloseUp(S screen) {
    return std::any_of(Closes.begin(), Closes.end(),
                       [screen](const Close& c) { return c.screen == screen; });
}

// Used for drawing and for looking ahead alike, so a hotspot that is not on screen never counts as
// a possible next tap.
bool Shows(const Spot& spot, const Progress& p) {
    return spot.screen == p.screen && (spot.when == nullptr || spot.when(p));
}

// Pages a phone can hold besides the screen's own, decoding ahead.
constexpr std::size_t PagesAheadLimit = 4;

// One change of a field: a flag turned, a count one up, a bit of a mask turned.
constexpr int ChangesPerField = 4;

// A flag has just one other value, so only change 0 counts. The remaining changes leave it alone
// and report false, which keeps them from giving the same record again.
bool Change(bool& value, int change) {
    value = change == 0 ? !value : value;
    return change == 0;
}

// Change 0 counts up and changes 1 to 3 turn bits 0 to 2, as the code does not know whether a
// number is a count or a mask. A value of 5 gives 6, 4, 7 and 1. A value of 0 gives 1 twice, which
// does no harm because PagesInOrder drops repeated pages.
bool Change(std::int32_t& value, int change) {
    value = change == 0 ? value + 1 : value ^ (1 << (change - 1));
    return true;
}

// Catches the types the two overloads above do not take, such as text. Such a field yields no
// record, so a change of it is not looked ahead for.
template <typename Other>
bool Change(Other& /*value*/, int /*change*/) {
    return false;
}

// Calls `visit` with the key of every field and each record that differs from `now` by one
// change of that field.
template <typename Visit>
void ForEachSingleChange(const Progress& now, Visit&& visit) {
    // The keys are gathered first because Fields can only walk a whole record; each later walk
    // then picks out one field by its key. The views do not copy the text, so the names must
    // outlive this call.
    std::vector<std::string_view> keys;
    Progress::Fields(now, [&keys](const char* key, const auto& /*value*/) { keys.push_back(key); });
    for (const std::string_view key : keys) {
        for (int change = 0; change < ChangesPerField; ++change) {
            // A fresh copy for every change, or the changes would pile up and the record would
            // differ from `now` in more than one place.
            Progress next = now;
            bool changed = false;
            Progress::Fields(next, [&](const char* field, auto& value) {
                // The walk goes on past the matching field, so for the others `changed` has to
                // keep the value it already has. The key is a string view, which makes this a
                // comparison of text and not of pointers.
                changed = key == field ? Change(value, change) : changed;
            });
            if (changed) {
                // The record lives only until the end of this step; a visitor that wants to keep
                // it has to copy it.
                visit(key, next);
            }
        }
    }
}

// How likely a change of a field is the next tap's, likeliest first: a hotspot here makes it
// with the item now selected, or with none; else it takes another item or happens elsewhere.
enum class ChangeLikelihood { SelectedItem, PlainTap, Unlikely, Count };

// Starts from the least likely rank and lets each matching hotspot on show improve it. With the
// screwdriver selected at a shut sink, a remaining screw gives "sinkScrews" the rank SelectedItem;
// with nothing selected it stays Unlikely, because a plain tap would not turn the screw.
ChangeLikelihood LikelihoodOf(const Progress& now, std::string_view key) {
    ChangeLikelihood likelihood = ChangeLikelihood::Unlikely;
    for (const Spot& spot : Spots) {
        if (Shows(spot, now) && spot.changes != nullptr && key == spot.changes) {
            const ChangeLikelihood tap = !spot.uses ? ChangeLikelihood::PlainTap
                                         : now.HasSelected(*spot.uses)
                                             ? ChangeLikelihood::SelectedItem
                                             : ChangeLikelihood::Unlikely;
            // The enumerators run from likeliest to least likely, so the smaller one wins.
            // Reordering them would turn this choice around.
            likelihood = std::min(likelihood, tap);
        }
    }
    return likelihood;
}

using ChangesByLikelihood =
    std::array<std::vector<Progress>, static_cast<std::size_t>(ChangeLikelihood::Count)>;

// The rank belongs to the field and not to the single change, so the up to four records of one
// number land in the same list. Inside a list they keep the order in which Fields names them.
ChangesByLikelihood SingleChangesByLikelihood(const Progress& now) {
    ChangesByLikelihood changes;
    ForEachSingleChange(now, [&](std::string_view key, const Progress& next) {
        changes.at(static_cast<std::size_t>(LikelihoodOf(now, key))).push_back(next);
    });
    return changes;
}

// Calls `visit` with each screen one tap opens from the screen of `now`: the way back, the
// room's neighbouring views, the rooms behind its doors, then its close-ups.
template <typename Visit>
void ForEachScreenOneTapAway(const Progress& now, Visit&& visit) {
    const auto* close = std::find_if(Closes.begin(), Closes.end(),
                                     [&now](const Close& c) { return c.screen == now.screen; });
    if (close != Closes.end()) {
        visit(close->target);
    }
    // The arrows of a living room view are not in the Spots table, so the views they lead to are
    // added here.
    if (IsLivingView(now.screen)) {
        visit(BStageController::TurnedView(now.screen, -1));
        visit(BStageController::TurnedView(now.screen, 1));
    }
    // Two passes over the same table, rooms first and close-ups second, since the pages kept are
    // few. In Living2 with door B unlocked this visits the Study and the Bedroom before the
    // Holder, whatever their order in the table.
    for (const bool closeUps : {false, true}) {
        for (const Spot& spot : Spots) {
            if (Shows(spot, now) && spot.opens && IsCloseUp(*spot.opens) == closeUps) {
                visit(*spot.opens);
            }
        }
    }
}

// The next frame of a running sequence; at its last frame, the record at rest.
BStageUI::Motion NextFrame(const BStageUI::Motion& motion) {
    // A negative frame means that the sequence is not running and stays so. With 4 frames, 2
    // becomes 3, 3 becomes -1 and -1 stays -1.
    const auto next = [](std::int32_t frame, std::int32_t frames) {
        return frame >= 0 && frame + 1 < frames ? frame + 1 : -1;
    };
    return {next(motion.curtainFrame, BStageController::CurtainFrames),
            next(motion.mothFrame, BStageController::MothFrames), false, std::nullopt};
}

// A record at rest shows no sequence, but for a candle lit under a moth that has not landed
// yet: its flight begins.
BStageUI::Motion StartedBy(const Progress& next) {
    // PagesOf needs a motion as well as a record. Without this start, the look-ahead for lighting
    // the candle would ask for the record at rest and not for the first frame of the flight.
    BStageUI::Motion motion;
    if (next.candleLit && !next.mothFallen) {
        motion.mothFrame = 0;
    }
    return motion;
}

// Pages in the order they were offered, each once, none of those on show, up to the cap.
class PagesInOrder {
public:
    // Takes the pages now on show, so that none of the few places is spent on a page that is
    // already there.
    explicit PagesInOrder(std::vector<std::string> shown) : shown_(std::move(shown)) {}

    // Once the cap is reached further names are ignored, so callers must offer the likeliest
    // first. A screen that needs two pages when one place is left gets only the first of them.
    void Offer(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            if (pages_.size() < PagesAheadLimit && !Holds(shown_, name) && !Holds(pages_, name)) {
                pages_.push_back(name);
            }
        }
    }
    // Moves the list out, so this is the last call to make on the object.
    std::vector<std::string> Take() { return std::move(pages_); }

private:
    static bool Holds(const std::vector<std::string>& pages, const std::string& name) {
        return std::find(pages.begin(), pages.end(), name) != pages.end();
    }

    std::vector<std::string> shown_;
    std::vector<std::string> pages_;
};

}  // namespace

// Needs a record to exist, as the owner's pointer is used without a test. The order of the steps
// is the order of the layers: patches and loose pictures come first, then the close button, then
// the hotspots, and last the extras and the turning arrows.
void BStageUI::DrawScreen() {
    const Progress& p = *owner_.Progress();
    const S screen = p.screen;
    // The page on show has the right door shut in this state, so the open door is cut from another
    // page and laid over it before any hotspot is placed.
    if (ShowsBothSinkDoorsOpen(p)) {
        Patch("Open right sink door", RightSinkDoorPage, P(1012, 402, 535, 678), std::nullopt,
              false);
    }
    if (screen == S::MatchesFloor && !p.matchesTaken) {
        DrawFloorMatchbox();
    }
    // Turns a key from the tables into a tap action. A null key gives an empty action, which
    // leaves the choice to the receiver: BackTo then opens its target, and Hot gets no action
    // beside the spot's name.
    const auto sends = [this](const char* key) -> Action {
        if (key == nullptr) {
            return {};
        }
        // The lambda holds its own copy of the key, since it runs at a later tap, long after this
        // function has returned.
        return [this, name = std::string(key)] { owner_.Act(name); };
    };
    const auto* close = std::find_if(Closes.begin(), Closes.end(),
                                     [screen](const Close& c) { return c.screen == screen; });
    if (close != Closes.end()) {
        BackTo(close->target, sends(close->action));
    }
    for (const Spot& spot : Spots) {
        if (Shows(spot, p)) {
            // Several entries can share a name, such as the two for "leftDoor" at the shut
            // sideboard. Their conditions exclude each other, so only one of those is placed at a
            // time.
            qm::Button& hotspot = Hot(spot.name, P(spot.area), sends(spot.sends));
            if (spot.opens) {
                // The screen is captured by value because the behaviour outlives this loop.
                // Hovering only asks for pages; it is the tap that opens the screen.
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

// Holds what the tables cannot express: text, digits and hotspots whose number or place is
// computed.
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
            // The way out takes the place of the lock once the record allows an escape. While the
            // exit is already opening the lock is drawn instead, so the escape hotspot is not
            // offered a second time.
            if (p.CanEscape() && !owner_.Actions().ExitOpening()) {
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

// The outer element has the same area as the hotspot, and the picture is fitted inside it, so the
// picture stays within the place that takes the tap.
void BStageUI::DrawFloorMatchbox() {
    Element& area = Rect("Floor matchbox", *content_, P(H::FloorMatchbox));
    const std::shared_ptr<Texture> picture = Item("火柴");
    RawImage& matches = Raw("Floor matchbox PNG", area, Whole, picture);
    // The picture may be absent, and a height of zero would make the division below invalid. In
    // both cases the fitter is left out. A picture of 200 by 100 would get a ratio of 2.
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
        // Stretches a strip one pixel wide, taken at x 1681 just left of the mark, over the 58
        // pixels from 1684 on. Top and height are the same in both rectangles, so each row is
        // filled with its own colour. This comes before the early return below, so the painted
        // mark is hidden even while no button is there.
        Raw("Cover baked close", *content_, P(1684, 73, 58, 91), Page(page), P(1681, 73, 1, 91));
    }
    // While an item is being shown or inspected, or a transition runs, the screen cannot be left
    // by this button.
    if (owner_.ShowcasedItem() || owner_.InspectionOpen() || owner_.Transitioning()) {
        return;
    }
    // The plain case of going back. When the table gives an action, as BookPage does with
    // "finishBook", that action decides what follows and the target is not used here.
    if (!action) {
        action = [this, target] { owner_.Open(target, target); };
    }
    // The button itself is clear and only takes the taps; the cross is a child drawn over it. That
    // child must not be a raycast target, or it would lie between the pointer and the button.
    qm::Button& close =
        Button("Close", *content_, P(1625, 80, 95, 95), "", std::move(action), Clear);
    Rect("Close artwork", close.GetElement(), Whole)
        .AddBehaviour<PuzzleCloseGraphic>()
        .SetRaycastTarget(false);
}

void BStageUI::RoomArrows() {
    if (RepairsPaintedArrows(*owner_.Progress())) {
        const std::shared_ptr<Texture> room = NamedPage(PitcherTakenRoom);
        for (const auto& [name, area] :
             {std::pair{"Original left arrow repair", P(8, 480, 57, 120)},
              std::pair{"Original right arrow repair", P(1640, 500, 65, 120)}}) {
            // Source and destination are the same rectangle: the two pages show the same room in
            // the same place, so a piece of one fits the other without moving it.
            Raw(name, *content_, area, room, area);
        }
    }
    // On the floor at either side, below the furniture along the walls (the desk, the specimen
    // table, the lamp table) and left of the inventory.
    Direction("Left view", P(15, 760, 96, 96), -1, [this] { owner_.MoveView(-1); });
    // The steps of -1 and 1 match those ForEachScreenOneTapAway passes to TurnedView; a change to
    // one belongs in the other too.
    Direction("Right view", P(1615, 760, 96, 96), 1, [this] { owner_.MoveView(1); });
}

// Only the sign of the rotation is used, to choose which way the arrow faces. Where the view turns
// is up to the action, so the two must agree at the call.
void BStageUI::Direction(const std::string& name, const qm::Rect& area, int rotation,
                         Action action) {
    qm::Button& button = Button(name, *content_, area, "", std::move(action), Clear);
    InGameNavigationArtwork::AddArrow(button.GetElement(), rotation < 0);
}

void BStageUI::DrawSideboardDigits() {
    const std::string& digits = owner_.Progress()->sideboardDigits;
    const auto& centres = H::SideboardWheelCentres;
    // Bounded by both lengths, so a text shorter than the row of wheels leaves the last ones
    // without digit and hotspot, and a longer one is cut.
    for (std::size_t i = 0; i < centres.size() && i < digits.size(); ++i) {
        // The table holds the centres of the wheels and a rectangle needs its left edge, hence
        // half the width is taken off. Label and hotspot share this area, so the whole wheel can
        // be tapped.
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

// The prefix names the labels and also forms the action key, so "moth" and index 1 send "moth1". A
// new prefix needs its keys among the actions, as SendsOnlyActionKeys checks for the existing
// ones.
void BStageUI::DrawDigits(const std::string& digits, std::span<const float> centres, float top,
                          const std::string& prefix) {
    for (std::size_t i = 0; i < digits.size() && i < centres.size(); ++i) {
        const float c = centres[i];
        const std::string index = std::to_string(i);
        Label(prefix + " digit " + index, *content_, P(c - 30, top + 1, 61, 59),
              std::string(1, digits[i]), 43, Black)
            .SetOverflow(TextOverflow::Overflow);
        const std::string key = prefix + index;
        // The tap area is larger than the digit and surrounds it. For a centre at 800 the label
        // spans 770 to 831 and the button 753 to 848. The key is copied into the action because
        // the loop's variable is gone when the tap comes.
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
    // A pressed button is cut from the pad as the boiling water leaves it, every button in.
    const float shade = EnvironmentOpacity() > 0.0f && !PreDarkenedBackground() ? 0.6f : 1.0f;
    for (std::size_t i = 0; i < H::HeaterButtons.size(); ++i) {
        const qm::Rect area = P(H::HeaterButtons[i]);
        const auto step = static_cast<std::int32_t>(i);
        // At stage 1 the buttons before heatStep are in: with heatStep 2 those are buttons 0 and
        // 1. Beyond stage 1 all of them show as pressed, whatever heatStep says.
        if (p.kettleStage > 1 || step < p.heatStep) {
            // Cut from the same place it is drawn to. The shade lowers the piece to 0.6 when the
            // surroundings are darkened by an overlay opacity and not already in the background,
            // so that it does not stand out.
            Raw("Pressed heater button " + std::to_string(i), *content_, area,
                NamedPage(HeaterPressedPage), area, Color{shade, shade, shade, 1.0f});
        }
        // All buttons can be tapped during this stage, the pressed ones too; judging the order is
        // left to the action. After it none can.
        if (p.kettleStage == 1) {
            Hot("heat" + std::to_string(i), area);
        }
    }
}

// Page 64 has arrows of its own painted in; the pitcher-taken view has none there.
bool BStageUI::RepairsPaintedArrows(const Progress& p) {
    return IsLivingView(p.screen) && PageOf(p, {}) == 64 && !p.pitcherTaken;
}

// Pages with the left door open show the right one shut.
bool BStageUI::ShowsBothSinkDoorsOpen(const Progress& p) {
    // With one door open or none, the page on show is enough and no patch is laid over it.
    return p.screen == S::Sink && p.sinkLeftOpen && p.sinkRightOpen;
}

// What one tap may show next, likeliest first: what the selected item does to a hotspot here,
// the next frame of a running sequence, what a plain tap on a hotspot here changes, the
// screens one tap opens, then any other single change of the record. Each screen brings
// every page it draws.
std::vector<std::string> BStageUI::PagesAhead() const {
    const Progress& now = *owner_.Progress();
    // No further tap on a hotspot is expected after the ending has begun, so nothing is asked for.
    if (now.screen == S::Ending) {
        return {};
    }
    const Motion motion = MotionNow();
    // Built from the motion as well as the record, so during a sequence the frame now on show is
    // what gets left out.
    PagesInOrder pages(PagesOf(now, motion));
    const auto offer = [&pages](const Progress& next) {
        pages.Offer(PagesOf(next, StartedBy(next)));
    };
    const ChangesByLikelihood changes = SingleChangesByLikelihood(now);
    const auto offerChanges = [&](ChangeLikelihood likelihood) {
        for (const Progress& next : changes.at(static_cast<std::size_t>(likelihood))) {
            offer(next);
        }
    };
    // The calls from here to the end form the ranking. Since only the first four new pages are
    // kept, moving a call changes which pages are ready at the next tap.
    offerChanges(ChangeLikelihood::SelectedItem);
    pages.Offer(PagesOf(now, NextFrame(motion)));
    offerChanges(ChangeLikelihood::PlainTap);
    // A phone has no hover, so the close-ups count too.
    ForEachScreenOneTapAway(now, [&offer, &now](S screen) {
        // Only the screen differs in the copy; doors, items and masks stay as they are, so the
        // pages are those the other screen would show in the present state.
        Progress next = now;
        next.screen = screen;
        offer(next);
    });
    offerChanges(ChangeLikelihood::Unlikely);
    return pages.Take();
}

void BStageUI::AskAheadFor(BScreen screen) {
    Progress next = *owner_.Progress();
    next.screen = screen;
    AskAheadFor(next);
}

// Hands over every page of the one record, without the cap that PagesAhead keeps, because a hover
// already names a single screen.
void BStageUI::AskAheadFor(const Progress& next) {
    pages_.AskAhead(PagesOf(next, StartedBy(next)));
}

}  // namespace qm
