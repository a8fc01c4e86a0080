#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/AStageDefinition.h"
#include "content/SentenceNarration.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Vector2.h"
#include "session/AStageProgress.h"
#include "session/ReadingSettings.h"
#include "session/StageMenu.h"
#include "stage_a/AStageScene.h"
#include "stage_a/AStageSound.h"
#include "title/TitleController.h"
#include "title/TitleRoom.h"

namespace qm {

class AStageUI;
class Camera;
class CurvedNarrationText;
class Material;
struct GameSession;

// The first stage's room: its beats, narration and puzzles, its menu and its sounds. The title
// in front of it is the title controller's; every player action is a public operation of one
// of the two that checks its guards, changes the record and rebuilds.
class AStageController : public Behaviour, public TitleRoom {
public:
    static constexpr const char* MissingContentError =
        "A Stage requires its definition and SDF font assets";
    static constexpr const char* VerifySwitch = "-aStageVerify";
    static constexpr const char* MusicVolumeKey = StageMenu::MusicVolumeKey;
    static constexpr const char* EffectsVolumeKey = StageMenu::EffectsVolumeKey;
    static constexpr std::int32_t SavesPerPage = TitleController::SavesPerPage;
    static constexpr float SolveHoldSeconds = 0.35f;

    // `session` outlives the controller.
    AStageController(AStageSceneReferences references, GameSession& session);
    ~AStageController() override;

    // State the UI builders read.
    const AStageDefinition& Definition() const { return definition_; }
    AStageProgress& Progress() override { return progress_; }
    const AStageProgress& Progress() const { return progress_; }
    AStageUI* UI() const { return ui_.get(); }
    TitleController& Title() { return title_; }
    const TitleController& Title() const { return title_; }
    StageMenu& Menu() { return menu_; }
    const ReadingSettings& Reading() const { return reading_; }
    // The settings panel's rows for the language, the text speed and reduced motion; a tap
    // stores the choice and draws everything again in it.
    std::vector<ReadingSettings::Choice> ReadingChoices();
    bool IsTransitioning() const override { return isTransitioning_; }
    MenuPanel Panel() const { return menu_.Panel(); }
    bool MenuOpen() const { return menu_.MenuOpen(); }
    bool BookcaseOpen() const { return bookcaseOpen_; }
    bool RugOpen() const { return rugOpen_; }
    bool LiliesOpen() const { return liliesOpen_; }
    std::int32_t ViewIndex() const { return viewIndex_; }
    bool HotspotHintAvailable() const {
        return menu_.HotspotHintAllowed() && !isTransitioning_ && !title_.TitleOpen();
    }
    const RoomViewArt* CurrentView() const;
    std::int32_t ViewCount() const;

    // Narration.
    // The beat's narration with each line in the player's language, and where its sentences
    // end.
    NarrationSequence NarrationInLanguage() const;
    SentenceStops Stops() const;
    bool NarrationActive() const;
    bool NarrationRevealFinished() const;
    void ContinueNarration();
    void ApplyNarrationReveal(CurvedNarrationText& text) const;

    // The room's menu; the title's choices, memories and exit are the title's.
    void ToggleMenu();
    void OpenSettings();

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
    void PlayMouseClick() const { sound_.Post(sound_.Events().mouseClickEvent); }
    void PlayMothStart() const { sound_.Post(sound_.Events().mothStartEvent); }
    void Play(const std::string& clip) const { sound_.Play(clip); }

    // What the title asks of the room.
    AStageManualSave RoomSlot() const override;
    void PlaceRoom(const AStageManualSave& slot) override;
    void StartNewRoom() override;
    void EnterPlacedRoom() override;
    void ResumeRoom() override;
    void LeaveRoom() override;
    void EndQuote() override;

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
    void NewProgress();

    // Puzzles.
    bool CanPlay() const;
    void Changed(bool redraw);
    Sequence SolveTransition();
    void CloseAllPuzzles();
    bool ViewHasCompletePicture(std::int32_t index) const;
    std::shared_ptr<Material> MakeInk(float darkInk) const;

    // Why the stage cannot be played; it then shows the problem and stays disabled.
    const std::optional<FileProblem> problem_;
    // Empty without its content asset.
    const AStageDefinition definition_;
    ReadingSettings& reading_;
    AStageProgress progress_;
    StageMenu menu_;
    TitleController title_;
    AStageSound sound_;
    std::unique_ptr<AStageUI> ui_;
    bool isTransitioning_ = false;
    bool bookcaseOpen_ = false;
    bool rugOpen_ = false;
    bool liliesOpen_ = false;
    std::int32_t viewIndex_ = 0;
    std::optional<SentenceNarration> narrationReveal_;
    std::shared_ptr<Material> numberLightInk_;
    std::shared_ptr<Material> numberDarkInk_;
    Handle<Camera> camera_;
};

}  // namespace qm
