#include <algorithm>
#include <chrono>
#include <exception>

#include "audio/AudioVolumeSettings.h"
#include "audio/PuzzleBgmPlayer.h"
#include "content/RecordJson.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageUI.h"

namespace qm {

void BStageController::ToggleMenu() {
    if (transitioning_) {
        return;
    }
    ShowPanel(MenuOpen() ? MenuPanel::None : MenuPanel::Pause);
}

void BStageController::ShowPanel(MenuPanel panel) {
    panel_ = panel;
    Rebuild();
}

void BStageController::OpenSettings() {
    ShowPanel(MenuPanel::Settings);
}

void BStageController::CloseSettings() {
    ShowPanel(MenuPanel::Pause);
}

void BStageController::SaveFromMenu() {
    SaveManualProgress();
    returnPanel_ = MenuPanel::Pause;
    ShowPanel(MenuPanel::Notice);
}

void BStageController::DismissNotice() {
    ShowPanel(returnPanel_);
}

void BStageController::ExitGame() {
    if (!transitioning_) {
        ShowPanel(MenuPanel::ConfirmExit);
    }
}

void BStageController::CancelExit() {
    ShowPanel(MenuPanel::Pause);
}

std::string BStageController::CaptureProgressState() const {
    return RecordJson::Text(*progress_);
}

bool BStageController::HasUnsavedProgress() const {
    return progress_ && savedProgressState_ != CaptureProgressState();
}

bool BStageController::SaveManualProgress() {
    if (transitioning_ || !progress_) {
        return false;
    }
    if (!persistenceEnabled_) {
        menuNotice_ = VerifyNotice;
        return false;
    }
    try {
        std::vector<AStageManualSave> saves = store_->Load(*definition_);
        saves.insert(saves.begin(), MakeSlot());
        store_->Save(saves);
    } catch (const std::exception& error) {
        Log::Warning(std::string(SaveWarningPrefix) + error.what());
        menuNotice_ = SaveFailedNotice;
        return false;
    }
    savedProgressState_ = CaptureProgressState();
    menuNotice_ = SavedNotice;
    return true;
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
    slot.savedAt = AStageManualSave::FormatSavedAt(std::chrono::system_clock::now());
    slot.progress = std::move(finishedRoom);
    slot.isBStage = true;
    slot.bProgress = RecordJson::Read<BStageProgress>(RecordJson::Write(*progress_));
    return slot;
}

void BStageController::SaveAndExit() {
    if (SaveManualProgress()) {
        QuitApplication();
        return;
    }
    returnPanel_ = MenuPanel::ConfirmExit;
    ShowPanel(MenuPanel::Notice);
}

void BStageController::QuitWithoutSaving() {
    QuitApplication();
}

void BStageController::QuitApplication() {
    GetEngine().Quit();
}

void BStageController::SetVolume(float value) {
    musicVolume_ = std::clamp(value, 0.0f, 1.0f);
    AudioVolumeSettings::SetMusic(GetEngine().Audio(), musicVolume_);
    WriteVolume(MusicVolumeKey, musicVolume_);
}

void BStageController::SetEffectsVolume(float value) {
    effectsVolume_ = std::clamp(value, 0.0f, 1.0f);
    AudioVolumeSettings::SetEffects(GetEngine().Audio(), effectsVolume_);
    WriteVolume(EffectsVolumeKey, effectsVolume_);
}

void BStageController::WriteVolume(const char* key, float value) {
    if (!persistenceEnabled_) {
        return;
    }
    Preferences& preferences = GetEngine().Prefs();
    preferences.SetFloat(key, value);
    preferences.Flush();
}

void BStageController::OnApplicationPause(bool paused) {
    if (paused && ui_ && !transitioning_ && !showcasedItem_ && !InspectionOpen() && !MenuOpen()) {
        ShowPanel(MenuPanel::Pause);
    }
}

// The game stays in memory for the title's continue; without persistence it is forgotten.
void BStageController::ReturnToTitle() {
    if (transitioning_) {
        return;
    }
    PuzzleBgmPlayer::Stop();
    if (persistenceEnabled_) {
        ReturningProgress = progress_;
        ReturningNarration = narration_;
        ReturningSavedProgressState = savedProgressState_;
    }
    GetEngine().Scenes().Load(TitleScene);
}

}  // namespace qm
