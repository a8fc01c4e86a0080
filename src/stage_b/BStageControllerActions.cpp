/*
 * Turns action keys and inventory taps into changes of the progress record. Act finds the key in a
 * static table and runs its handler, which checks its conditions, writes the record, posts a sound
 * and returns whether Act should rebuild. A refused action leaves the puzzle flags alone, so
 * repeated taps do no harm to progress. Pickups pass through Take and Collect, which set the taken
 * flag, fill the inventory and start the showcase. Longer events are handed to StartSequence, and
 * their handlers return false.
 */
#include <algorithm>

#include "stage_b/BStageController.h"

namespace qm {

namespace {

// Index of the last inventory page, counted from 0. If a page held 4 items, 4 items would give (4
// - 1) / 4 = 0 and 5 would give 4 / 4 = 1. An empty inventory is handled first because count is
// unsigned and count - 1 would wrap around.
constexpr std::int32_t LastPage(std::size_t count) {
    return count == 0 ? 0 : static_cast<std::int32_t>(count - 1) / BStageProgress::ItemsPerPage;
}

}  // namespace

// The guard stands here once for the whole table, so the handlers do not repeat it and must not be
// called around it.
void BStageController::Act(std::string_view key) {
    if (!CanPlay()) {
        return;
    }
    const ActionTable& actions = Actions();
    const auto action = actions.find(key);
    // An unknown key runs nothing but still rebuilds. The test for end must come first, since it
    // keeps the handler call from using an invalid iterator.
    if (action == actions.end() || action->second(*this)) {
        Rebuild();
    }
}

// Every key the screens send. A handler returns false where it started a sequence (which
// draws for itself) or left the scene.
const BStageController::ActionTable& BStageController::Actions() {
    using C = BStageController;
    using S = BScreen;
    using P = BStageProgress;
    // These descriptors are static so that the lambdas below can use them without a capture. Only
    // a lambda without captures converts to the plain function pointer that the table stores.
    static constexpr Pickup Screwdriver{BItem::Screwdriver, &P::screwdriverTaken, nullptr,
                                        S::Floor};
    static constexpr Pickup Pitcher{BItem::Pitcher, &P::pitcherTaken, nullptr, S::Desk};
    static constexpr Pickup Moth{BItem::Moth, &P::mothTaken, &P::mothFallen, S::Holder};
    static constexpr Pickup Syringe{BItem::Syringe, &P::syringeTaken, &P::syringeRevealed,
                                    S::Bookshelf};
    static constexpr Pickup StudyKey{BItem::StudyKey, &P::studyKeyTaken, &P::sideboardRightOpen,
                                     S::Sideboard};
    static constexpr Pickup Wrench{BItem::Wrench, &P::wrenchTaken, &P::sideboardLeftOpen,
                                   S::Sideboard};
    static constexpr Pickup Candle{BItem::Candle, &P::candleTaken, nullptr, S::StudyShelf};

    // Built on the first call and shared afterwards. The string_view keys point at string
    // literals, which live as long as the program; a key made from a temporary string would
    // dangle.
    static const ActionTable table{
        // Cabinet and book.
        {"cabinet", [](C& c) { return c.ActCabinet(); }},
        {"drawer0", [](C& c) { return c.ToggleDrawer(0); }},
        {"drawer1", [](C& c) { return c.ToggleDrawer(1); }},
        {"drawer2", [](C& c) { return c.ToggleDrawer(2); }},
        {"book", [](C& c) { return c.TakeBook(); }},
        {"openBook",
         [](C& c) {
             // FinishBook accepts only the BookPage screen, so this step has to come before it.
             c.progress_->screen = S::BookPage;
             c.PostAudioEvent(c.events_.flipEvent);
             return true;
         }},
        {"finishBook", [](C& c) { return c.FinishBook(); }},
        // Bedroom.
        {"floor", [](C& c) { return c.ShowScreen(S::Floor, S::Bedroom); }},
        {"takeScrewdriver", [](C& c) { return c.TakePickup(Screwdriver); }},
        {"sink", [](C& c) { return c.ShowScreen(S::Sink, S::Bedroom); }},
        {"screw0", [](C& c) { return c.RemoveScrew(0); }},
        {"screw1", [](C& c) { return c.RemoveScrew(1); }},
        {"sinkLeftDoor", [](C& c) { return c.ToggleSinkDoor(0); }},
        {"sinkRightDoor", [](C& c) { return c.ToggleSinkDoor(1); }},
        {"takeBedroomKey",
         [](C& c) {
             // The record decides whether the key can be reached. A refusal only redraws the
             // current view.
             if (c.progress_->CanTakeBedroomKey()) {
                 c.Take(BItem::BedroomKey, c.progress_->bedroomKeyTaken);
             }
             return true;
         }},
        {"cups",
         [](C& c) {
             // From any other screen the tap is dropped without a rebuild.
             if (c.progress_->screen != S::Bedroom) {
                 return false;
             }
             return c.ShowScreen(S::Cups, S::Bedroom);
         }},
        {"fillPitcher", [](C& c) { return c.FillPitcher(); }},
        {"doorA", [](C& c) { return c.ShowScreen(S::DoorA, S::Bedroom); }},
        {"unlockA",
         [](C& c) {
             // Passing door A turns the room. The tap that unlocks it does not, because
             // UnlockOrPass sets the flag only on its way through.
             return c.UnlockOrPass(c.progress_->doorAUnlocked, BItem::BedroomKey, S::Living2, true);
         }},
        {"enterLiving",
         [](C& c) {
             // Unlike unlockA, this key never unlocks: with the door still locked it changes
             // nothing, whatever item is selected.
             if (c.progress_->doorAUnlocked) {
                 c.progress_->roomTurned = true;
                 c.GoThrough(S::Living2);
             }
             return true;
         }},
        // Living room.
        {"bedroom", [](C& c) { return c.GoThrough(S::Bedroom); }},
        {"desk", [](C& c) { return c.ShowScreen(S::Desk, S::Living1); }},
        {"takePitcher", [](C& c) { return c.TakePickup(Pitcher); }},
        {"pitcherPickup", [](C& c) { return c.TakePickup(Pitcher); }},
        {"kettle", [](C& c) { return c.ShowScreen(S::Kettle, S::Desk); }},
        {"pour", [](C& c) { return c.Pour(); }},
        {"heat0", [](C& c) { return c.PressHeater(0); }},
        {"heat1", [](C& c) { return c.PressHeater(1); }},
        {"heat2", [](C& c) { return c.PressHeater(2); }},
        {"heat3", [](C& c) { return c.PressHeater(3); }},
        {"drawWater", [](C& c) { return c.DrawWater(); }},
        {"specimen", [](C& c) { return c.ShowScreen(S::Specimen, S::Living1); }},
        {"placeMoth", [](C& c) { return c.PlaceMoth(); }},
        {"injectMoth", [](C& c) { return c.InjectMoth(); }},
        {"holder", [](C& c) { return c.ShowScreen(S::Holder, S::Living2); }},
        {"placeCandle", [](C& c) { return c.PlaceCandle(); }},
        {"lightCandle", [](C& c) { return c.LightCandle(); }},
        {"takeMoth", [](C& c) { return c.TakePickup(Moth); }},
        {"mothScene", [](C& c) { return c.ShowFallenMoth(); }},
        {"portrait", [](C& c) { return c.ShowScreen(S::Portrait, S::Living3); }},
        {"bookshelf", [](C& c) { return c.ShowScreen(S::Bookshelf, S::Living3); }},
        {"bookSyringe", [](C& c) { return c.RevealSyringe(); }},
        {"takeSyringe", [](C& c) { return c.TakePickup(Syringe); }},
        {"curtain", [](C& c) { return c.ShowScreen(S::Curtain, S::Living4); }},
        {"curtainBolt", [](C& c) { return c.LoosenBolt(); }},
        {"closeCurtain", [](C& c) { return c.CloseCurtain(); }},
        {"matchesFloor", [](C& c) { return c.ShowScreen(S::MatchesFloor, S::Living4); }},
        {"matchesPickup", [](C& c) { return c.PickUpMatches(S::MatchesFloor, false); }},
        {"takeMatches", [](C& c) { return c.PickUpMatches(S::MatchesPickup, true); }},
        {"sideboard", [](C& c) { return c.ShowScreen(S::Sideboard, S::Living4); }},
        {"rightDoor", [](C& c) { return c.SwingDoor(false); }},
        {"leftDoor", [](C& c) { return c.OpenLeftDoor(); }},
        {"sideboardLock", [](C& c) { return c.ShowScreen(S::SideboardLock, S::Sideboard); }},
        {"side0", [](C& c) { return c.TurnSideboardDigit(0); }},
        {"side1", [](C& c) { return c.TurnSideboardDigit(1); }},
        {"side2", [](C& c) { return c.TurnSideboardDigit(2); }},
        {"takeStudyKey", [](C& c) { return c.TakePickup(StudyKey); }},
        {"takeWrench", [](C& c) { return c.TakePickup(Wrench); }},
        {"doorB",
         [](C& c) {
             // The false leaves roomTurned as it is, since door B plays no part in turning the
             // room.
             return c.UnlockOrPass(c.progress_->doorBUnlocked, BItem::StudyKey, S::Study, false);
         }},
        // Study.
        {"leaveStudy", [](C& c) { return c.GoThrough(S::Living2); }},
        {"greenMoth", [](C& c) { return c.ShowScreen(S::GreenMoth, S::Study); }},
        {"studyShelf", [](C& c) { return c.ShowScreen(S::StudyShelf, S::Study); }},
        {"candlePickup", [](C& c) { return c.TakePickup(Candle); }},
        {"takeCandle", [](C& c) { return c.TakePickup(Candle); }},
        {"doorC", [](C& c) { return c.ShowScreen(S::DoorC, S::Study); }},
        {"moth0", [](C& c) { return c.TurnMothDigit(0); }},
        {"moth1", [](C& c) { return c.TurnMothDigit(1); }},
        {"moth2", [](C& c) { return c.TurnMothDigit(2); }},
        {"moth3", [](C& c) { return c.TurnMothDigit(3); }},
        {"escape", [](C& c) { return c.Escape(); }},
        // Paintings, each an artwork page.
        {"workPainting", [](C& c) { return c.InspectPainting(64); }},
        {"inspectPortrait", [](C& c) { return c.InspectPainting(71); }},
        {"pitcherPainting", [](C& c) { return c.InspectPainting(73); }},
        {"firePainting", [](C& c) { return c.InspectPainting(113); }},
        {"studyPainting",
         [](C& c) { return c.progress_->screen == S::Study && c.InspectPainting(152); }},
        // Other keys.
        {"deselect", [](C& c) { return c.Deselect(); }},
        {"title",
         [](C& c) {
             c.ReturnToTitle();
             return false;
         }},
    };
    return table;
}

// The direct counterpart of ShowScreen for callers outside the table, which is why it checks
// CanPlay and rebuilds itself.
void BStageController::Open(BScreen screen, BScreen back) {
    if (!CanPlay()) {
        return;
    }
    Navigate(screen, back);
    Rebuild();
}

// Both fields are written together so that the return screen belongs to the screen just opened.
// Code that sets only screen keeps the earlier return screen.
void BStageController::Navigate(BScreen screen, BScreen back) {
    progress_->screen = screen;
    progress_->returnScreen = back;
}

bool BStageController::ShowScreen(BScreen screen, BScreen back) {
    Navigate(screen, back);
    return true;
}

void BStageController::MoveView(std::int32_t direction) {
    if (!CanPlay()) {
        return;
    }
    const BScreen turned = TurnedView(progress_->screen, direction);
    // An unchanged screen means the current one is not a living room view, so there is nothing to
    // redraw.
    if (turned == progress_->screen) {
        return;
    }
    progress_->screen = turned;
    Rebuild();
}

// Works on the offset from Living1, so it relies on the four living room views being consecutive
// in BScreen. Inserting a screen between them would break the turning.
BScreen BStageController::TurnedView(BScreen screen, std::int32_t direction) {
    const auto view = static_cast<std::int32_t>(screen);
    const auto first = static_cast<std::int32_t>(BScreen::Living1);
    constexpr std::int32_t Views = 4;
    if (view < first || view >= first + Views) {
        return screen;
    }
    // A left turn adds 3 instead of subtracting 1, which is the same modulo 4 but never gives a
    // negative remainder. Left from offset 0 gives (0 + 3) % 4 = 3, and right from offset 3 gives
    // (3 + 1) % 4 = 0. A direction of 0 counts as right.
    const std::int32_t step = direction < 0 ? Views - 1 : 1;
    return static_cast<BScreen>(first + (view - first + step) % Views);
}

void BStageController::SelectItem(std::int32_t slot) {
    if (!CanPlay()) {
        return;
    }
    // Converts a slot on the visible page into an index into the whole inventory: slot 1 on page 2
    // is 1 plus two full pages.
    const std::int32_t position = slot + BStageProgress::ItemsPerPage * progress_->inventoryPage;
    const auto& inventory = progress_->inventory;
    // The slot is tested on its own because on a later page a negative slot could still give a
    // valid position, namely an item of the page before. A tap on an empty slot ends here too.
    if (slot < 0 || position < 0 || position >= static_cast<std::int32_t>(inventory.size())) {
        return;
    }
    progress_->Select(static_cast<BItem>(inventory[static_cast<std::size_t>(position)]));
    Rebuild();
}

void BStageController::InventoryPage(std::int32_t direction) {
    if (!CanPlay()) {
        return;
    }
    // LastPage is never below 0, so the bounds stay in order even for an empty inventory. Paging
    // stops at both ends instead of wrapping: on the last page, a direction of 1 leaves the page
    // as it was.
    progress_->inventoryPage =
        std::clamp(progress_->inventoryPage + direction, 0, LastPage(progress_->inventory.size()));
    Rebuild();
}

// Uses CanTap where the table's keys go through CanPlay, and does its own rebuild because Act is
// not involved.
void BStageController::Inspect(std::int32_t page) {
    if (CanTap()) {
        InspectPainting(page);
        Rebuild();
    }
}

bool BStageController::InspectPainting(std::int32_t page) {
    // Without this the description kept for the previous painting would still be stored under the
    // shared key.
    textReveals_.erase(PaintingReveal);
    inspectionPage_ = page;
    return true;
}

// Shows an item only if the record accepted it. When Add returns false, the showcase, the page and
// the running timeout stay untouched.
void BStageController::Collect(BItem item) {
    if (!progress_->Add(item)) {
        return;
    }
    textReveals_.erase(ItemReveal);
    // Jumps to the page with the end of the inventory, computed after Add so that the new item is
    // counted.
    progress_->inventoryPage = LastPage(progress_->inventory.size());
    // The earlier timeout must stop before its handle is overwritten; otherwise it would run on
    // with nothing here able to stop it.
    StopSequence(showcaseTimeout_);
    showcaseTimeout_ = {};
    showcasedItem_ = item;
    // The matches start no timeout, so their showcase does not end by this timer.
    if (item != BItem::Matches) {
        showcaseTimeout_ = StartSequence(ShowcaseTimeout(item));
    }
}

void BStageController::Take(BItem item, bool& taken) {
    // Set before Collect and regardless of its result, so the pickup counts as taken even if the
    // record does not add the item.
    taken = true;
    Collect(item);
}

bool BStageController::TakePickup(const Pickup& pickup) {
    BStageProgress& progress = *progress_;
    // A null pointer means the item can be reached from the start. The moth, for example, needs
    // mothFallen, while the candle has no condition.
    const bool reachable = pickup.reachable == nullptr || progress.*pickup.reachable;
    if (reachable && !(progress.*pickup.taken)) {
        Take(pickup.item, progress.*pickup.taken);
    }
    // Runs whether or not something was taken, so a second tap on an emptied spot still leads to
    // the same view.
    progress.screen = pickup.stayOn;
    return true;
}

// Goes through three states: the first tap starts the story, further taps advance its narration,
// and once the story is done a tap merely redraws.
bool BStageController::ActCabinet() {
    BStageProgress& progress = *progress_;
    if (!progress.cabinetStoryStarted) {
        progress.cabinetStoryStarted = true;
        return true;
    }
    if (!progress.cabinetStoryDone) {
        ContinueNarration();
        return false;
    }
    return true;
}

bool BStageController::ToggleDrawer(std::int32_t index) {
    // Opening a drawer also starts the story, so a player who skips the cabinet itself can still
    // meet TakeBook's condition.
    progress_->cabinetStoryStarted = true;
    // Read before OpenDrawer because that call changes the state. The sound depends on what the
    // drawer was, so an open drawer gives the closing sound.
    const bool wasOpen = progress_->IsDrawerOpen(index);
    if (progress_->OpenDrawer(index)) {
        PostAudioEvent(wasOpen ? events_.drawerCloseEvent : events_.drawerOpenEvent);
    }
    return true;
}

bool BStageController::TakeBook() {
    BStageProgress& progress = *progress_;
    // A story that has started counts as soon as its narration is complete, even if the flag is
    // not set yet. The order of the test keeps narration_ from being touched before the story
    // starts.
    const bool storyAllows =
        progress.cabinetStoryDone || (progress.cabinetStoryStarted && narration_->IsComplete());
    if (progress.screen == BScreen::Cabinet && progress.IsDrawerOpen(2) && storyAllows) {
        // Stores the end of the story in the record, so later checks no longer depend on the
        // narration object.
        progress.cabinetStoryDone = true;
        progress.screen = BScreen::BookCover;
    }
    return true;
}

bool BStageController::FinishBook() {
    BStageProgress& progress = *progress_;
    // Keeps a stray key from completing the intro from another screen.
    if (progress.screen != BScreen::BookPage) {
        return true;
    }
    progress.introComplete = true;
    progress.bookRead = true;
    // The record is complete and already points to the bedroom before the sequence starts.
    progress.screen = BScreen::Bedroom;
    StartSequence(ChangeView());
    return false;
}

bool BStageController::RemoveScrew(std::int32_t index) {
    // The record returns whether the screw came out, so a refused tap makes no sound.
    if (progress_->RemoveSinkScrew(index)) {
        PostAudioEvent(events_.screwTurnEvent);
    }
    return true;
}

bool BStageController::ToggleSinkDoor(std::int32_t index) {
    if (progress_->ToggleSinkDoor(index)) {
        // Read after the toggle, in contrast to ToggleDrawer, so the flag names the new state and
        // selects the sound directly. Index 0 is the left door and any other value the right.
        const bool open = index == 0 ? progress_->sinkLeftOpen : progress_->sinkRightOpen;
        PostAudioEvent(open ? events_.cabinetOpenEvent : events_.cabinetCloseEvent);
    }
    return true;
}

bool BStageController::FillPitcher() {
    if (progress_->FillPitcher()) {
        PostAudioEvent(events_.waterFillEvent);
    } else {
        Notice(FillRefusal);
    }
    return true;
}

// A locked door opens only with its key selected, which it uses up; an open one is a way
// through.
bool BStageController::UnlockOrPass(bool& unlocked, BItem key, BScreen beyond, bool turnsRoom) {
    // Passing is tested first, and unlocking ends without moving, so a locked door takes two taps:
    // one to use the key and one to go through.
    if (unlocked) {
        // The or keeps a flag that is already true; a door with turnsRoom false can never turn the
        // room back.
        progress_->roomTurned = progress_->roomTurned || turnsRoom;
        return GoThrough(beyond);
    }
    if (progress_->HasSelected(key)) {
        unlocked = true;
        progress_->Remove(key);
        PostAudioEvent(events_.keyEvent);
    }
    return true;
}

bool BStageController::GoThrough(BScreen screen) {
    // Leaves returnScreen alone, because passing a door is not opening a close-up to step back
    // from.
    progress_->screen = screen;
    PostAudioEvent(events_.doorCreakEvent);
    return true;
}

bool BStageController::Pour() {
    // The same spot on the kettle serves two items: a selected syringe draws water, and anything
    // else is treated as an attempt to pour.
    if (progress_->HasSelected(BItem::Syringe)) {
        return DrawWater();
    }
    if (progress_->PourPitcher()) {
        // Removes an earlier refusal, which would contradict the success just reached.
        ClearFeedback();
        PostAudioEvent(events_.waterPourEvent);
    } else {
        Notice(PourRefusal);
    }
    return true;
}

bool BStageController::PressHeater(std::int32_t button) {
    BStageProgress& progress = *progress_;
    // Both values are taken before TurnHeat, since the outcome is judged by comparing the state
    // before and after the press.
    const std::int32_t stepBefore = progress.heatStep;
    const bool wasHeating = progress.kettleStage == 1;
    progress.TurnHeat(button);
    // True only for the press that moves the kettle from stage 1 to stage 2, so the ready sound
    // does not repeat on later presses.
    const bool completed = wasHeating && progress.kettleStage == 2;
    if (completed) {
        ClearFeedback();
        PostAudioEvent(events_.waterBoilReadyEvent);
    } else {
        PostAudioEvent(events_.mouseClickEvent);
    }
    // A reset is a step that falls from above 0 back to 0 while the kettle is still at stage 1.
    // Going from step 2 to 0 gives the notice; a wrong first press goes from 0 to 0 and gives
    // none. The stage test keeps a completed sequence from being reported as a mistake.
    if (stepBefore > 0 && progress.heatStep == 0 && progress.kettleStage == 1) {
        Notice(HeatResetNotice);
    }
    return true;
}

bool BStageController::DrawWater() {
    if (progress_->DrawWarmWater()) {
        PostAudioEvent(events_.waterDrawEvent);
    }
    return true;
}

bool BStageController::PlaceMoth() {
    // The moth must be the selected item; merely carrying it is not enough. Placing it uses it up.
    if (!progress_->mothPlaced && progress_->HasSelected(BItem::Moth)) {
        progress_->mothPlaced = true;
        progress_->Remove(BItem::Moth);
    }
    return true;
}

bool BStageController::InjectMoth() {
    BStageProgress& progress = *progress_;
    // Needs the placed moth, still closed, and a selected syringe that is full. Only the filling
    // is used up; the syringe stays in the inventory.
    if (progress.mothPlaced && !progress.mothOpen && progress.HasSelected(BItem::Syringe) &&
        progress.syringeFull) {
        progress.syringeFull = false;
        progress.mothOpen = true;
        PostAudioEvent(events_.specimenInjectEvent);
    }
    return true;
}

bool BStageController::PlaceCandle() {
    // Does not ask for the closed curtain, so the candle may be placed before or after it. Only
    // lighting depends on the curtain.
    if (!progress_->candlePlaced && progress_->HasSelected(BItem::Candle)) {
        progress_->candlePlaced = true;
        progress_->Remove(BItem::Candle);
        PostAudioEvent(events_.candlePlaceEvent);
    }
    return true;
}

bool BStageController::LightCandle() {
    BStageProgress& progress = *progress_;
    // The matches must be selected, and they work only with the curtain closed and an unlit candle
    // in place. A missing condition leaves the matches unused.
    if (!progress.curtainClosed || !progress.candlePlaced || progress.candleLit ||
        !progress.HasSelected(BItem::Matches)) {
        return true;
    }
    progress.candleLit = true;
    // TakePickup refuses the moth while this flag is false, so it cannot be taken at the start of
    // the flight.
    progress.mothFallen = false;
    progress.Remove(BItem::Matches);
    PostAudioEvent(events_.candleIgniteEvent);
    StartSequence(FlyMoth());
    return false;
}

bool BStageController::ShowFallenMoth() {
    // Before the moth has fallen the key leaves the view where it is.
    if (progress_->candleLit && progress_->mothFallen) {
        progress_->screen = BScreen::Holder;
    }
    return true;
}

bool BStageController::RevealSyringe() {
    // TakePickup refuses the syringe until this flag is set, so the book has to be tapped first.
    if (!progress_->syringeRevealed) {
        progress_->syringeRevealed = true;
        PostAudioEvent(events_.flipEvent);
    }
    return true;
}

bool BStageController::LoosenBolt() {
    // The wrench is not used up. The loosened bolt is what CloseCurtain waits for.
    if (progress_->HasSelected(BItem::Wrench) && !progress_->curtainBoltLoose) {
        progress_->curtainBoltLoose = true;
        PostAudioEvent(events_.screwTurnEvent);
    }
    return true;
}

bool BStageController::CloseCurtain() {
    if (!progress_->curtainBoltLoose || progress_->curtainClosed) {
        return true;
    }
    // The handler does not set curtainClosed itself. LightCandle and PickUpMatches both depend on
    // that flag, so they stay refused as long as it is false.
    StartSequence(DropCurtain());
    return false;
}

bool BStageController::PickUpMatches(BScreen from, bool returnToFloor) {
    BStageProgress& progress = *progress_;
    // The matches can be taken only with the curtain closed, and only once.
    if (progress.screen == from && progress.curtainClosed && !progress.matchesTaken) {
        Take(BItem::Matches, progress.matchesTaken);
        // The close-up goes back to the floor after the matches are taken there; a pickup from the
        // floor view is already in the right place.
        if (returnToFloor) {
            progress.screen = BScreen::MatchesFloor;
        }
    }
    return true;
}

bool BStageController::SwingDoor(bool left) {
    // Does not check the lock. For the left door that check is made by OpenLeftDoor, so the left
    // door should be reached through it.
    StartSequence(SwingSideboardDoor(left));
    return false;
}

bool BStageController::OpenLeftDoor() {
    if (progress_->sideboardLeftUnlocked) {
        return SwingDoor(true);
    }
    // A locked left door leads to its lock, with the sideboard as the screen to return to.
    return ShowScreen(BScreen::SideboardLock, BScreen::Sideboard);
}

bool BStageController::TurnSideboardDigit(std::int32_t index) {
    // Remembered so that the release plays only on the turn that opens the lock. Digits turned
    // afterwards just click.
    const bool wasLocked = !progress_->sideboardLeftUnlocked;
    progress_->TurnSideboardDigit(index);
    PostAudioEvent(events_.numberClickEvent);
    if (wasLocked && progress_->sideboardLeftUnlocked) {
        StartSequence(ReleaseLock());
        return false;
    }
    return true;
}

bool BStageController::TurnMothDigit(std::int32_t index) {
    // The same comparison as for the sideboard lock: the exit is revealed by the turn that makes
    // escape possible, not by every turn while it is possible.
    const bool couldEscape = progress_->CanEscape();
    progress_->TurnMothDigit(index);
    PostAudioEvent(events_.numberClickEvent);
    if (!couldEscape && progress_->CanEscape()) {
        StartSequence(RevealExit());
        return false;
    }
    return true;
}

bool BStageController::Escape() {
    // Checked again here because the key alone proves neither the screen nor the solved lock. A
    // refused tap returns false as well and so redraws nothing.
    if (progress_->screen == BScreen::DoorC && progress_->CanEscape()) {
        StartSequence(PlayEnding(true));
    }
    return false;
}

bool BStageController::Deselect() {
    // Minus one stands for no selection.
    progress_->selectedItem = -1;
    return true;
}

}  // namespace qm
