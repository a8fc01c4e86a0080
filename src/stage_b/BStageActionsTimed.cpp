/*
 * Plays out the escape's timed moments as coroutines, which change the record or a field the UI
 * draws from, call Rebuild and wait before the next step. Those that take over the view raise
 * owner_.transitioning_, which makes the controller refuse play, and lower it before their last
 * Rebuild. The ending leaves it raised, because CompleteGame loads the title scene. FlyMoth and
 * ReleaseLock write their closing flag late, so ResumeInterrupted can tell a half-done moment from
 * a finished one.
 */
#include <algorithm>

#include "platform/Engine.h"
#include "platform/Wait.h"
#include "platform/audio/AudioEngine.h"
#include "session/GameSession.h"
#include "stage_b/BStageActions.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageUI.h"
#include "stage_b/EndingVideoPlayer.h"
#include "stage_b/PictureCarrier.h"

namespace qm {

void BStageActions::ResumeInterrupted() {
    const BStageProgress& progress = Record();
    // FlyMoth sets mothFallen after its last frame, so a lit candle with the moth neither fallen
    // nor taken means the flight was cut short; it plays again from frame 0.
    if (progress.candleLit && !progress.mothFallen && !progress.mothTaken) {
        owner_.StartSequence(FlyMoth());
    } else if (progress.screen == BScreen::SideboardLock && progress.sideboardLeftUnlocked &&
               !progress.sideboardLeftOpen) {
        // ReleaseLock leaves the lock screen after its wait and opens the door after that, so this
        // state marks a release that did not get through. It starts over with the full wait.
        owner_.StartSequence(ReleaseLock());
    }
}

// The count pauses while a panel is open, so a showcase is never missed behind the menu.
Sequence BStageActions::ShowcaseTimeout(BItem item) {
    float elapsed = 0.0f;
    // Keeps the starting frame's delta out of the count.
    co_await wait::NextFrame{};
    for (;;) {
        if (!owner_.MenuOpen()) {
            elapsed += owner_.DeltaSeconds();
        }
        if (elapsed >= BStageController::ShowcaseSeconds) {
            break;
        }
        co_await wait::NextFrame{};
    }
    // The handle goes first, so CloseShowcase has no finished sequence to stop. The item test
    // leaves alone a showcase that has since moved on to another item.
    owner_.showcaseTimeout_ = {};
    if (owner_.showcasedItem_ == item) {
        owner_.showcasedItem_.reset();
        owner_.Rebuild();
    }
}
// Toggles one sideboard door. The record flips at once, and drawerReveal_ then runs from 0 to 1
// for opening or from 1 to 0 for closing.
Sequence BStageActions::SwingSideboardDoor(bool left) {
    drawerAnimating_ = true;
    animatingLeftDrawer_ = left;
    bool& door = left ? Record().sideboardLeftOpen : Record().sideboardRightOpen;
    door = !door;
    const bool opening = door;
    owner_.PostAudioEvent(opening ? owner_.events_.drawerOpenEvent
                                  : owner_.events_.drawerCloseEvent);
    float elapsed = 0.0f;
    owner_.transitioning_ = true;
    while (elapsed < BStageController::DoorSwingSeconds) {
        elapsed += owner_.DeltaSeconds();
        // The last frame can overshoot the swing time; the clamp makes the final draw land on
        // exactly 1 or 0.
        const float t = std::clamp(elapsed / BStageController::DoorSwingSeconds, 0.0f, 1.0f);
        // Smoothstep, slow at both ends: t = 0.25 gives 0.156 and t = 0.5 gives 0.5. A closing
        // door at t = 0.25 is therefore drawn at 0.844.
        const float eased = t * t * (3.0f - 2.0f * t);
        drawerReveal_ = opening ? eased : 1.0f - eased;
        owner_.Rebuild();
        co_await wait::NextFrame{};
    }
    drawerAnimating_ = false;
    drawerReveal_ = 1.0f;
    owner_.transitioning_ = false;
    owner_.Rebuild();
}
Sequence BStageActions::ReleaseLock() {
    owner_.transitioning_ = true;
    owner_.Rebuild();
    // The sideboard it returns to, its left door swinging open.
    BStageProgress opened = Record();
    // Only this copy changes; the real record keeps the door closed until the swing, which is the
    // state ResumeInterrupted looks for.
    opened.screen = BScreen::Sideboard;
    opened.sideboardLeftOpen = true;
    owner_.ui_->AskAheadFor(opened);
    co_await wait::Seconds{BStageController::LockReleaseSeconds};
    Navigate(BScreen::Sideboard, BScreen::Living4);
    // The swing flips the flag, so the left door must still be closed here. It also lowers
    // transitioning_ at its end, which is why nothing here does.
    co_await SwingSideboardDoor(true);
}
Sequence BStageActions::DropCurtain() {
    owner_.transitioning_ = true;
    owner_.PostAudioEvent(owner_.events_.curtainFallEvent);
    for (std::int32_t frame = 0; frame < BStageController::CurtainFrames; ++frame) {
        curtainFallFrame_ = frame;
        // The record shows the fallen curtain from the second frame on.
        Record().curtainClosed = Record().curtainClosed || frame > 0;
        owner_.Rebuild();
        co_await wait::Seconds{BStageController::AnimationFrameSeconds};
    }
    curtainFallFrame_ = -1;
    // The room it fades into decodes meanwhile.
    owner_.ui_->AskAheadFor(BScreen::MatchesFloor);
    // The cover goes up before Navigate and comes down after the Rebuild, so the change of room is
    // not seen.
    co_await owner_.ui_->Fade(0.0f, 1.0f, owner_.definition_->fadeSeconds);
    owner_.ui_->ShowTransitionText(BStageController::DarkRoomSentence);
    const wait::Until revealed{[this] { return TransitionSentenceRevealed(); }};
    // There is no time limit here: the sentence's own reveal decides how long the dark lasts.
    co_await revealed;
    co_await wait::Seconds{BStageController::AnimationFrameSeconds};
    owner_.ui_->ClearTransitionText();
    // Until this runs, the record still says Curtain with the curtain closed; RepairScreen turns a
    // record left that way into MatchesFloor.
    Navigate(BScreen::MatchesFloor, BScreen::Living4);
    owner_.Rebuild();
    co_await owner_.ui_->Fade(1.0f, 0.0f, owner_.definition_->fadeSeconds);
    co_await wait::Seconds{BStageController::AnimationFrameSeconds};
    owner_.transitioning_ = false;
    owner_.Rebuild();
}
// A missing entry counts as not revealed, so DropCurtain keeps waiting until the reveal exists and
// has finished.
bool BStageActions::TransitionSentenceRevealed() const {
    const auto found = owner_.textReveals_.find(BStageController::TransitionReveal);
    return found != owner_.textReveals_.end() && found->second.second->IsComplete();
}
Sequence BStageActions::FlyMoth() {
    owner_.PostAudioEvent(owner_.events_.mothFireEvent);
    owner_.transitioning_ = true;
    // Makes the record read as in flight until the last frame is done. Navigate then brings the
    // holder into view, also for a flight resumed on another screen.
    Record().mothFallen = false;
    Navigate(BScreen::Holder, BScreen::Living2);
    for (std::int32_t frame = 0; frame < BStageController::MothFrames; ++frame) {
        mothFlightFrame_ = frame;
        owner_.Rebuild();
        co_await wait::Seconds{BStageController::AnimationFrameSeconds};
    }
    mothFlightFrame_ = -1;
    owner_.transitioning_ = false;
    Record().mothFallen = true;
    owner_.Rebuild();
}
Sequence BStageActions::RevealExit() {
    owner_.transitioning_ = true;
    exitOpening_ = true;
    owner_.Rebuild();
    co_await wait::NextFrame{};
    co_await wait::Seconds{BStageController::ExitRevealSeconds};
    owner_.transitioning_ = false;
    exitOpening_ = false;
    owner_.Rebuild();
}
Sequence BStageActions::ChangeView() {
    owner_.transitioning_ = true;
    co_await owner_.ui_->Fade(0.0f, 1.0f, owner_.definition_->fadeSeconds);
    // Redrawn behind the cover. Unlike in DropCurtain, the sentence stays for a fixed time,
    // whether or not its reveal is complete, and is cleared after the fade back.
    owner_.Rebuild();
    owner_.ui_->ShowTransitionText(BStageController::ViewChangeSentence);
    co_await wait::Seconds{BStageController::ViewChangeSentenceSeconds};
    co_await owner_.ui_->Fade(1.0f, 0.0f, owner_.definition_->fadeSeconds);
    owner_.ui_->ClearTransitionText();
    owner_.transitioning_ = false;
    owner_.Rebuild();
}
Sequence BStageActions::DismissIntro() {
    owner_.transitioning_ = true;
    const float duration = std::max(BStageController::MinimumDismissSeconds,
                                    owner_.definition_->narrationDismissSeconds);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += owner_.DeltaSeconds();
        owner_.ui_->DismissNarration(std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await wait::NextFrame{};
    }
    owner_.transitioning_ = false;
    // NarrationActive turns false with this flag. Until then the raised transitioning_ keeps
    // ContinueNarration from starting a second dismissal.
    Record().cabinetStoryDone = true;
    owner_.Rebuild();
}
// Runs once: the video player it adds is the mark that the ending has begun.
Sequence BStageActions::PlayEnding(bool playDoorSound) {
    if (owner_.endingVideo_) {
        co_return;
    }
    owner_.transitioning_ = true;
    // Recorded before the film, so a Start with this record goes back to the ending and not to a
    // room.
    Record().endingReached = true;
    Record().screen = BScreen::Ending;
    owner_.feedback_.reset();
    owner_.session_.music.Stop();
    if (playDoorSound) {
        owner_.PostAudioEvent(owner_.events_.doorCreakEvent);
    }
    owner_.Rebuild();
    EndingVideoPlayer& player = owner_.Object().AddBehaviour<EndingVideoPlayer>();
    owner_.endingVideo_ = &player;
    // The film shows the moth's wings spread when the player spread them.
    player.SetClip(
        EndingVideoPlayer::ClipFor(owner_.GetEngine().GetResources(), Record().mothOpen));
    co_await player.Play(owner_.ui_->EndingVideoSurface(), [this] {
        owner_.PostAudioEvent(owner_.events_.endingBgmEvent);
        PictureCarrier::Carry(owner_.GetEngine(), {BStageController::TitleBackground});
    });
    CompleteGame();
}
void BStageActions::CompleteGame() {
    owner_.session_.music.Stop();
    // Without a valid event there is no ending music to fade out.
    if (owner_.events_.endingBgmEvent.IsValid()) {
        owner_.GetEngine().Audio().StopEvent(owner_.events_.endingBgmEvent, owner_.Object(),
                                             BStageController::EndingMusicFadeMilliseconds,
                                             FadeCurve::Linear);
    }
    owner_.ClearReturningProgress();
    if (owner_.PersistenceEnabled()) {
        owner_.ResumeStore().Remove();
    }
    owner_.GetEngine().Scenes().Load(BStageController::TitleScene);
}
}  // namespace qm
