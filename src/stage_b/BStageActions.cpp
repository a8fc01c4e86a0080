/*
 * Applies the second stage's hotspot actions to the progress record. Run turns an action into a
 * screen change, an item pickup or a puzzle step; the helpers check the record, change it, and
 * tell the owner which sound, notice or sequence to start. They share their state through that
 * record, where the selected item, the taken flags and the current screen decide what a press
 * does. Apart from the showcase timer, starting a sequence makes a method return false, while many
 * refused presses still return true, so the result does not tell whether a press achieved
 * anything.
 */
#include "stage_b/BStageActions.h"

#include <algorithm>

#include "stage_b/BStageController.h"

namespace qm {

// Gives access to the owner's live record, so changes take effect there directly. The dereference
// needs a record to exist before an action runs.
BStageProgress& BStageActions::Record() const {
    return *owner_.progress_;
}

// Every key the screens send.
bool BStageActions::Run(BAction action) {
    using S = BScreen;
    using P = BStageProgress;
    // Each pickup names the item, its taken flag, the flag that makes it reachable (null when
    // nothing guards it) and the screen shown afterwards. Member pointers let these constants work
    // on whichever record is current.
    constexpr Pickup Screwdriver{BItem::Screwdriver, &P::screwdriverTaken, nullptr, S::Floor};
    constexpr Pickup Pitcher{BItem::Pitcher, &P::pitcherTaken, nullptr, S::Desk};
    constexpr Pickup Moth{BItem::Moth, &P::mothTaken, &P::mothFallen, S::Holder};
    constexpr Pickup Syringe{BItem::Syringe, &P::syringeTaken, &P::syringeRevealed, S::Bookshelf};
    constexpr Pickup StudyKey{BItem::StudyKey, &P::studyKeyTaken, &P::sideboardRightOpen,
                              S::Sideboard};
    constexpr Pickup Wrench{BItem::Wrench, &P::wrenchTaken, &P::sideboardLeftOpen, S::Sideboard};
    constexpr Pickup Candle{BItem::Candle, &P::candleTaken, nullptr, S::StudyShelf};

    switch (action) {
        case BAction::cabinet:
            return ActCabinet();
        case BAction::drawer0:
            return ToggleDrawer(0);
        case BAction::drawer1:
            return ToggleDrawer(1);
        case BAction::drawer2:
            return ToggleDrawer(2);
        case BAction::book:
            return TakeBook();
        case BAction::openBook: {
            Record().screen = S::BookPage;
            owner_.PostAudioEvent(owner_.events_.flipEvent);
            return true;
        }
        case BAction::finishBook:
            return FinishBook();
        case BAction::floor:
            return ShowScreen(S::Floor, S::Bedroom);
        case BAction::takeScrewdriver:
            return TakePickup(Screwdriver);
        case BAction::sink:
            return ShowScreen(S::Sink, S::Bedroom);
        case BAction::screw0:
            return RemoveScrew(0);
        case BAction::screw1:
            return RemoveScrew(1);
        case BAction::sinkLeftDoor:
            return ToggleSinkDoor(0);
        case BAction::sinkRightDoor:
            return ToggleSinkDoor(1);
        case BAction::takeBedroomKey: {
            if (Record().CanTakeBedroomKey()) {
                Take(BItem::BedroomKey, Record().bedroomKeyTaken);
            }
            return true;
        }
        case BAction::cups: {
            // Unlike the floor or the sink, the cups open from the bedroom screen alone; elsewhere
            // the press returns false.
            if (Record().screen != S::Bedroom) {
                return false;
            }
            return ShowScreen(S::Cups, S::Bedroom);
        }
        case BAction::fillPitcher:
            return FillPitcher();
        case BAction::doorA:
            return ShowScreen(S::DoorA, S::Bedroom);
        case BAction::unlockA:
            return UnlockOrPass(Record().doorAUnlocked, BItem::BedroomKey, S::Living2, true);
        // Passes through a door already unlocked but, unlike unlockA, does not try the key.
        case BAction::enterLiving: {
            if (Record().doorAUnlocked) {
                Record().roomTurned = true;
                GoThrough(S::Living2);
            }
            return true;
        }
        case BAction::bedroom:
            return GoThrough(S::Bedroom);
        case BAction::desk:
            return ShowScreen(S::Desk, S::Living1);
        case BAction::takePitcher:
            return TakePickup(Pitcher);
        case BAction::pitcherPickup:
            return TakePickup(Pitcher);
        case BAction::kettle:
            return ShowScreen(S::Kettle, S::Desk);
        case BAction::pour:
            return Pour();
        case BAction::heat0:
            return PressHeater(0);
        case BAction::heat1:
            return PressHeater(1);
        case BAction::heat2:
            return PressHeater(2);
        case BAction::heat3:
            return PressHeater(3);
        case BAction::drawWater:
            return DrawWater();
        case BAction::specimen:
            return ShowScreen(S::Specimen, S::Living1);
        case BAction::placeMoth:
            return PlaceMoth();
        case BAction::injectMoth:
            return InjectMoth();
        case BAction::holder:
            return ShowScreen(S::Holder, S::Living2);
        case BAction::placeCandle:
            return PlaceCandle();
        case BAction::lightCandle:
            return LightCandle();
        case BAction::takeMoth:
            return TakePickup(Moth);
        case BAction::mothScene:
            return ShowFallenMoth();
        case BAction::portrait:
            return ShowScreen(S::Portrait, S::Living3);
        case BAction::bookshelf:
            return ShowScreen(S::Bookshelf, S::Living3);
        case BAction::bookSyringe:
            return RevealSyringe();
        case BAction::takeSyringe:
            return TakePickup(Syringe);
        case BAction::curtain:
            return ShowScreen(S::Curtain, S::Living4);
        case BAction::curtainBolt:
            return LoosenBolt();
        case BAction::closeCurtain:
            return CloseCurtain();
        case BAction::matchesFloor:
            return ShowScreen(S::MatchesFloor, S::Living4);
        case BAction::matchesPickup:
            return PickUpMatches(S::MatchesFloor, false);
        case BAction::takeMatches:
            return PickUpMatches(S::MatchesPickup, true);
        case BAction::sideboard:
            return ShowScreen(S::Sideboard, S::Living4);
        case BAction::rightDoor:
            return SwingDoor(false);
        case BAction::leftDoor:
            return OpenLeftDoor();
        case BAction::sideboardLock:
            return ShowScreen(S::SideboardLock, S::Sideboard);
        case BAction::side0:
            return TurnSideboardDigit(0);
        case BAction::side1:
            return TurnSideboardDigit(1);
        case BAction::side2:
            return TurnSideboardDigit(2);
        case BAction::takeStudyKey:
            return TakePickup(StudyKey);
        case BAction::takeWrench:
            return TakePickup(Wrench);
        case BAction::doorB:
            return UnlockOrPass(Record().doorBUnlocked, BItem::StudyKey, S::Study, false);
        case BAction::leaveStudy:
            return GoThrough(S::Living2);
        case BAction::greenMoth:
            return ShowScreen(S::GreenMoth, S::Study);
        case BAction::studyShelf:
            return ShowScreen(S::StudyShelf, S::Study);
        case BAction::candlePickup:
            return TakePickup(Candle);
        case BAction::takeCandle:
            return TakePickup(Candle);
        case BAction::doorC:
            return ShowScreen(S::DoorC, S::Study);
        case BAction::moth0:
            return TurnMothDigit(0);
        case BAction::moth1:
            return TurnMothDigit(1);
        case BAction::moth2:
            return TurnMothDigit(2);
        case BAction::moth3:
            return TurnMothDigit(3);
        case BAction::escape:
            return Escape();
        case BAction::workPainting:
            return InspectPainting(64);
        case BAction::inspectPortrait:
            return InspectPainting(71);
        case BAction::pitcherPainting:
            return InspectPainting(73);
        case BAction::firePainting:
            return InspectPainting(113);
        case BAction::studyPainting:
            // Outside the study the test short-circuits: the inspected page stays as it was and
            // the result is false.
            return Record().screen == S::Study && InspectPainting(152);
        case BAction::deselect:
            Record().selectedItem = -1;
            return true;
        case BAction::title: {
            owner_.ReturnToTitle();
            return false;
        }
    }
    return true;
}

// Sets the screen together with the one to go back to. GoThrough and TakePickup change the screen
// alone and keep the earlier return screen.
void BStageActions::Navigate(BScreen screen, BScreen back) {
    Record().screen = screen;
    Record().returnScreen = back;
}
bool BStageActions::ShowScreen(BScreen screen, BScreen back) {
    Navigate(screen, back);
    return true;
}
// Adds the item and starts its showcase. If the record does not accept the item, nothing else
// changes here, so a showcase already running goes on.
void BStageActions::Collect(BItem item) {
    if (!Record().Add(item)) {
        return;
    }
    // Drops the stored reveal, so the new item's text does not continue from the previous item's
    // progress.
    owner_.textReveals_.erase(BStageController::ItemReveal);
    Record().inventoryPage = Record().LastInventoryPage();
    // The old timer must stop before its handle is replaced; otherwise it could run out during the
    // new showcase. Matches get no timer here.
    owner_.StopSequence(owner_.showcaseTimeout_);
    owner_.showcaseTimeout_ = {};
    owner_.showcasedItem_ = item;
    if (item != BItem::Matches) {
        owner_.showcaseTimeout_ = owner_.StartSequence(ShowcaseTimeout(item));
    }
}
// The flag is a reference into the record, set before Collect and whether or not the item is
// accepted.
void BStageActions::Take(BItem item, bool& taken) {
    taken = true;
    Collect(item);
}
// Takes an item once, provided its guard flag is null or set. The screen changes in either case:
// trying for the wrench while sideboardLeftOpen is false takes nothing but still shows the
// sideboard.
bool BStageActions::TakePickup(const Pickup& pickup) {
    BStageProgress& progress = Record();
    const bool reachable = pickup.reachable == nullptr || progress.*pickup.reachable;
    if (reachable && !(progress.*pickup.taken)) {
        Take(pickup.item, progress.*pickup.taken);
    }
    progress.screen = pickup.stayOn;
    return true;
}
// The first press starts the story; later ones advance its narration and return false until it is
// done. After that a press changes nothing.
bool BStageActions::ActCabinet() {
    BStageProgress& progress = Record();
    if (!progress.cabinetStoryStarted) {
        progress.cabinetStoryStarted = true;
        return true;
    }
    if (!progress.cabinetStoryDone) {
        owner_.ContinueNarration();
        return false;
    }
    return true;
}
bool BStageActions::ToggleDrawer(std::int32_t index) {
    Record().cabinetStoryStarted = true;
    // Read before OpenDrawer changes the state, since the sound depends on whether the drawer was
    // open.
    const bool wasOpen = Record().IsDrawerOpen(index);
    if (Record().OpenDrawer(index)) {
        owner_.PostAudioEvent(wasOpen ? owner_.events_.drawerCloseEvent
                                      : owner_.events_.drawerOpenEvent);
    }
    return true;
}
// Needs the cabinet screen, drawer 2 open and the story finished. A started story whose narration
// has run to its end counts as finished, and is recorded so here.
bool BStageActions::TakeBook() {
    BStageProgress& progress = Record();
    const bool storyAllows = progress.cabinetStoryDone ||
                             (progress.cabinetStoryStarted && owner_.narration_->IsComplete());
    if (progress.screen == BScreen::Cabinet && progress.IsDrawerOpen(2) && storyAllows) {
        progress.cabinetStoryDone = true;
        progress.screen = BScreen::BookCover;
    }
    return true;
}
// Ends the introduction from the book page; on another screen it changes nothing. The flags and
// the new screen are in the record before the ChangeView sequence starts.
bool BStageActions::FinishBook() {
    BStageProgress& progress = Record();
    if (progress.screen != BScreen::BookPage) {
        return true;
    }
    progress.introComplete = true;
    progress.bookRead = true;
    progress.screen = BScreen::Bedroom;
    owner_.StartSequence(ChangeView());
    return false;
}
bool BStageActions::RemoveScrew(std::int32_t index) {
    if (Record().RemoveSinkScrew(index)) {
        owner_.PostAudioEvent(owner_.events_.screwTurnEvent);
    }
    return true;
}
bool BStageActions::ToggleSinkDoor(std::int32_t index) {
    if (Record().ToggleSinkDoor(index)) {
        // Read after the toggle, so it holds the new state and picks the matching sound.
        const bool open = index == 0 ? Record().sinkLeftOpen : Record().sinkRightOpen;
        owner_.PostAudioEvent(open ? owner_.events_.cabinetOpenEvent
                                   : owner_.events_.cabinetCloseEvent);
    }
    return true;
}
bool BStageActions::FillPitcher() {
    if (Record().FillPitcher()) {
        owner_.PostAudioEvent(owner_.events_.waterFillEvent);
    } else {
        owner_.Notice(BStageController::FillRefusal);
    }
    return true;
}
// A locked door opens only with its key selected, which it uses up; an open one is a way
// through.
bool BStageActions::UnlockOrPass(bool& unlocked, BItem key, BScreen beyond, bool turnsRoom) {
    // Unlocking does not also pass: going through takes a second press. The or-assignment can set
    // roomTurned but not clear it, so the study door leaves an earlier turn in place.
    if (unlocked) {
        Record().roomTurned = Record().roomTurned || turnsRoom;
        return GoThrough(beyond);
    }
    if (Record().HasSelected(key)) {
        unlocked = true;
        Record().Remove(key);
        owner_.PostAudioEvent(owner_.events_.keyEvent);
    }
    return true;
}
bool BStageActions::GoThrough(BScreen screen) {
    Record().screen = screen;
    owner_.PostAudioEvent(owner_.events_.doorCreakEvent);
    return true;
}
bool BStageActions::Pour() {
    // With the syringe selected, the same hotspot draws water instead of pouring the pitcher.
    if (Record().HasSelected(BItem::Syringe)) {
        return DrawWater();
    }
    if (Record().PourPitcher()) {
        owner_.feedback_.reset();
        owner_.PostAudioEvent(owner_.events_.waterPourEvent);
    } else {
        owner_.Notice(BStageController::PourRefusal);
    }
    return true;
}
// Works out what TurnHeat did by comparing the record before and after the press. Stage 1 turning
// into stage 2 means the heating is complete; another press gives a plain click.
bool BStageActions::PressHeater(std::int32_t button) {
    BStageProgress& progress = Record();
    const std::int32_t stepBefore = progress.heatStep;
    const bool wasHeating = progress.kettleStage == 1;
    progress.TurnHeat(button);
    const bool completed = wasHeating && progress.kettleStage == 2;
    if (completed) {
        owner_.feedback_.reset();
        owner_.PostAudioEvent(owner_.events_.waterBoilReadyEvent);
    } else {
        owner_.PostAudioEvent(owner_.events_.mouseClickEvent);
    }
    // A step count that falls back to 0 while the kettle is still at stage 1 means the order was
    // broken. Going from step 2 to 0 gives the notice; a wrong press at step 0 does not.
    if (stepBefore > 0 && progress.heatStep == 0 && progress.kettleStage == 1) {
        owner_.Notice(BStageController::HeatResetNotice);
    }
    return true;
}
bool BStageActions::DrawWater() {
    if (Record().DrawWarmWater()) {
        owner_.PostAudioEvent(owner_.events_.waterDrawEvent);
    }
    return true;
}
bool BStageActions::PlaceMoth() {
    if (!Record().mothPlaced && Record().HasSelected(BItem::Moth)) {
        Record().mothPlaced = true;
        Record().Remove(BItem::Moth);
    }
    return true;
}
// Opens the placed moth with a full, selected syringe. The syringe is emptied but stays in the
// inventory, and an open moth cannot be injected again.
bool BStageActions::InjectMoth() {
    BStageProgress& progress = Record();
    if (progress.mothPlaced && !progress.mothOpen && progress.HasSelected(BItem::Syringe) &&
        progress.syringeFull) {
        progress.syringeFull = false;
        progress.mothOpen = true;
        owner_.PostAudioEvent(owner_.events_.specimenInjectEvent);
    }
    return true;
}
bool BStageActions::PlaceCandle() {
    if (!Record().candlePlaced && Record().HasSelected(BItem::Candle)) {
        Record().candlePlaced = true;
        Record().Remove(BItem::Candle);
        owner_.PostAudioEvent(owner_.events_.candlePlaceEvent);
    }
    return true;
}
// Needs the curtain closed, the candle placed and unlit, and the matches selected; lighting uses
// the matches up.
bool BStageActions::LightCandle() {
    BStageProgress& progress = Record();
    if (!progress.curtainClosed || !progress.candlePlaced || progress.candleLit ||
        !progress.HasSelected(BItem::Matches)) {
        return true;
    }
    progress.candleLit = true;
    // The moth pickup and ShowFallenMoth both test this flag, so clearing it keeps the moth out of
    // reach until it is set again.
    progress.mothFallen = false;
    progress.Remove(BItem::Matches);
    owner_.PostAudioEvent(owner_.events_.candleIgniteEvent);
    owner_.StartSequence(FlyMoth());
    return false;
}
bool BStageActions::ShowFallenMoth() {
    if (Record().candleLit && Record().mothFallen) {
        Record().screen = BScreen::Holder;
    }
    return true;
}
// Uncovers the syringe without taking it; the flag set here is the guard that the syringe pickup
// tests.
bool BStageActions::RevealSyringe() {
    if (!Record().syringeRevealed) {
        Record().syringeRevealed = true;
        owner_.PostAudioEvent(owner_.events_.flipEvent);
    }
    return true;
}
// The wrench has to be selected but is not used up. CloseCurtain depends on the flag set here.
bool BStageActions::LoosenBolt() {
    if (Record().HasSelected(BItem::Wrench) && !Record().curtainBoltLoose) {
        Record().curtainBoltLoose = true;
        owner_.PostAudioEvent(owner_.events_.screwTurnEvent);
    }
    return true;
}
// Does nothing while the bolt is tight or once the curtain is closed; otherwise the DropCurtain
// sequence takes over.
bool BStageActions::CloseCurtain() {
    if (!Record().curtainBoltLoose || Record().curtainClosed) {
        return true;
    }
    owner_.StartSequence(DropCurtain());
    return false;
}
// Serves two hotspots: one takes the matches in the floor view and stays there, the other takes
// them in the close-up and goes back to the floor. Both need the curtain closed and the matches
// not yet taken.
bool BStageActions::PickUpMatches(BScreen from, bool returnToFloor) {
    BStageProgress& progress = Record();
    if (progress.screen == from && progress.curtainClosed && !progress.matchesTaken) {
        Take(BItem::Matches, progress.matchesTaken);
        if (returnToFloor) {
            progress.screen = BScreen::MatchesFloor;
        }
    }
    return true;
}
bool BStageActions::SwingDoor(bool left) {
    owner_.StartSequence(SwingSideboardDoor(left));
    return false;
}
// A locked door leads to its lock, with the sideboard as the way back.
bool BStageActions::OpenLeftDoor() {
    if (Record().sideboardLeftUnlocked) {
        return SwingDoor(true);
    }
    return ShowScreen(BScreen::SideboardLock, BScreen::Sideboard);
}
// Compares the lock before and after, so the release starts on the turn that opens it; turns made
// while it is unlocked just click.
bool BStageActions::TurnSideboardDigit(std::int32_t index) {
    const bool wasLocked = !Record().sideboardLeftUnlocked;
    Record().TurnSideboardDigit(index);
    owner_.PostAudioEvent(owner_.events_.numberClickEvent);
    if (wasLocked && Record().sideboardLeftUnlocked) {
        owner_.StartSequence(ReleaseLock());
        return false;
    }
    return true;
}
// Watches for the turn that makes escape possible and reveals the exit then. Turns that leave it
// possible, or still impossible, return true without a reveal.
bool BStageActions::TurnMothDigit(std::int32_t index) {
    const bool couldEscape = Record().CanEscape();
    Record().TurnMothDigit(index);
    owner_.PostAudioEvent(owner_.events_.numberClickEvent);
    if (!couldEscape && Record().CanEscape()) {
        owner_.StartSequence(RevealExit());
        return false;
    }
    return true;
}
// The ending starts on the door screen with escape possible; otherwise the press has no effect.
// The result is false in both cases.
bool BStageActions::Escape() {
    if (Record().screen == BScreen::DoorC && Record().CanEscape()) {
        owner_.StartSequence(PlayEnding(true));
    }
    return false;
}
// Drops the stored reveal so the text for the chosen page does not continue from an earlier
// painting's progress.
bool BStageActions::InspectPainting(std::int32_t page) {
    owner_.textReveals_.erase(BStageController::PaintingReveal);
    owner_.inspectionPage_ = page;
    return true;
}
}  // namespace qm
