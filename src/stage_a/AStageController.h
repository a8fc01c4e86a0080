#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/AStageDefinition.h"
#include "content/SentenceNarration.h"
#include "persistence/AStageManualSave.h"
#include "persistence/AStageManualSaveStore.h"
#include "persistence/ResumeRecordStore.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Vector2.h"
#include "platform/audio/AudioEventReference.h"
#include "session/AStageProgress.h"
#include "session/StageHandOff.h"
#include "session/StageMenu.h"
#include "stage_a/AStageScene.h"

namespace qm {

class AStageUI;
class AudioPlayer;
class Camera;
class CurvedNarrationText;
class Material;
struct GameSession;

// The first stage: title, opening quote, the room's beats and puzzles, menus and saves. Every
// player action is a public operation that checks its guards, changes the record and rebuilds.
class AStageController : public Behaviour {
public:
    static constexpr const char* MissingContentError =
        "A Stage requires its definition and SDF font assets.";
    static constexpr const char* VerifySwitch = "-aStageVerify";
    static constexpr const char* MusicVolumeKey = StageMenu::MusicVolumeKey;
    static constexpr const char* EffectsVolumeKey = StageMenu::EffectsVolumeKey;
    static constexpr std::int32_t SavesPerPage = 4;
    static constexpr float SolveHoldSeconds = 0.35f;

    // `session` outlives the controller.
    AStageController(AStageSceneReferences references, GameSession& session);
    ~AStageController() override;

    // State the UI builder reads.
    const AStageDefinition& Definition() const { return *definition_; }
    GameSession& Session() const { return session_; }
    AStageProgress& Progress() { return progress_; }
    const AStageProgress& Progress() const { return progress_; }
    AStageUI* UI() const { return ui_.get(); }
    float MusicVolume() const { return menu_.MusicVolume(); }
    float EffectsVolume() const { return menu_.EffectsVolume(); }
    bool IsTransitioning() const { return isTransitioning_; }
    MenuPanel Panel() const { return menu_.Panel(); }
    bool MenuOpen() const { return menu_.MenuOpen(); }
    bool HasMemoryGame() const { return hasMemoryGame_; }
    const std::string& MenuNotice() const { return menu_.MenuNotice(); }
    std::int32_t SavePage() const { return savePage_; }
    const std::vector<AStageManualSave>& ManualSaves() const { return manualSaves_; }
    bool HasSavedProgress() const { return !manualSaves_.empty(); }
    bool BookcaseOpen() const { return bookcaseOpen_; }
    bool RugOpen() const { return rugOpen_; }
    bool LiliesOpen() const { return liliesOpen_; }
    std::int32_t ViewIndex() const { return viewIndex_; }
    bool PersistenceEnabled() const { return menu_.PersistenceEnabled(); }
    bool TitleOpen() const { return titleOpen_; }
    bool HotspotHintAvailable() const {
        return menu_.HotspotHintAllowed() && !isTransitioning_ && !titleOpen_;
    }
    bool HotspotHintSetting() const { return menu_.HotspotHintSetting(); }
    void ToggleHotspotHint() { menu_.ToggleHotspotHint(); }
    const RoomViewArt* CurrentView() const;
    std::int32_t ViewCount() const;

    // Narration and quote.
    SentenceNarration& QuoteNarration();
    bool NarrationActive() const;
    std::int32_t VisibleCharacterCount() const;
    std::string VisibleNarration() const;
    std::int32_t CurrentSentenceIndex() const;
    float SentenceElapsed() const;
    bool NarrationRevealFinished() const;
    void ContinueQuote();
    void ContinueNarration();
    void ApplyNarrationReveal(CurvedNarrationText& text) const;

    // Menus, saves and exit.
    void ToggleMenu();
    void ShowPanel(MenuPanel panel);
    void OpenSettings();
    void CloseSettings();
    void OpenSaves();
    void CloseSaves();
    void ChangeSavePage(std::int32_t direction);
    void CancelConfirmation();
    void DismissNotice();
    void StartNewGame();
    void Restart();
    void ContinueGame();
    void ReturnHome();
    void ExitGame();
    void SaveFromMenu();
    void SaveAndExit();
    void QuitWithoutSaving();
    void QuitApplication();
    void RequestLoadSave(const std::string& id);
    void ConfirmLoadSave();
    void RequestDeleteSave(const std::string& id);
    void ConfirmDeleteSave();
    bool SaveManualProgress();
    bool HasUnsavedProgress() const;
    std::string CaptureProgressState() const;
    std::string GetSaveLabel(std::size_t index) const;
    std::string PendingDeleteLabel() const;
    std::int32_t LastSavePage() const;
    void SetVolume(float value);
    void SetEffectsVolume(float value);

    // Puzzles, room views and the way out.
    bool CanOpenObject(StoryBeat beat) const;
    bool CanUsePuzzle(StoryBeat beat) const;
    void OpenBookcase();
    void OpenRug();
    void OpenLilies();
    void ClosePuzzle();
    void EnterDigit(std::int32_t digit);
    void DeleteDigit();
    void ClearDigits();
    void RotateTile(std::int32_t tile);
    void MoveLetter(std::int32_t letter, Vector2 position);
    void AlignBedside();
    void GrayPetal(std::int32_t petal);
    void ChangeView(std::int32_t direction);
    void EnterBStage();
    // The number lock's two inks: the number-ink shader with "_DarkInk" 0 or 1.
    const std::shared_ptr<Material>& NumberLightInk();
    const std::shared_ptr<Material>& NumberDarkInk();

    // Sound.
    void PlayMouseClick();
    void PlayMothStart();
    void Play(const std::string& clip);

protected:
    void OnCreated() override;
    void Start() override;
    double NextUpdateDue() const override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroyed() override;

private:
    // Narration flow.
    NarrationSequence CurrentSequence() const;
    void PrepareNarration();
    void RevealNarrationStep();
    void AdvanceNarration();
    Sequence DismissNarration();
    Sequence AnimateNarrationDismiss();
    Sequence RevealNarrationFrame();
    Sequence Fade(float from, float to);
    float DeltaSeconds() const;
    void CreateCameraAndInput();

    // Menus and saves.
    void DrawOverlay();
    void NewProgress();
    AStageManualSave MakeSlot() const;
    void StopTimedWork();
    void LoadFirstStageSlot(const AStageManualSave& slot);
    void LoadSecondStageSlot(const AStageManualSave& slot);
    void RestoreCloseUps(bool bookcase, bool rug, bool lilies);
    ResumeRecordStore ResumeStore() const;
    void OfferResume();
    void ResumeFirstStage();
    std::vector<AStageManualSave>::const_iterator FindSave(const std::string& id) const;

    // Puzzles.
    bool CanPlay() const;
    void Changed(bool redraw);
    Sequence SolveTransition();
    void CloseAllPuzzles();
    bool ViewHasCompletePicture(std::int32_t index) const;
    std::shared_ptr<Material> MakeInk(float darkInk) const;
    void DestroyInks();

    // Sound.
    void StartOpeningAudio();
    void StartMidBgm();
    void StopMidBgm();
    void ResumeStageMusic();
    void PlayTitleMusic();
    void PlayStageMusic();
    void SetClipVolume(float volume);
    AudioEventReference EventReference(const std::string& name) const;
    // Every sound the stage may play starts decoding now, so that none waits on first use.
    void PrefetchSounds() const;
    void PostAudioEvent(const std::string& event);
    void PostPetalSound(std::int32_t petal);

    std::optional<AStageDefinition> definition_;
    AStageAudioEvents events_;
    GameSession& session_;
    StageHandOff& handOff_;
    AStageProgress progress_;
    std::unique_ptr<AStageUI> ui_;
    bool isTransitioning_ = false;
    bool hasMemoryGame_ = false;
    StageMenu menu_;
    std::int32_t savePage_ = 0;
    std::optional<std::string> savedProgressState_;
    std::optional<std::string> pendingSaveId_;
    std::optional<std::string> pendingDeleteId_;
    std::vector<AStageManualSave> manualSaves_;
    bool bookcaseOpen_ = false;
    bool rugOpen_ = false;
    bool liliesOpen_ = false;
    std::int32_t viewIndex_ = 0;
    bool titleOpen_ = true;
    std::optional<AStageManualSaveStore> store_;
    // A first-stage game from the resume record, restored when the title's continue is chosen.
    std::optional<ResumeRecord> resumeOffer_;
    bool openingAudioStarted_ = false;
    bool midBgmStarted_ = false;
    std::string lineText_;
    std::optional<SentenceNarration> narrationReveal_;
    std::optional<SentenceNarration> quoteReveal_;
    std::shared_ptr<Material> numberLightInk_;
    std::shared_ptr<Material> numberDarkInk_;
    Handle<Camera> camera_;
    Handle<AudioPlayer> audioSource_;
};

}  // namespace qm
