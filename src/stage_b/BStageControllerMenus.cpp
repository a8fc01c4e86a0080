#include <algorithm>
#include <iterator>

#include "content/RecordJson.h"
#include "platform/Engine.h"
#include "session/GameSession.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageUI.h"

namespace qm {

const ReadingSettings& BStageController::Reading() const {
    return session_.reading;
}

std::vector<ReadingSettings::Choice> BStageController::ReadingChoices() {
    return session_.reading.Choices(GetEngine(), menu_.PersistenceEnabled(), [this] {
        // The reveals on screen begin again in the new language and at the new pace; the
        // cabinet's story keeps how far it got.
        textReveals_.clear();
        const bool told = narration_ && narration_->IsComplete();
        narration_ = NewReveal(IntroText);
        if (told) {
            narration_->RevealAll();
        }
        Rebuild();
    });
}

void BStageController::ToggleMenu() {
    if (transitioning_) {
        return;
    }
    menu_.ToggleMenu();
}

void BStageController::ShowPanel(MenuPanel panel) {
    menu_.ShowPanel(panel);
}

// Settings open only from the in-game menu, so their back button returns there.
void BStageController::OpenSettings() {
    menu_.OpenSettings(MenuPanel::Pause);
}

void BStageController::CloseSettings() {
    menu_.ShowReturnPanel();
}

void BStageController::SaveFromMenu() {
    menu_.SaveFromMenu();
}

void BStageController::DismissNotice() {
    menu_.ShowReturnPanel();
}

void BStageController::ExitGame() {
    if (!transitioning_) {
        ShowPanel(MenuPanel::ConfirmExit);
    }
}

void BStageController::CancelExit() {
    ShowPanel(MenuPanel::Pause);
}

// Dereferences progress_, so callers make sure there is a record first.
std::string BStageController::CaptureProgressState() const {
    return RecordJson::Text(*progress_);
}

// Compares content, not a changed flag: a field changed and then put back counts as saved again.
bool BStageController::HasUnsavedProgress() const {
    return progress_ && savedProgressState_ != CaptureProgressState();
}

bool BStageController::SaveManualProgress() {
    if (transitioning_ || !progress_) {
        return false;
    }
    const bool saved = menu_.WriteSave(SaveWarningPrefix, [&] {
        std::vector<AStageManualSave> saves{MakeSlot()};
        // The new slot is already in the list, so it stands ahead of the loaded ones that are
        // saved again with it.
        std::ranges::move(store_->Load(*definition_), std::back_inserter(saves));
        store_->Save(saves);
    });
    // A failed write leaves the old text in place, so the progress still counts as unsaved.
    if (saved) {
        savedProgressState_ = CaptureProgressState();
    }
    return saved;
}

// A second-stage slot carries a finished first stage, so loading it never replays the room.
AStageManualSave BStageController::MakeSlot() const {
    AStageProgress finishedRoom;
    finishedRoom.quoteSeen = true;
    finishedRoom.beat = StoryBeat::Complete;
    finishedRoom.narrationFinished = true;
    finishedRoom.Normalize(*definition_);

    AStageManualSave slot;
    slot.id = AStageManualSave::NewId();
    slot.savedAt = AStageManualSave::SavedAtNow();
    slot.progress = std::move(finishedRoom);
    slot.isBStage = true;
    slot.bProgress = RecordJson::Read<BStageProgress>(RecordJson::Write(*progress_));
    return slot;
}

void BStageController::SaveAndExit() {
    menu_.SaveAndExit();
}

void BStageController::QuitWithoutSaving() {
    menu_.QuitApplication();
}

void BStageController::QuitApplication() {
    menu_.QuitApplication();
}

void BStageController::SetVolume(float value) {
    menu_.SetVolume(value);
}

void BStageController::SetEffectsVolume(float value) {
    menu_.SetEffectsVolume(value);
}

ResumeRecordStore BStageController::ResumeStore() const {
    return ResumeRecordStore(GetEngine().DataDirectory());
}

// Android may end the process while it is in the background, so the game is kept on disk.
void BStageController::OnApplicationPause(bool paused) {
    if (paused) {
        menu_.WritePreferences();
    }
    if (paused && PersistenceEnabled()) {
        ResumeStore().Write({ResumeRecord::CurrentVersion, MakeSlot(), savedProgressState_});
    }
    // The panel opens only over plain play; a showcase, an inspection or a menu already open stays
    // as it was.
    if (paused && ui_ && !transitioning_ && !showcasedItem_ && !InspectionOpen() && !MenuOpen()) {
        ShowPanel(MenuPanel::Pause);
    }
}

// The game stays in memory for the title's continue; without persistence it is forgotten.
void BStageController::ReturnToTitle() {
    if (transitioning_) {
        return;
    }
    session_.music.Stop();
    if (PersistenceEnabled()) {
        ResumeStore().Remove();
        ReturningProgress = progress_;
        ReturningNarration = narration_;
        ReturningSavedProgressState = savedProgressState_;
    }
    GetEngine().Scenes().Load(TitleScene);
}

// The player's own quit forgets the game in progress; a signal from the system keeps it.
void BStageController::OnDestroyed() {
    if (PersistenceEnabled() && GetEngine().QuitByPlayer()) {
        ResumeStore().Remove();
    }
}

}  // namespace qm
