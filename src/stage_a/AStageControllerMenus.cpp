// The room's side of the menus, and what the title asks of the room.
#include <algorithm>

#include "platform/Engine.h"
#include "stage_a/AStageController.h"
#include "stage_a/AStageUI.h"

namespace qm {

void AStageController::ToggleMenu() {
    if (isTransitioning_ || title_.TitleOpen()) {
        return;
    }
    menu_.ToggleMenu();
    if (ui_->HasRugBoard()) {
        ui_->RefreshLetters();
    }
}

void AStageController::OpenSettings() {
    menu_.OpenSettings(title_.TitleOpen() ? MenuPanel::None : MenuPanel::Pause);
}

void AStageController::NewProgress() {
    progress_ = AStageProgress{};
    progress_.Normalize(definition_);
}

AStageManualSave AStageController::RoomSlot() const {
    AStageManualSave slot;
    slot.progress = progress_;
    slot.viewIndex = viewIndex_;
    slot.bookcaseOpen = bookcaseOpen_;
    slot.rugOpen = rugOpen_;
    slot.liliesOpen = liliesOpen_;
    return slot;
}

// Each close-up opens only at its own beat.
void AStageController::PlaceRoom(const AStageManualSave& slot) {
    StopAllSequences();
    isTransitioning_ = false;
    progress_ = slot.progress;
    progress_.Normalize(definition_);
    viewIndex_ = std::clamp(slot.viewIndex, 0, ViewCount() - 1);
    bookcaseOpen_ = slot.bookcaseOpen && progress_.beat == StoryBeat::Bookcase;
    rugOpen_ = slot.rugOpen && progress_.beat == StoryBeat::Rug;
    liliesOpen_ = slot.liliesOpen && progress_.beat == StoryBeat::Lilies;
}

void AStageController::StartNewRoom() {
    StopAllSequences();
    isTransitioning_ = false;
    NewProgress();
    CloseAllPuzzles();
    viewIndex_ = 0;
    sound_.StartOpeningAudio(true);
    ui_->HideFade();
    PrepareNarration();
    ui_->Rebuild();
}

// A game saved with its puzzle solved but not yet finished plays the solve transition now.
void AStageController::EnterPlacedRoom() {
    sound_.ResumeStageMusic(progress_.quoteSeen);
    ui_->HideFade();
    PrepareNarration();
    ui_->Rebuild();
    if (progress_.quoteSeen && progress_.PuzzleSolved()) {
        bookcaseOpen_ = progress_.beat == StoryBeat::Bookcase;
        rugOpen_ = progress_.beat == StoryBeat::Rug;
        liliesOpen_ = progress_.beat == StoryBeat::Lilies;
        ui_->Rebuild();
        StartSequence(SolveTransition());
    }
}

void AStageController::ResumeRoom() {
    sound_.ResumeStageMusic(progress_.quoteSeen);
    ui_->Rebuild();
}

void AStageController::LeaveRoom() {
    sound_.StopMidBgm();
    sound_.PlayTitleMusic();
    ui_->Rebuild();
}

void AStageController::EndQuote() {
    sound_.StartMidBgm();
    ui_->Rebuild();
}

// Android may end the process while it is in the background, so the game is kept on disk.
void AStageController::OnApplicationPause(bool paused) {
    if (!paused) {
        return;
    }
    menu_.WritePreferences();
    title_.WriteResumeRecord();
    if (ui_ && title_.HasMemoryGame() && !title_.TitleOpen() && !isTransitioning_ && !MenuOpen()) {
        menu_.ShowPanel(MenuPanel::Pause);
    }
}

}  // namespace qm
