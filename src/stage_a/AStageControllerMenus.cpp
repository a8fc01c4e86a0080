// The menu side of the first stage: title choices, the in-game menu, memories, exit and volumes.
#include <algorithm>
#include <chrono>
#include <exception>

#include "content/RecordJson.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "stage_a/AStageController.h"
#include "stage_a/AStageUI.h"

namespace qm {

namespace {

constexpr const char* DeleteFailedNotice = "删除失败，请检查设备存储空间后重试";

template <typename Record>
Record DeepCopy(const Record& record) {
    return RecordJson::Read<Record>(RecordJson::Write(record));
}

template <typename Record>
std::string JsonText(const Record& record) {
    return RecordJson::Write(record).dump();
}

}  // namespace

void AStageController::DrawOverlay() {
    ui_->DrawOverlay();
}

void AStageController::ShowPanel(MenuPanel panel) {
    menu_.ShowPanel(panel);
}

void AStageController::ToggleMenu() {
    if (isTransitioning_ || titleOpen_) {
        return;
    }
    menu_.ToggleMenu();
    if (ui_->HasRugBoard()) {
        ui_->RefreshLetters();
    }
}

void AStageController::OpenSettings() {
    menu_.OpenSettings(titleOpen_ ? MenuPanel::None : MenuPanel::Pause);
}

void AStageController::CloseSettings() {
    menu_.ShowReturnPanel();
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
    menu_.ShowReturnPanel();
}

void AStageController::DismissNotice() {
    menu_.ShowReturnPanel();
}

void AStageController::StartNewGame() {
    if (isTransitioning_) {
        return;
    }
    if (!hasMemoryGame_) {
        Restart();
        return;
    }
    menu_.ShowPanel(MenuPanel::ConfirmNew, Panel());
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
    if (PersistenceEnabled()) {
        handOff_.ClearReturningProgress();
    }
    quoteReveal_.reset();
    resumeOffer_.reset();
    NewProgress();
    savedProgressState_.reset();
    menu_.SetPanel(MenuPanel::None);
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
    if (PersistenceEnabled() && handOff_.HoldsGame()) {
        GetEngine().Scenes().Load("BStage");
        return;
    }
    if (resumeOffer_) {
        ResumeFirstStage();
        return;
    }
    titleOpen_ = false;
    menu_.SetPanel(MenuPanel::None);
    ResumeStageMusic();
    ui_->Rebuild();
}

void AStageController::ReturnHome() {
    if (!hasMemoryGame_ || isTransitioning_) {
        return;
    }
    StopMidBgm();
    if (PersistenceEnabled()) {
        ResumeStore().Remove();
    }
    titleOpen_ = true;
    menu_.SetPanel(MenuPanel::None);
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
    menu_.ShowPanel(MenuPanel::ConfirmExit, Panel());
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
    if (handOff_.HoldsGame()) {
        return handOff_.ReturningSavedProgressState != JsonText(*handOff_.ReturningProgress);
    }
    return savedProgressState_ != CaptureProgressState();
}

bool AStageController::SaveManualProgress() {
    if (!hasMemoryGame_ || isTransitioning_) {
        return false;
    }
    std::vector<AStageManualSave> saves;
    const bool saved = menu_.WriteSave("Could not save progress: ", [&] {
        saves = manualSaves_;
        saves.insert(saves.begin(), MakeSlot());
        store_->Save(saves);
    });
    if (!saved) {
        return false;
    }
    manualSaves_ = std::move(saves);
    if (handOff_.HoldsGame()) {
        handOff_.ReturningSavedProgressState = JsonText(*handOff_.ReturningProgress);
    } else {
        savedProgressState_ = CaptureProgressState();
    }
    return true;
}

// The live room, and the held second-stage game when there is one.
AStageManualSave AStageController::MakeSlot() const {
    AStageManualSave slot;
    slot.id = AStageManualSave::NewId();
    slot.savedAt = AStageManualSave::FormatSavedAt(std::chrono::system_clock::now());
    slot.viewIndex = viewIndex_;
    slot.bookcaseOpen = bookcaseOpen_;
    slot.rugOpen = rugOpen_;
    slot.liliesOpen = liliesOpen_;
    slot.isBStage = handOff_.HoldsGame();
    slot.progress = DeepCopy(progress_);
    if (handOff_.HoldsGame()) {
        slot.bProgress = DeepCopy(*handOff_.ReturningProgress);
    }
    return slot;
}

void AStageController::SaveFromMenu() {
    menu_.SaveFromMenu();
}

void AStageController::SaveAndExit() {
    menu_.SaveAndExit();
}

void AStageController::QuitWithoutSaving() {
    menu_.QuitApplication();
}

void AStageController::QuitApplication() {
    menu_.QuitApplication();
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
    menu_.ShowPanel(MenuPanel::ConfirmLoad, MenuPanel::Saves);
}

void AStageController::RequestDeleteSave(const std::string& id) {
    if (FindSave(id) == manualSaves_.end()) {
        return;
    }
    pendingDeleteId_ = id;
    menu_.ShowPanel(MenuPanel::ConfirmDelete, MenuPanel::Saves);
}

void AStageController::ConfirmDeleteSave() {
    if (!PersistenceEnabled()) {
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
        menu_.SetNotice(DeleteFailedNotice);
        menu_.ShowPanel(MenuPanel::Notice, MenuPanel::Saves);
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
    handOff_.ReturningNarration.reset();
    handOff_.ReturningProgress = std::make_shared<BStageProgress>(DeepCopy(*slot.bProgress));
    handOff_.ReturningSavedProgressState = JsonText(*slot.bProgress);
    GetEngine().Scenes().Load("BStage");
}

void AStageController::LoadFirstStageSlot(const AStageManualSave& slot) {
    StopTimedWork();
    quoteReveal_.reset();
    resumeOffer_.reset();
    progress_ = DeepCopy(slot.progress);
    progress_.Normalize(*definition_);
    handOff_.ClearReturningProgress();
    titleOpen_ = false;
    hasMemoryGame_ = true;
    menu_.SetPanel(MenuPanel::None);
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
    menu_.SetVolume(value);
}

void AStageController::SetEffectsVolume(float value) {
    menu_.SetEffectsVolume(value);
}

ResumeRecordStore AStageController::ResumeStore() const {
    return ResumeRecordStore(GetEngine().DataDirectory());
}

// The title shows the record's game as it shows a held one; a second-stage game is held.
void AStageController::OfferResume() {
    std::optional<ResumeRecord> record = ResumeStore().Load(*definition_);
    if (!record) {
        return;
    }
    hasMemoryGame_ = true;
    progress_ = record->game.progress;
    if (record->game.bProgress) {
        handOff_.ReturningProgress =
            std::make_shared<BStageProgress>(std::move(*record->game.bProgress));
        handOff_.ReturningSavedProgressState = std::move(record->savedState);
        return;
    }
    viewIndex_ = std::clamp(record->game.viewIndex, 0, ViewCount() - 1);
    RestoreCloseUps(record->game.bookcaseOpen, record->game.rugOpen, record->game.liliesOpen);
    savedProgressState_ = record->savedState;
    resumeOffer_ = std::move(record);
}

void AStageController::ResumeFirstStage() {
    const ResumeRecord record = std::move(*resumeOffer_);
    LoadFirstStageSlot(record.game);
    savedProgressState_ = record.savedState;
}

// Android may end the process while it is in the background, so the game is kept on disk.
void AStageController::OnApplicationPause(bool paused) {
    if (paused) {
        menu_.WritePreferences();
    }
    if (paused && PersistenceEnabled() && hasMemoryGame_) {
        const bool held = handOff_.HoldsGame();
        ResumeStore().Write({ResumeRecord::CurrentVersion, MakeSlot(),
                             held ? handOff_.ReturningSavedProgressState : savedProgressState_});
    }
    if (paused && ui_ && hasMemoryGame_ && !titleOpen_ && !isTransitioning_ && !MenuOpen()) {
        ShowPanel(MenuPanel::Pause);
    }
}

}  // namespace qm
