#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/AStageDefinition.h"
#include "content/SentenceNarration.h"
#include "content/StoryVocabulary.h"
#include "persistence/AStageManualSaveStore.h"
#include "persistence/ResumeRecordStore.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"
#include "platform/audio/AudioEventReference.h"
#include "session/BStageProgress.h"
#include "session/ReadingSettings.h"
#include "session/StageHandOff.h"
#include "session/StageMenu.h"
#include "stage_b/BAction.h"
#include "stage_b/BStageActions.h"
#include "stage_b/BStageScene.h"

namespace qm {

class BStageUI;
class Camera;
class EndingVideoPlayer;
struct GameSession;

// The escape: the one place where the second stage's state changes. Every tap arrives as an
// action key through Act (or one of the navigation and inventory operations), is checked
// against its guards, changes the record through the escape's rules (BStageActions) and
// rebuilds the UI. Timed moments are sequences that hold Transitioning while they run. The
// hand-off fields are the game session's.
class BStageController : public Behaviour {
public:
    static constexpr const char* MissingTypographyError =
        "B Stage requires the A Stage typography definition";
    static constexpr const char* VerifySwitch = "-bStageVerify";
    // Taken from StageMenu rather than spelled again, so the two names cannot drift apart.
    static constexpr const char* MusicVolumeKey = StageMenu::MusicVolumeKey;
    static constexpr const char* EffectsVolumeKey = StageMenu::EffectsVolumeKey;
    static constexpr const char* TitleScene = "AStage";
    // The title's painting, decoding while the film plays so the title shows it at once.
    static constexpr const char* TitleBackground = "TitleMenu/background";
    static constexpr const char* IntroText =
        "写作时我的思绪总是在暗处生长，\n如同房间角落振翅的飞蛾。";
    static constexpr const char* DarkRoomSentence = "房间变暗了。";
    static constexpr const char* ViewChangeSentence = "咦，视角发生了变化。";

    // Refusals that tell the player why.
    static constexpr const char* FillRefusal = "需要选中空的接水壶。";
    static constexpr const char* PourRefusal = "需要选中接水壶，再向烧水壶加水。";
    static constexpr const char* HeatResetNotice = "顺序不对，按钮已复位。";

    // Menu notices and the save warning.
    static constexpr const char* SavedNotice = StageMenu::SavedNotice;
    static constexpr const char* VerifyNotice = StageMenu::VerifyNotice;
    static constexpr const char* SaveWarningPrefix = "Could not save B stage: ";
    static constexpr const char* UnknownActionWarning = "Unknown action key: ";

    // Reveal keys.
    static constexpr const char* FeedbackReveal = "Interaction feedback";
    static constexpr const char* PaintingReveal = "Painting description";
    static constexpr const char* ItemReveal = "Item description";
    static constexpr const char* TransitionReveal = "Transition sentence";

    // Durations are in seconds, except the music fade, which counts milliseconds. CurtainFrames
    // and MothFrames are counts of frames.
    static constexpr float AnimationFrameSeconds = 0.4f;
    static constexpr float FeedbackSeconds = 2.5f;
    static constexpr float ShowcaseSeconds = 3.5f;
    static constexpr float MinimumDismissSeconds = 0.2f;
    static constexpr float DoorSwingSeconds = 0.28f;
    static constexpr float LockReleaseSeconds = 0.45f;
    static constexpr float ExitRevealSeconds = 1.0f;
    static constexpr float ViewChangeSentenceSeconds = 1.8f;
    static constexpr std::int32_t CurtainFrames = 2;
    static constexpr std::int32_t MothFrames = 3;
    static constexpr int EndingMusicFadeMilliseconds = 1000;

    // `session` outlives the controller.
    BStageController(BStageSceneReferences references, GameSession& session);
    ~BStageController() override;

    // The held game of the session's hand-off, under the names both stages use.
    std::shared_ptr<BStageProgress>& ReturningProgress;
    std::shared_ptr<SentenceNarration>& ReturningNarration;
    std::optional<std::string>& ReturningSavedProgressState;
    void ClearReturningProgress() { handOff_.ClearReturningProgress(); }

    // State the UI builder reads.
    const AStageDefinition& Definition() const { return *definition_; }
    BStageProgress* Progress() const { return progress_.get(); }
    BStageUI* UI() const { return ui_.get(); }
    const BStageActions& Actions() const { return actions_; }
    StageMenu& Menu() { return menu_; }
    float MusicVolume() const { return menu_.MusicVolume(); }
    float EffectsVolume() const { return menu_.EffectsVolume(); }
    MenuPanel Panel() const { return menu_.Panel(); }
    bool MenuOpen() const { return menu_.MenuOpen(); }
    const std::string& MenuNotice() const { return menu_.MenuNotice(); }
    bool Transitioning() const { return transitioning_; }
    std::optional<BItem> ShowcasedItem() const { return showcasedItem_; }
    std::int32_t InspectionPage() const { return inspectionPage_; }
    bool InspectionOpen() const { return inspectionPage_ != 0; }
    const std::optional<std::string>& Feedback() const { return feedback_; }
    bool PersistenceEnabled() const { return menu_.PersistenceEnabled(); }
    bool NarrationActive() const;
    const std::shared_ptr<SentenceNarration>& Narration() const { return narration_; }
    bool HasUnsavedProgress() const;
    const EndingVideoPlayer* EndingVideo() const { return endingVideo_.Get(); }
    bool HotspotHintAvailable() const {
        return menu_.HotspotHintAllowed() && !transitioning_ && !endingVideo_;
    }

    // The action table and the operations the screens call. A key no hotspot sends is logged
    // and only rebuilds.
    void Act(std::string_view key);
    void Open(BScreen screen, BScreen back);
    void MoveView(std::int32_t direction);
    // The living room's view one turn to the left (negative) or right; other screens stay.
    static BScreen TurnedView(BScreen screen, std::int32_t direction);
    void SelectItem(std::int32_t slot);
    // The keyboard's Tab and the pad's X: the item after the selected one (the first when
    // none is), and after the last none again; its page of the inventory shows.
    void SelectNextItem();
    void InventoryPage(std::int32_t direction);
    void Inspect(std::int32_t page);

    // Narration, reveals and overlays.
    std::shared_ptr<SentenceNarration> TextReveal(const std::string& key,
                                                  const std::string& source);
    void ContinueNarration();
    // A tap on the ending's film: during its credits it ends the film early.
    void EndFilmDuringCredits();
    void Notice(const std::string& text);
    void CloseShowcase();
    void CloseInspection();
    void Changed();
    void PlayMouseClick();
    void PostAudioEvent(const AudioEventReference& event);

    // Menus, saves and exit.
    // The settings panel's rows for the language, the text speed and reduced motion.
    std::vector<ReadingSettings::Choice> ReadingChoices();
    const ReadingSettings& Reading() const;
    void ToggleMenu();
    void ShowPanel(MenuPanel panel);
    void OpenSettings();
    void CloseSettings();
    void SaveFromMenu();
    void DismissNotice();
    void ExitGame();
    void CancelExit();
    bool SaveManualProgress();
    void SaveAndExit();
    void QuitWithoutSaving();
    void QuitApplication();
    void SetVolume(float value);
    void SetEffectsVolume(float value);
    void ReturnToTitle();

protected:
    void OnCreated() override;
    void Start() override;
    double NextUpdateDue() const override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroyed() override;

private:
    friend class BStageActions;

    // Start-up.
    void ResolveAudioEvents();
    void TakeOverProgress();
    void TakeOverNarration();
    void RepairScreen();
    std::shared_ptr<SentenceNarration> NewReveal(const std::string& source) const;

    // Frame work.
    void HandleEscape();
    void ExpireFeedback();
    void AdvanceIntroNarration(float delta);
    float DeltaSeconds() const;
    double Now() const;
    bool CanPlay() const;
    bool CanTap() const;
    void Rebuild();

    // Menus and saves (BStageControllerMenus.cpp).
    AStageManualSave MakeSlot() const;
    std::string CaptureProgressState() const;
    ResumeRecordStore ResumeStore() const;

    GameSession& session_;
    StageHandOff& handOff_;
    // Why the stage cannot be played; it then shows the problem and stays disabled.
    std::optional<FileProblem> problem_;
    std::optional<AStageDefinition> definition_;
    BStageAudioEvents eventNames_;
    BStageAudioEventSet<AudioEventReference> events_;
    std::shared_ptr<BStageProgress> progress_;
    std::unique_ptr<BStageUI> ui_;
    std::shared_ptr<SentenceNarration> narration_;
    StageMenu menu_;
    bool transitioning_ = false;
    std::optional<BItem> showcasedItem_;
    std::int32_t inspectionPage_ = 0;
    std::optional<std::string> feedback_;
    double feedbackUntil_ = 0.0;
    std::optional<std::string> savedProgressState_;
    std::map<std::string, std::pair<std::string, std::shared_ptr<SentenceNarration>>> textReveals_;
    std::optional<AStageManualSaveStore> store_;
    SequenceHandle showcaseTimeout_;
    Handle<EndingVideoPlayer> endingVideo_;
    Handle<Camera> camera_;
    BStageActions actions_{*this};
};

}  // namespace qm
