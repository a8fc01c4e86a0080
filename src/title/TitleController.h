#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/SentenceNarration.h"
#include "persistence/AStageManualSave.h"
#include "persistence/AStageManualSaveStore.h"
#include "persistence/ResumeRecord.h"
#include "persistence/ResumeRecordStore.h"
#include "session/TitleMothAnimation.h"

namespace qm {

class Engine;
class ReadingSettings;
class StageMenu;
class TitleRoom;
struct AStageDefinition;
struct GameSession;
struct StageHandOff;

// The title in front of the first stage's room: new game, continue (a game in memory, a held
// second-stage game or the resume record's), the memories with their load and delete
// confirmations, exit with its unsaved-progress question, and the opening quote a new game
// starts with. Every choice that shows the room again goes through the room.
class TitleController {
public:
    static constexpr std::int32_t SavesPerPage = 4;

    // All four outlive the title.
    TitleController(TitleRoom& room, GameSession& session, StageMenu& menu,
                    const AStageDefinition& definition);

    // Reads the memories and, without a game in memory, the resume record's offer.
    void Open(Engine& engine);

    bool TitleOpen() const { return titleOpen_; }
    bool HasMemoryGame() const { return hasMemoryGame_; }
    const std::vector<AStageManualSave>& ManualSaves() const { return manualSaves_; }
    bool HasSavedProgress() const { return !manualSaves_.empty(); }
    // The save file is too large to read: it is kept, and the memories shown are the backup's.
    bool SavesTooLargeToRead() const { return store_ && store_->TooLargeToRead(); }
    std::int32_t SavePage() const { return savePage_; }
    std::int32_t LastSavePage() const;
    std::string GetSaveLabel(std::size_t index) const;
    std::string PendingDeleteLabel() const;
    bool HasUnsavedProgress() const;
    std::string CaptureProgressState() const;
    SentenceNarration& QuoteNarration();
    // The quote is shown whole; false before its reveal started.
    bool QuoteRevealed() const { return quoteReveal_ && quoteReveal_->IsComplete(); }
    // How far the session's moth flew in front of the title.
    TitleMothAnimation::Session& Moth() { return moth_; }
    // With reduced motion the moth does not fly: it is already where it lands.
    bool MothFlies() const;

    // The quote not yet read starts again in the player's new language.
    void LanguageChanged();
    void ContinueQuote();
    void StartNewGame();
    void Restart();
    void ContinueGame();
    void ReturnHome();
    void ExitGame();
    void OpenSaves();
    void CloseSaves();
    void ChangeSavePage(std::int32_t direction);
    void RequestLoadSave(const std::string& id);
    void ConfirmLoadSave();
    void RequestDeleteSave(const std::string& id);
    void ConfirmDeleteSave();
    bool SaveManualProgress();

    // The app goes to the background with a game in memory: kept on disk in case it is ended.
    void WriteResumeRecord() const;
    void RemoveResumeRecord() const;

private:
    AStageManualSave MakeSlot() const;
    std::vector<AStageManualSave>::const_iterator FindSave(const std::string& id) const;
    void LoadFirstStageSlot(const AStageManualSave& slot);
    void LoadSecondStageSlot(const AStageManualSave& slot);
    void OfferResume();
    // After a write, the list the file now holds.
    void Adopt(std::vector<AStageManualSave> saves, bool keptOthers);
    void ResumeFirstStage();
    ResumeRecordStore ResumeStore() const;

    TitleRoom& room_;
    StageHandOff& handOff_;
    TitleMothAnimation::Session& moth_;
    const ReadingSettings& reading_;
    StageMenu& menu_;
    const AStageDefinition& definition_;
    Engine* engine_ = nullptr;
    bool titleOpen_ = true;
    bool hasMemoryGame_ = false;
    std::int32_t savePage_ = 0;
    std::optional<std::string> savedProgressState_;
    std::optional<std::string> pendingSaveId_;
    std::optional<std::string> pendingDeleteId_;
    std::vector<AStageManualSave> manualSaves_;
    std::optional<AStageManualSaveStore> store_;
    // A first-stage game from the resume record, restored when continue is chosen.
    std::optional<ResumeRecord> resumeOffer_;
    std::optional<SentenceNarration> quoteReveal_;
};

}  // namespace qm
