#pragma once

#include <cstdint>

#include "platform/Sequence.h"
#include "session/BItem.h"
#include "session/BScreen.h"
#include "session/BStageProgress.h"
#include "stage_b/BAction.h"

namespace qm {

class BStageController;

// The escape's rules: what each action key does to the second stage's record, the items it
// collects and the timed moments it starts, with the state those moments show while they run.
// The controller owns one and hands it every key that passes its guards.
class BStageActions {
public:
    // `owner` outlives the actions.
    explicit BStageActions(BStageController& owner) : owner_(owner) {}

    // Whether the screen is rebuilt after it: false where it started a sequence (which draws
    // for itself) or left the scene.
    bool Run(BAction action);
    void Navigate(BScreen screen, BScreen back);
    void Collect(BItem item);
    bool InspectPainting(std::int32_t page);
    // A sequence a save left half-way (a moth in flight, a lock released) goes on.
    void ResumeInterrupted();
    // The cabinet's intro fades out; the book may then be taken.
    Sequence DismissIntro();
    // The film, then back to the title; runs once.
    Sequence PlayEnding(bool playDoorSound);

    // What the running moments show.
    bool ExitOpening() const { return exitOpening_; }
    float DrawerReveal() const { return drawerReveal_; }
    bool DrawerAnimating() const { return drawerAnimating_; }
    bool AnimatingLeftDrawer() const { return animatingLeftDrawer_; }
    std::int32_t MothFlightFrame() const { return mothFlightFrame_; }
    bool MothInFlight() const { return mothFlightFrame_ >= 0; }
    std::int32_t CurtainFallFrame() const { return curtainFallFrame_; }

private:
    // A pickup: the item, its taken flag, the flag that makes it reachable (none: always) and
    // the screen the key leaves the view on.
    struct Pickup {
        BItem item;
        bool BStageProgress::*taken;
        bool BStageProgress::*reachable;
        BScreen stayOn;
    };

    BStageProgress& Record() const;
    bool ShowScreen(BScreen screen, BScreen back);
    void Take(BItem item, bool& taken);
    bool TakePickup(const Pickup& pickup);
    bool ActCabinet();
    bool ToggleDrawer(std::int32_t index);
    bool TakeBook();
    bool FinishBook();
    bool RemoveScrew(std::int32_t index);
    bool ToggleSinkDoor(std::int32_t index);
    bool FillPitcher();
    bool UnlockOrPass(bool& unlocked, BItem key, BScreen beyond, bool turnsRoom);
    bool GoThrough(BScreen screen);
    bool Pour();
    bool PressHeater(std::int32_t button);
    bool DrawWater();
    bool PlaceMoth();
    bool InjectMoth();
    bool PlaceCandle();
    bool LightCandle();
    bool ShowFallenMoth();
    bool RevealSyringe();
    bool LoosenBolt();
    bool CloseCurtain();
    bool PickUpMatches(BScreen from, bool returnToFloor);
    bool SwingDoor(bool left);
    bool OpenLeftDoor();
    bool TurnSideboardDigit(std::int32_t index);
    bool TurnMothDigit(std::int32_t index);
    bool Escape();

    // Timed moments (BStageActionsTimed.cpp).
    Sequence ShowcaseTimeout(BItem item);
    Sequence SwingSideboardDoor(bool left);
    Sequence ReleaseLock();
    Sequence DropCurtain();
    Sequence FlyMoth();
    Sequence RevealExit();
    Sequence ChangeView();
    bool TransitionSentenceRevealed() const;
    void CompleteGame();

    BStageController& owner_;
    bool exitOpening_ = false;
    float drawerReveal_ = 1.0f;
    bool drawerAnimating_ = false;
    bool animatingLeftDrawer_ = false;
    std::int32_t mothFlightFrame_ = -1;
    std::int32_t curtainFallFrame_ = -1;
};

}  // namespace qm
