/*
 * Plays the second stage's timed moments as sequences that advance across frames: the intro's
 * dismissal, door, curtain, moth, exit and ending. Apart from the showcase timeout, they hold
 * transitioning_ while they run, which keeps the menu shut and manual saves refused. Each step
 * sets the record or an animation field and then rebuilds, so a field must be set before the
 * rebuild that draws it. The ending keeps the flag raised and hands over to CompleteGame, which
 * loads the title.
 */
#include <algorithm>

#include "platform/Engine.h"
#include "platform/Wait.h"
#include "platform/audio/AudioEngine.h"
#include "session/GameSession.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageUI.h"
#include "stage_b/EndingVideoPlayer.h"
#include "stage_b/PictureCarrier.h"

namespace qm {

Sequence BStageController::DismissIntro() {
    transitioning_ = true;
    // The lower bound also keeps the division below away from zero: a defined time of 0 becomes
    // 0.2 seconds.
    const float duration = std::max(MinimumDismissSeconds, definition_->narrationDismissSeconds);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += DeltaSeconds();
        ui_->DismissNarration(std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await wait::NextFrame{};
    }
    // The flag falls before the last rebuild, so that the screen is built as one open to play
    // again.
    transitioning_ = false;
    progress_->cabinetStoryDone = true;
    Rebuild();
}

// The count pauses while a panel is open, so a showcase is never missed behind the menu.
Sequence BStageController::ShowcaseTimeout(BItem item) {
    float elapsed = 0.0f;
    co_await wait::NextFrame{};
    for (;;) {
        if (!MenuOpen()) {
            elapsed += DeltaSeconds();
        }
        if (elapsed >= ShowcaseSeconds) {
            break;
        }
        co_await wait::NextFrame{};
    }
    // The handle is let go first, since this sequence is about to end by itself.
    showcaseTimeout_ = {};
    // The showcase may have been closed or now show another item, which this timeout must leave
    // alone.
    if (showcasedItem_ == item) {
        showcasedItem_.reset();
        Rebuild();
    }
}

Sequence BStageController::SwingSideboardDoor(bool left) {
    drawerAnimating_ = true;
    animatingLeftDrawer_ = left;
    bool& door = left ? progress_->sideboardLeftOpen : progress_->sideboardRightOpen;
    // The record flips before the animation starts, so a resume record written on pause during the
    // swing already holds the door's final state.
    door = !door;
    const bool opening = door;
    PostAudioEvent(opening ? events_.drawerOpenEvent : events_.drawerCloseEvent);
    float elapsed = 0.0f;
    transitioning_ = true;
    while (elapsed < DoorSwingSeconds) {
        elapsed += DeltaSeconds();
        const float t = std::clamp(elapsed / DoorSwingSeconds, 0.0f, 1.0f);
        // Smoothstep easing starts and ends gently: a quarter of the way through, at 0.07 seconds,
        // t is 0.25 and eased is about 0.16. Closing runs the same curve from 1 down to 0.
        const float eased = t * t * (3.0f - 2.0f * t);
        drawerReveal_ = opening ? eased : 1.0f - eased;
        Rebuild();
        co_await wait::NextFrame{};
    }
    drawerAnimating_ = false;
    drawerReveal_ = 1.0f;
    transitioning_ = false;
    Rebuild();
}

Sequence BStageController::ReleaseLock() {
    transitioning_ = true;
    Rebuild();
    // The sideboard it returns to, its left door swinging open.
    BStageProgress opened = *progress_;
    // Only this copy is changed. It lets the pages of the coming screen be asked for before the
    // wait, while the real record still shows the lock.
    opened.screen = BScreen::Sideboard;
    opened.sideboardLeftOpen = true;
    ui_->AskAheadFor(opened);
    co_await wait::Seconds{LockReleaseSeconds};
    Navigate(BScreen::Sideboard, BScreen::Living4);
    // The swing toggles the door, so the left one must be shut here for it to open. It also draws
    // the new screen and lowers transitioning_ at its end.
    co_await SwingSideboardDoor(true);
}

Sequence BStageController::DropCurtain() {
    transitioning_ = true;
    for (std::int32_t frame = 0; frame < CurtainFrames; ++frame) {
        curtainFallFrame_ = frame;
        // The record shows the fallen curtain from the second frame on.
        progress_->curtainClosed = progress_->curtainClosed || frame > 0;
        Rebuild();
        co_await wait::Seconds{AnimationFrameSeconds};
    }
    // -1 means no curtain frame is playing.
    curtainFallFrame_ = -1;
    // The room it fades into decodes meanwhile.
    ui_->AskAheadFor(BScreen::MatchesFloor);
    co_await ui_->Fade(0.0f, 1.0f, definition_->fadeSeconds);
    ui_->ShowTransitionText(DarkRoomSentence);
    // The room changes only after the sentence has been told in full, however long its reveal
    // takes.
    const wait::Until revealed{[this] { return TransitionSentenceRevealed(); }};
    co_await revealed;
    co_await wait::Seconds{AnimationFrameSeconds};
    ui_->ClearTransitionText();
    // The move happens between the two fades, so the player doesn't see the rooms switch.
    Navigate(BScreen::MatchesFloor, BScreen::Living4);
    Rebuild();
    co_await ui_->Fade(1.0f, 0.0f, definition_->fadeSeconds);
    co_await wait::Seconds{AnimationFrameSeconds};
    transitioning_ = false;
    Rebuild();
}

// False as long as no reveal is stored under the key, so the wait above also covers a sentence
// that has not begun.
bool BStageController::TransitionSentenceRevealed() const {
    const auto found = textReveals_.find(TransitionReveal);
    return found != textReveals_.end() && found->second.second->IsComplete();
}

Sequence BStageController::FlyMoth() {
    PostAudioEvent(events_.mothFireEvent);
    transitioning_ = true;
    // The moth doesn't count as fallen during its three flight frames, 1.2 seconds in all; the
    // record gets it back once they are over.
    progress_->mothFallen = false;
    Navigate(BScreen::Holder, BScreen::Living2);
    for (std::int32_t frame = 0; frame < MothFrames; ++frame) {
        mothFlightFrame_ = frame;
        Rebuild();
        co_await wait::Seconds{AnimationFrameSeconds};
    }
    mothFlightFrame_ = -1;
    transitioning_ = false;
    progress_->mothFallen = true;
    Rebuild();
}

Sequence BStageController::RevealExit() {
    transitioning_ = true;
    exitOpening_ = true;
    Rebuild();
    co_await wait::NextFrame{};
    co_await wait::Seconds{ExitRevealSeconds};
    transitioning_ = false;
    // Both flags are down before the last rebuild, which therefore draws the exit at rest.
    exitOpening_ = false;
    Rebuild();
}

Sequence BStageController::ChangeView() {
    transitioning_ = true;
    co_await ui_->Fade(0.0f, 1.0f, definition_->fadeSeconds);
    // This sequence sets no screen itself: the rebuild between the fades draws whatever the record
    // holds by then.
    Rebuild();
    ui_->ShowTransitionText(ViewChangeSentence);
    co_await wait::Seconds{ViewChangeSentenceSeconds};
    co_await ui_->Fade(1.0f, 0.0f, definition_->fadeSeconds);
    ui_->ClearTransitionText();
    transitioning_ = false;
    Rebuild();
}

// Runs once: the video player it adds is the mark that the ending has begun.
Sequence BStageController::PlayEnding(bool playDoorSound) {
    if (endingVideo_) {
        co_return;
    }
    transitioning_ = true;
    progress_->endingReached = true;
    progress_->screen = BScreen::Ending;
    feedback_.reset();
    session_.music.Stop();
    if (playDoorSound) {
        PostAudioEvent(events_.doorCreakEvent);
    }
    Rebuild();
    EndingVideoPlayer& player = Object().AddBehaviour<EndingVideoPlayer>();
    // Set before the first wait, so a second call made during the film returns at the check above.
    endingVideo_ = &player;
    co_await player.Play(ui_->EndingVideoSurface(), [this] {
        PostAudioEvent(events_.endingBgmEvent);
        PictureCarrier::Carry(GetEngine(), {TitleBackground});
    });
    CompleteGame();
}

void BStageController::CompleteGame() {
    session_.music.Stop();
    if (events_.endingBgmEvent.IsValid()) {
        GetEngine().Audio().StopEvent(events_.endingBgmEvent, Object(), EndingMusicFadeMilliseconds,
                                      FadeCurve::Linear);
    }
    // A finished game must not be offered again, so both the copy held in memory and the resume
    // record go before the title loads.
    ClearReturningProgress();
    if (PersistenceEnabled()) {
        ResumeStore().Remove();
    }
    GetEngine().Scenes().Load(TitleScene);
}

}  // namespace qm
