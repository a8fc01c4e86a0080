/*
 * Runs the title's choices over one game in memory: the live room, or a second-stage game held in
 * the hand-off. Open has to come first, since it sets the engine and the save store that loading
 * and saving rely on. Loading or deleting a memory stores its id, and the confirming call looks
 * that id up again. Unsaved progress is found by comparing JSON text: the game as it stands
 * against the text kept at the last save or load, in savedProgressState_ for the room and in the
 * hand-off for a held game.
 */
#include "title/TitleController.h"

#include <algorithm>
#include <exception>

#include "content/AStageDefinition.h"
#include "content/RecordJson.h"
#include "content/StoryCards.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "session/GameSession.h"
#include "session/StageMenu.h"
#include "session/StorageNotice.h"
#include "title/TitleRoom.h"

namespace qm {

namespace {

// The Chinese text is also what Translate is given. The placeholders are filled after translation,
// so a translated label must keep both names.
constexpr const char* SaveLabel = "{date}  ·  存档{number}";
constexpr const char* SecondStage = "BStage";

// Goes through JSON and back, so the copy shares no objects with its source and holds only what
// the JSON carries.
template <typename Record>
Record DeepCopy(const Record& record) {
    return RecordJson::Read<Record>(RecordJson::Write(record));
}

template <typename Record>
std::string JsonText(const Record& record) {
    return RecordJson::Write(record).dump();
}

}  // namespace

TitleController::TitleController(TitleRoom& room, GameSession& session, StageMenu& menu,
                                 const AStageDefinition& definition)
    : room_(room),
      handOff_(session.handOff),
      moth_(session.moth),
      reading_(session.reading),
      menu_(menu),
      definition_(definition) {}

void TitleController::Open(Engine& engine) {
    engine_ = &engine;
    store_.emplace(AStageManualSaveStore::DefaultPath(engine.DataDirectory()));
    if (menu_.PersistenceEnabled()) {
        manualSaves_ = store_->Load(definition_);
    }
    // A held game wins over the resume record: the record is read only when the hand-off is empty,
    // so it cannot replace newer progress.
    hasMemoryGame_ = menu_.PersistenceEnabled() && handOff_.HoldsGame();
    if (menu_.PersistenceEnabled() && !hasMemoryGame_) {
        OfferResume();
    }
}

SentenceNarration& TitleController::QuoteNarration() {
    // Built on first use and kept until reset. Resetting quoteReveal_ is therefore enough to
    // restart the quote with the current language and reading speed.
    if (!quoteReveal_) {
        // The quote's English line is its own translation.
        const bool chinese = engine_ == nullptr || engine_->Texts().InChinese();
        quoteReveal_.emplace(chinese ? StoryCards::OpeningQuote : StoryCards::OpeningEnglish,
                             definition_.sentenceFadeSeconds, definition_.sentenceMinReadSeconds,
                             reading_.CharactersPerSecond(definition_.charactersPerSecond), true,
                             false);
    }
    return *quoteReveal_;
}

void TitleController::LanguageChanged() {
    if (!room_.Progress().quoteSeen) {
        quoteReveal_.reset();
    }
}

bool TitleController::MothFlies() const {
    return !reading_.ReducedMotion();
}

void TitleController::ContinueQuote() {
    // QuoteNarration() is tested last because calling it creates the narration; behind an open
    // title or menu it must not be created yet.
    if (titleOpen_ || menu_.MenuOpen() || room_.Progress().quoteSeen ||
        !QuoteNarration().IsComplete()) {
        return;
    }
    room_.Progress().quoteSeen = true;
    room_.EndQuote();
}

std::int32_t TitleController::LastSavePage() const {
    const auto count = static_cast<std::int32_t>(manualSaves_.size());
    // Integer division gives the last page's index: 4 saves give 3 / 4 = 0, 5 saves give 4 / 4 =
    // 1. An empty list gives -1 / 4 = 0, so page 0 exists even then.
    return std::max(0, (count - 1) / SavesPerPage);
}

void TitleController::OpenSaves() {
    savePage_ = 0;
    menu_.ShowPanel(MenuPanel::Saves);
}

void TitleController::CloseSaves() {
    menu_.ShowPanel(MenuPanel::None);
}

void TitleController::ChangeSavePage(std::int32_t direction) {
    savePage_ = std::clamp(savePage_ + direction, 0, LastSavePage());
    menu_.ShowPanel(menu_.Panel());
}

void TitleController::StartNewGame() {
    if (room_.IsTransitioning()) {
        return;
    }
    if (!hasMemoryGame_) {
        Restart();
        return;
    }
    menu_.ShowPanel(MenuPanel::ConfirmNew, menu_.Panel());
}

void TitleController::Restart() {
    // A held second-stage game must go, or ContinueGame would still load the second stage instead
    // of the new room.
    if (menu_.PersistenceEnabled()) {
        handOff_.ClearReturningProgress();
    }
    quoteReveal_.reset();
    resumeOffer_.reset();
    // Without a saved text the comparison in HasUnsavedProgress differs from any state, so a new
    // game counts as unsaved from its start.
    savedProgressState_.reset();
    menu_.SetPanel(MenuPanel::None);
    hasMemoryGame_ = true;
    titleOpen_ = false;
    room_.StartNewRoom();
}

void TitleController::ContinueGame() {
    if (!hasMemoryGame_ || room_.IsTransitioning()) {
        return;
    }
    // The order of the checks matters: a held second-stage game first, then the record's offer,
    // and only then the room that is simply still in memory.
    if (menu_.PersistenceEnabled() && handOff_.HoldsGame()) {
        engine_->Scenes().Load(SecondStage);
        return;
    }
    if (resumeOffer_) {
        ResumeFirstStage();
        return;
    }
    titleOpen_ = false;
    menu_.SetPanel(MenuPanel::None);
    room_.ResumeRoom();
}

void TitleController::ReturnHome() {
    if (!hasMemoryGame_ || room_.IsTransitioning()) {
        return;
    }
    if (menu_.PersistenceEnabled()) {
        RemoveResumeRecord();
    }
    // hasMemoryGame_ stays true, so the room left here can be continued from the title.
    titleOpen_ = true;
    menu_.SetPanel(MenuPanel::None);
    room_.LeaveRoom();
}

void TitleController::ExitGame() {
    if (room_.IsTransitioning()) {
        return;
    }
    if (!hasMemoryGame_) {
        menu_.QuitApplication();
        return;
    }
    menu_.ShowPanel(MenuPanel::ConfirmExit, menu_.Panel());
}

std::string TitleController::CaptureProgressState() const {
    // Taken from the room's own slot, not from MakeSlot, whose new id and time would make every
    // comparison differ.
    return JsonText(room_.RoomSlot());
}

bool TitleController::HasUnsavedProgress() const {
    if (!hasMemoryGame_) {
        return false;
    }
    if (handOff_.HoldsGame()) {
        return handOff_.ReturningSavedProgressState != JsonText(*handOff_.ReturningProgress);
    }
    return savedProgressState_ != CaptureProgressState();
}

bool TitleController::SaveManualProgress() {
    if (!hasMemoryGame_ || room_.IsTransitioning()) {
        return false;
    }
    std::vector<AStageManualSave> saves;
    bool keptOthers = false;
    const bool saved = menu_.WriteSave("Could not save progress: ", [&] {
        // Works on a copy, so a failed write leaves the shown list as it was. The new save goes
        // first; labels count by position, so the older saves each move up one number.
        saves = manualSaves_;
        saves.insert(saves.begin(), MakeSlot());
        keptOthers = store_->Save(saves);
    });
    if (!saved) {
        return false;
    }
    Adopt(std::move(saves), keptOthers);
    // The saved text goes where HasUnsavedProgress will look for it, which depends on whether a
    // second-stage game is held.
    if (handOff_.HoldsGame()) {
        handOff_.ReturningSavedProgressState = JsonText(*handOff_.ReturningProgress);
    } else {
        savedProgressState_ = CaptureProgressState();
    }
    return true;
}

// Another copy of the game may have saved since the list was read; its memories show too.
void TitleController::Adopt(std::vector<AStageManualSave> saves, bool keptOthers) {
    // When the store reports that it kept others' saves, the local list is incomplete and the file
    // is read again; otherwise the list just written is taken over.
    manualSaves_ = keptOthers ? store_->Load(definition_) : std::move(saves);
}

// The live room, and the held second-stage game when there is one.
AStageManualSave TitleController::MakeSlot() const {
    AStageManualSave slot = room_.RoomSlot();
    slot.id = AStageManualSave::NewId();
    slot.savedAt = AStageManualSave::SavedAtNow();
    slot.isBStage = handOff_.HoldsGame();
    // The entry must not change while the game plays on, so it gets its own copy of the progress.
    slot.progress = DeepCopy(slot.progress);
    if (handOff_.HoldsGame()) {
        slot.bProgress = DeepCopy(*handOff_.ReturningProgress);
    }
    return slot;
}

// Returns end() for an unknown id. The iterator is good only until manualSaves_ changes, which
// Adopt does.
std::vector<AStageManualSave>::const_iterator TitleController::FindSave(
    const std::string& id) const {
    return std::find_if(manualSaves_.begin(), manualSaves_.end(),
                        [&](const AStageManualSave& save) { return save.id == id; });
}

void TitleController::RequestLoadSave(const std::string& id) {
    pendingSaveId_ = id;
    // With no game in memory there is nothing to lose, so the load goes ahead without asking.
    if (!hasMemoryGame_) {
        ConfirmLoadSave();
        return;
    }
    menu_.ShowPanel(MenuPanel::ConfirmLoad, MenuPanel::Saves);
}

void TitleController::RequestDeleteSave(const std::string& id) {
    if (FindSave(id) == manualSaves_.end()) {
        return;
    }
    pendingDeleteId_ = id;
    menu_.ShowPanel(MenuPanel::ConfirmDelete, MenuPanel::Saves);
}

void TitleController::ConfirmDeleteSave() {
    if (!menu_.PersistenceEnabled()) {
        return;
    }
    std::vector<AStageManualSave> saves = manualSaves_;
    // With no pending id nothing compares equal, so nothing is removed and the list is shown again
    // without a write.
    const auto removed = std::erase_if(
        saves, [&](const AStageManualSave& save) { return save.id == pendingDeleteId_; });
    if (removed == 0) {
        menu_.ShowPanel(MenuPanel::Saves);
        return;
    }
    bool keptOthers = false;
    try {
        keptOthers = store_->Save(saves, true);
    } catch (const std::exception& error) {
        // manualSaves_ and the pending id are still untouched here, so the list goes on showing
        // the memory that could not be deleted.
        Log::Warning(std::string("Could not delete manual save: ") + error.what());
        menu_.SetNotice(StorageNotice::ForDeletion(error));
        menu_.ShowPanel(MenuPanel::Notice, MenuPanel::Saves);
        return;
    }
    Adopt(std::move(saves), keptOthers);
    pendingDeleteId_.reset();
    // Deleting can empty the last page: with 5 saves on page 1, one deletion leaves 4, the last
    // page becomes 0 and the view moves there.
    savePage_ = std::clamp(savePage_, 0, LastSavePage());
    menu_.ShowPanel(MenuPanel::Saves);
}

void TitleController::ConfirmLoadSave() {
    const auto slot = pendingSaveId_ ? FindSave(*pendingSaveId_) : manualSaves_.end();
    if (slot == manualSaves_.end()) {
        menu_.ShowPanel(MenuPanel::Saves);
        return;
    }
    // The presence of second-stage progress decides the way, not the slot's isBStage flag.
    if (slot->bProgress) {
        LoadSecondStageSlot(*slot);
    } else {
        LoadFirstStageSlot(*slot);
    }
}

void TitleController::LoadSecondStageSlot(const AStageManualSave& slot) {
    handOff_.ReturningNarration.reset();
    // The second stage gets a copy, so playing on does not alter the memory in the list. The text
    // beside it marks this state as saved.
    handOff_.ReturningProgress = std::make_shared<BStageProgress>(DeepCopy(*slot.bProgress));
    handOff_.ReturningSavedProgressState = JsonText(*slot.bProgress);
    engine_->Scenes().Load(SecondStage);
}

void TitleController::LoadFirstStageSlot(const AStageManualSave& slot) {
    room_.PlaceRoom(slot);
    quoteReveal_.reset();
    resumeOffer_.reset();
    handOff_.ClearReturningProgress();
    titleOpen_ = false;
    hasMemoryGame_ = true;
    menu_.SetPanel(MenuPanel::None);
    // Must follow PlaceRoom, since it captures the room as just placed; from here on only changes
    // to it count as unsaved.
    savedProgressState_ = CaptureProgressState();
    room_.EnterPlacedRoom();
}

std::string TitleController::GetSaveLabel(std::size_t index) const {
    if (index >= manualSaves_.size()) {
        return {};
    }
    const std::string label =
        engine_ != nullptr ? engine_->Texts().Translate(SaveLabel) : std::string(SaveLabel);
    return Translations::Fill(
        label, {{"date", manualSaves_[index].savedAt}, {"number", std::to_string(index + 1)}});
}

std::string TitleController::PendingDeleteLabel() const {
    const auto slot = pendingDeleteId_ ? FindSave(*pendingDeleteId_) : manualSaves_.end();
    if (slot == manualSaves_.end()) {
        return {};
    }
    return GetSaveLabel(static_cast<std::size_t>(slot - manualSaves_.begin()));
}

ResumeRecordStore TitleController::ResumeStore() const {
    return ResumeRecordStore(engine_->DataDirectory());
}

// The title shows the record's game as it shows a held one; a second-stage game is held.
void TitleController::OfferResume() {
    std::optional<ResumeRecord> record = ResumeStore().Load(definition_);
    if (!record) {
        return;
    }
    hasMemoryGame_ = true;
    room_.Progress() = record->game.progress;
    if (record->game.bProgress) {
        handOff_.ReturningProgress =
            std::make_shared<BStageProgress>(std::move(*record->game.bProgress));
        handOff_.ReturningSavedProgressState = std::move(record->savedState);
        return;
    }
    // The room is placed while the title is still open, so that saving or checking for unsaved
    // progress already sees the record's game.
    room_.PlaceRoom(record->game);
    // Copied, not moved: ResumeFirstStage needs the record's saved text again.
    savedProgressState_ = record->savedState;
    resumeOffer_ = std::move(record);
}

void TitleController::ResumeFirstStage() {
    // Moved out first because LoadFirstStageSlot resets resumeOffer_, while the record's saved
    // text is still needed after that call.
    const ResumeRecord record = std::move(*resumeOffer_);
    LoadFirstStageSlot(record.game);
    // Replaces the text LoadFirstStageSlot has just captured, so progress that was unsaved when
    // the record was written still counts as unsaved.
    savedProgressState_ = record.savedState;
}

void TitleController::WriteResumeRecord() const {
    if (!menu_.PersistenceEnabled() || !hasMemoryGame_) {
        return;
    }
    // The saved text must belong to the game MakeSlot stores, the held one or the room, or the
    // resumed game would compare against the wrong state.
    const bool held = handOff_.HoldsGame();
    ResumeStore().Write({ResumeRecord::CurrentVersion, MakeSlot(),
                         held ? handOff_.ReturningSavedProgressState : savedProgressState_});
}

void TitleController::RemoveResumeRecord() const {
    ResumeStore().Remove();
}

}  // namespace qm
