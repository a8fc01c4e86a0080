// The menu side of the first stage: title choices, the in-game menu, memories, exit and volumes.
#include <algorithm>
#include <chrono>
#include <exception>

#include "audio/AudioVolumeSettings.h"
#include "content/RecordJson.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "stage_a/AStageController.h"
#include "stage_a/AStageUI.h"
#include "stage_b/BStageController.h"

namespace qm {

namespace {

constexpr const char* VerifyNotice = "验证模式不会写入玩家存档";
constexpr const char* SavedNotice = "进度已保存，可在主页的回放存档中读取";
constexpr const char* SaveFailedNotice = "保存失败，请检查设备存储空间后重试";
constexpr const char* DeleteFailedNotice = "删除失败，请检查设备存储空间后重试";

template <typename Record>
Record DeepCopy(const Record& record) {
    return RecordJson::Read<Record>(RecordJson::Write(record));
}

template <typename Record>
std::string JsonText(const Record& record) {
    return RecordJson::Write(record).dump();
}

bool HandedBack() {
    return BStageController::ReturningProgress != nullptr;
}

}  // namespace

void AStageController::DrawOverlay() {
    ui_->DrawOverlay();
}

void AStageController::ShowPanel(MenuPanel panel) {
    panel_ = panel;
    DrawOverlay();
}

void AStageController::ToggleMenu() {
    if (isTransitioning_ || titleOpen_) {
        return;
    }
    ShowPanel(panel_ == MenuPanel::None ? MenuPanel::Pause : MenuPanel::None);
    if (ui_->HasRugBoard()) {
        ui_->RefreshLetters();
    }
}

void AStageController::OpenSettings() {
    returnPanel_ = titleOpen_ ? MenuPanel::None : MenuPanel::Pause;
    ShowPanel(MenuPanel::Settings);
}

void AStageController::CloseSettings() {
    ShowPanel(returnPanel_);
}

void AStageController::OpenSaves() {
    savePage_ = 0;
    ShowPanel(MenuPanel::Saves);
}

void AStageController::CloseSaves() {
    ShowPanel(MenuPanel::None);
}

std::int32_t AStageController::LastSavePage() const {
    const auto count = static_cast<std::int32_t>(manualSaves_.size());
    return std::max(0, (count - 1) / SavesPerPage);
}

void AStageController::ChangeSavePage(std::int32_t direction) {
    savePage_ = std::clamp(savePage_ + direction, 0, LastSavePage());
    DrawOverlay();
}

void AStageController::CancelConfirmation() {
    ShowPanel(returnPanel_);
}

void AStageController::DismissNotice() {
    ShowPanel(returnPanel_);
}

void AStageController::StartNewGame() {
    if (isTransitioning_) {
        return;
    }
    if (!hasMemoryGame_) {
        Restart();
        return;
    }
    returnPanel_ = panel_;
    ShowPanel(MenuPanel::ConfirmNew);
}

void AStageController::StopTimedWork() {
    StopAllSequences();
    isTransitioning_ = false;
}

void AStageController::NewProgress() {
    progress_ = AStageProgress{};
    progress_.Normalize(*definition_);
}

void AStageController::Restart() {
    StopTimedWork();
    if (persistenceEnabled_) {
        BStageController::ClearReturningProgress();
    }
    quoteReveal_.reset();
    NewProgress();
    savedProgressState_.reset();
    panel_ = MenuPanel::None;
    hasMemoryGame_ = true;
    titleOpen_ = false;
    CloseAllPuzzles();
    viewIndex_ = 0;
    openingAudioStarted_ = true;
    midBgmStarted_ = false;
    PlayStageMusic();
    ui_->HideFade();
    PrepareNarration();
    ui_->Rebuild();
}

void AStageController::ContinueGame() {
    if (!hasMemoryGame_ || isTransitioning_) {
        return;
    }
    if (persistenceEnabled_ && HandedBack()) {
        GetEngine().Scenes().Load("BStage");
        return;
    }
    titleOpen_ = false;
    panel_ = MenuPanel::None;
    ResumeStageMusic();
    ui_->Rebuild();
}

void AStageController::ReturnHome() {
    if (!hasMemoryGame_ || isTransitioning_) {
        return;
    }
    StopMidBgm();
    titleOpen_ = true;
    panel_ = MenuPanel::None;
    PlayTitleMusic();
    ui_->Rebuild();
}

void AStageController::ExitGame() {
    if (isTransitioning_) {
        return;
    }
    if (!hasMemoryGame_) {
        QuitApplication();
        return;
    }
    returnPanel_ = panel_;
    ShowPanel(MenuPanel::ConfirmExit);
}

std::string AStageController::CaptureProgressState() const {
    AStageManualSave state;
    state.progress = progress_;
    state.viewIndex = viewIndex_;
    state.bookcaseOpen = bookcaseOpen_;
    state.rugOpen = rugOpen_;
    state.liliesOpen = liliesOpen_;
    return JsonText(state);
}

bool AStageController::HasUnsavedProgress() const {
    if (!hasMemoryGame_) {
        return false;
    }
    if (HandedBack()) {
        return BStageController::ReturningSavedProgressState !=
               JsonText(*BStageController::ReturningProgress);
    }
    return savedProgressState_ != CaptureProgressState();
}

bool AStageController::SaveManualProgress() {
    if (!hasMemoryGame_ || isTransitioning_) {
        return false;
    }
    if (!persistenceEnabled_) {
        menuNotice_ = VerifyNotice;
        return false;
    }
    AStageManualSave slot;
    slot.id = AStageManualSave::NewId();
    slot.savedAt = AStageManualSave::FormatSavedAt(std::chrono::system_clock::now());
    slot.viewIndex = viewIndex_;
    slot.bookcaseOpen = bookcaseOpen_;
    slot.rugOpen = rugOpen_;
    slot.liliesOpen = liliesOpen_;
    slot.isBStage = HandedBack();
    slot.progress = DeepCopy(progress_);
    if (HandedBack()) {
        slot.bProgress = DeepCopy(*BStageController::ReturningProgress);
    }
    std::vector<AStageManualSave> saves = manualSaves_;
    saves.insert(saves.begin(), std::move(slot));
    try {
        store_->Save(saves);
    } catch (const std::exception& error) {
        Log::Warning(std::string("Could not save progress: ") + error.what());
        menuNotice_ = SaveFailedNotice;
        return false;
    }
    manualSaves_ = std::move(saves);
    if (HandedBack()) {
        BStageController::ReturningSavedProgressState =
            JsonText(*BStageController::ReturningProgress);
    } else {
        savedProgressState_ = CaptureProgressState();
    }
    menuNotice_ = SavedNotice;
    return true;
}

void AStageController::SaveFromMenu() {
    SaveManualProgress();
    returnPanel_ = MenuPanel::Pause;
    ShowPanel(MenuPanel::Notice);
}

void AStageController::SaveAndExit() {
    if (SaveManualProgress()) {
        QuitApplication();
        return;
    }
    returnPanel_ = MenuPanel::ConfirmExit;
    ShowPanel(MenuPanel::Notice);
}

void AStageController::QuitWithoutSaving() {
    QuitApplication();
}

void AStageController::QuitApplication() {
    GetEngine().Quit();
}

std::vector<AStageManualSave>::const_iterator AStageController::FindSave(
    const std::string& id) const {
    return std::find_if(manualSaves_.begin(), manualSaves_.end(),
                        [&](const AStageManualSave& save) { return save.id == id; });
}

void AStageController::RequestLoadSave(const std::string& id) {
    pendingSaveId_ = id;
    if (!hasMemoryGame_) {
        ConfirmLoadSave();
        return;
    }
    returnPanel_ = MenuPanel::Saves;
    ShowPanel(MenuPanel::ConfirmLoad);
}

void AStageController::RequestDeleteSave(const std::string& id) {
    if (FindSave(id) == manualSaves_.end()) {
        return;
    }
    pendingDeleteId_ = id;
    returnPanel_ = MenuPanel::Saves;
    ShowPanel(MenuPanel::ConfirmDelete);
}

void AStageController::ConfirmDeleteSave() {
    if (!persistenceEnabled_) {
        return;
    }
    std::vector<AStageManualSave> saves = manualSaves_;
    const auto removed = std::erase_if(
        saves, [&](const AStageManualSave& save) { return save.id == pendingDeleteId_; });
    if (removed == 0) {
        ShowPanel(MenuPanel::Saves);
        return;
    }
    try {
        store_->Save(saves, true);
    } catch (const std::exception& error) {
        Log::Warning(std::string("Could not delete manual save: ") + error.what());
        menuNotice_ = DeleteFailedNotice;
        returnPanel_ = MenuPanel::Saves;
        ShowPanel(MenuPanel::Notice);
        return;
    }
    manualSaves_ = std::move(saves);
    pendingDeleteId_.reset();
    savePage_ = std::clamp(savePage_, 0, LastSavePage());
    ShowPanel(MenuPanel::Saves);
}

void AStageController::ConfirmLoadSave() {
    const auto slot = pendingSaveId_ ? FindSave(*pendingSaveId_) : manualSaves_.end();
    if (slot == manualSaves_.end()) {
        ShowPanel(MenuPanel::Saves);
        return;
    }
    if (slot->bProgress) {
        LoadSecondStageSlot(*slot);
    } else {
        LoadFirstStageSlot(*slot);
    }
}

void AStageController::LoadSecondStageSlot(const AStageManualSave& slot) {
    BStageController::ReturningNarration.reset();
    BStageController::ReturningProgress =
        std::make_shared<BStageProgress>(DeepCopy(*slot.bProgress));
    BStageController::ReturningSavedProgressState = JsonText(*slot.bProgress);
    GetEngine().Scenes().Load("BStage");
}

void AStageController::LoadFirstStageSlot(const AStageManualSave& slot) {
    StopTimedWork();
    quoteReveal_.reset();
    progress_ = DeepCopy(slot.progress);
    progress_.Normalize(*definition_);
    BStageController::ClearReturningProgress();
    titleOpen_ = false;
    hasMemoryGame_ = true;
    panel_ = MenuPanel::None;
    ResumeStageMusic();
    viewIndex_ = std::clamp(slot.viewIndex, 0, ViewCount() - 1);
    RestoreCloseUps(slot.bookcaseOpen, slot.rugOpen, slot.liliesOpen);
    savedProgressState_ = CaptureProgressState();
    ui_->HideFade();
    PrepareNarration();
    ui_->Rebuild();
    if (progress_.quoteSeen && progress_.PuzzleSolved()) {
        RestoreCloseUps(true, true, true);
        ui_->Rebuild();
        StartSequence(SolveTransition());
    }
}

void AStageController::RestoreCloseUps(bool bookcase, bool rug, bool lilies) {
    bookcaseOpen_ = bookcase && progress_.beat == StoryBeat::Bookcase;
    rugOpen_ = rug && progress_.beat == StoryBeat::Rug;
    liliesOpen_ = lilies && progress_.beat == StoryBeat::Lilies;
}

std::string AStageController::GetSaveLabel(std::size_t index) const {
    if (index >= manualSaves_.size()) {
        return {};
    }
    return manualSaves_[index].savedAt + "  ·  存档" + std::to_string(index + 1);
}

std::string AStageController::PendingDeleteLabel() const {
    const auto slot = pendingDeleteId_ ? FindSave(*pendingDeleteId_) : manualSaves_.end();
    if (slot == manualSaves_.end()) {
        return {};
    }
    return GetSaveLabel(static_cast<std::size_t>(slot - manualSaves_.begin()));
}

void AStageController::SetVolume(float value) {
    musicVolume_ = std::clamp(value, 0.0f, 1.0f);
    AudioVolumeSettings::SetMusic(GetEngine().Audio(), musicVolume_);
    WritePreference(MusicVolumeKey, musicVolume_);
}

void AStageController::SetEffectsVolume(float value) {
    effectsVolume_ = std::clamp(value, 0.0f, 1.0f);
    AudioVolumeSettings::SetEffects(GetEngine().Audio(), effectsVolume_);
    SetClipVolume(effectsVolume_);
    WritePreference(EffectsVolumeKey, effectsVolume_);
}

void AStageController::WritePreference(const char* key, float value) {
    if (!persistenceEnabled_) {
        return;
    }
    Preferences& preferences = GetEngine().Prefs();
    preferences.SetFloat(key, value);
    preferences.Flush();
}

void AStageController::OnApplicationPause(bool paused) {
    if (paused && ui_ && hasMemoryGame_ && !titleOpen_ && !isTransitioning_ && !MenuOpen()) {
        ShowPanel(MenuPanel::Pause);
    }
}

}  // namespace qm
