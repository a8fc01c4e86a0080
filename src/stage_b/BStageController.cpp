/*
 * Runs the second stage: it takes over or creates the progress record and the intro narration,
 * builds the UI on them and passes the player's keys on. OnCreated sets everything up in a fixed
 * order, Start then chooses between the stage's music and the ending, and Update handles keys,
 * feedback and text reveals. The timed moments run in BStageActions and share transitioning_ with
 * this class; while it is raised, the guards here refuse play. State changes become visible
 * through Rebuild.
 */
#include "stage_b/BStageController.h"

#include <vector>

#include "audio/PostAudioEvent.h"
#include "content/StageSceneFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioEngine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/ProblemScreen.h"
#include "session/GameSession.h"
#include "session/PlayAreaCanvas.h"
#include "session/TitleMothAnimation.h"
#include "stage_b/BStageUI.h"
#include "stage_b/EndingVideoPlayer.h"

namespace qm {

// Members are initialised in the order the class declares them, so problem_ has to be declared
// ahead of definition_ and eventNames_: ProblemOf reads the references whose parts those two move
// away.
BStageController::BStageController(BStageSceneReferences references, GameSession& session)
    : ReturningProgress(session.handOff.ReturningProgress),
      ReturningNarration(session.handOff.ReturningNarration),
      ReturningSavedProgressState(session.handOff.ReturningSavedProgressState),
      session_(session),
      handOff_(session.handOff),
      problem_(
          StageSceneFile::ProblemOf(references, BStageScene::SceneFile, MissingTypographyError)),
      definition_(std::move(references.definition)),
      eventNames_(std::move(references.events)) {}

// Defaulted here, where BStageUI is a complete type, as destroying the UI that ui_ owns requires.
BStageController::~BStageController() = default;

void BStageController::OnCreated() {
    TitleMothAnimation::MarkGameplayEntered(session_.moth);
    // A problem ends the setup before ui_, progress_ and narration_ exist, which is why Update and
    // NextUpdateDue test for them.
    if (problem_) {
        ProblemScreen::Show(GetEngine(), *problem_);
        SetEnabled(false);
        return;
    }
    Engine& engine = GetEngine();
    session_.reading.Attach(engine.Prefs());
    engine.GetScreen().AllowLandscapeOnly();
    engine.GetScreen().SetTargetFrameRate(60);
    ResolveAudioEvents();
    menu_.Attach(engine, !engine.HasArgument(VerifySwitch),
                 {[this] { Rebuild(); }, [this] { return SaveManualProgress(); }, {}});
    store_.emplace(AStageManualSaveStore::DefaultPath(engine.DataDirectory()));
    // The order from here on matters: the narration reads cabinetStoryDone from the record, the
    // screen is repaired before the UI first draws it, and ResumeInterrupted comes last because
    // its sequences use ui_.
    TakeOverProgress();
    camera_ = &PlayAreaCanvas::CreateCameraAndInput(Object());
    TakeOverNarration();
    RepairScreen();
    ui_ = std::make_unique<BStageUI>(*this, *camera_);
    Rebuild();
    actions_.ResumeInterrupted();
}

// In a window every sound starts decoding on the audio worker now, so that none decodes in the
// frame that first plays it; without one there is no frame to spare and nothing to gain.
void BStageController::ResolveAudioEvents() {
    // The names and the references share one field list, so they pair up in order.
    std::vector<const std::string*> names;
    // These point into eventNames_, a member, so they stay valid for the second pass, which takes
    // names[0] for the first field and so on.
    BStageAudioEvents::Fields(
        eventNames_, [&](const char*, const std::string& name) { names.push_back(&name); });
    AudioEngine& audio = GetEngine().Audio();
    std::size_t index = 0;
    BStageAudioEventSet<AudioEventReference>::Fields(
        events_,
        [&](const char*, AudioEventReference& event) { event = audio.Event(*names[index++]); });
    if (GetEngine().GetResources().PrefetchHelps()) {
        BStageAudioEventSet<AudioEventReference>::Fields(
            events_, [&](const char*, const AudioEventReference& event) { audio.Prefetch(event); });
    }
}

void BStageController::TakeOverProgress() {
    // A handed-over record is shared, not copied. Without persistence the stage starts on a fresh
    // record and leaves the handed-over one where it is.
    if (PersistenceEnabled() && ReturningProgress) {
        progress_ = ReturningProgress;
    } else {
        progress_ = std::make_shared<BStageProgress>();
    }
    if (PersistenceEnabled()) {
        savedProgressState_ = ReturningSavedProgressState;
        // Emptied once taken, so the same progress is not handed over twice.
        ReturningProgress.reset();
        ReturningSavedProgressState.reset();
    }
}

void BStageController::TakeOverNarration() {
    if (PersistenceEnabled() && ReturningNarration) {
        narration_ = ReturningNarration;
    } else {
        narration_ = NewReveal(IntroText);
    }
    ReturningNarration.reset();
    // A story already told shows its full text at once and is not ticked again.
    if (progress_->cabinetStoryDone) {
        narration_->RevealAll();
    }
}

void BStageController::RepairScreen() {
    BStageProgress& progress = *progress_;
    // DropCurtain closes the curtain in the record from its second frame but leaves the Curtain
    // screen only after the fade and the sentence. A record from in between would reopen on a
    // fallen curtain, so it goes on to the matches on the floor, where the sequence would have
    // ended.
    const bool curtainLeftOpen =
        progress.screen == BScreen::Curtain && progress.curtainClosed && !progress.matchesTaken;
    if (progress.screen == BScreen::MatchesPickup || curtainLeftOpen) {
        progress.screen = BScreen::MatchesFloor;
        progress.returnScreen = BScreen::Living4;
    }
}

// In the player's language, at the player's pace.
std::shared_ptr<SentenceNarration> BStageController::NewReveal(const std::string& source) const {
    Translations& texts = GetEngine().Texts();
    return std::make_shared<SentenceNarration>(
        texts.Translate(source), definition_->sentenceFadeSeconds,
        definition_->sentenceMinReadSeconds,
        session_.reading.CharactersPerSecond(definition_->charactersPerSecond), true, false,
        SentenceNarration::StopsFor(texts));
}

void BStageController::Start() {
    menu_.PushVolumes();
    // A record that had reached the ending goes straight to the film, without the door sound and
    // without starting the stage's music.
    if (progress_->endingReached || progress_->screen == BScreen::Ending) {
        StartSequence(actions_.PlayEnding(false));
        return;
    }
    session_.music.PlayIfNeeded(GetEngine(), events_.afterFirstDoorBgmEvent);
}

// Reveals move on every frame and feedback goes at its time; the rest answers input or runs in
// sequences.
double BStageController::NextUpdateDue() const {
    if (!ui_ || !progress_ || !narration_) {
        return DueNever;
    }
    // The same condition as in AdvanceIntroNarration. Keep the two alike: if this one were
    // stricter, no update would be asked for and the intro could stall.
    const bool introRevealing =
        NarrationActive() && !MenuOpen() && !transitioning_ && !narration_->IsComplete();
    if (introRevealing || (!MenuOpen() && ui_->Revealing())) {
        return DueNow;
    }
    return feedback_ ? feedbackUntil_ : DueNever;
}

void BStageController::Update() {
    if (!ui_ || !progress_ || !narration_) {
        return;
    }
    const float delta = DeltaSeconds();
    const Input& input = GetEngine().GetInput();
    // One key acts per frame, with Escape first. Escape and Pause do nothing during a sequence, so
    // no menu opens over a running moment.
    if (input.KeyWentDown(Key::Escape) && !transitioning_) {
        HandleEscape();
    } else if (input.KeyWentDown(Key::Pause) && !transitioning_ && !MenuOpen()) {
        ToggleMenu();
    } else if (input.KeyWentDown(Key::NextItem)) {
        SelectNextItem();
    }
    // Feedback expires on real time, even behind an open menu, while the text reveals below stand
    // still there.
    ExpireFeedback();
    if (!MenuOpen()) {
        ui_->UpdateNarrativeText(delta);
    }
    AdvanceIntroNarration(delta);
}

// Overlays close in front-to-back order: a panel, then the showcase, then the inspection.
void BStageController::HandleEscape() {
    if (MenuOpen()) {
        ToggleMenu();
    } else if (showcasedItem_) {
        CloseShowcase();
    } else if (InspectionOpen()) {
        CloseInspection();
    } else {
        ToggleMenu();
    }
}

void BStageController::ExpireFeedback() {
    if (feedback_ && Now() > feedbackUntil_) {
        feedback_.reset();
        ui_->ClearFeedback();
    }
}

void BStageController::AdvanceIntroNarration(float delta) {
    if (NarrationActive() && !MenuOpen() && !transitioning_ && !narration_->IsComplete()) {
        narration_->Tick(delta);
        ui_->UpdateNarration();
    }
}

// Unscaled, so sequences and reveals keep their pace whatever the engine's time scale.
float BStageController::DeltaSeconds() const {
    return static_cast<float>(GetEngine().UnscaledDeltaTime());
}

double BStageController::Now() const {
    return GetEngine().RealtimeSinceStartup();
}

// Leaving the cabinet suspends the intro without ending it; it goes on from the same place when
// the screen is Cabinet again.
bool BStageController::NarrationActive() const {
    return progress_ && progress_->cabinetStoryStarted && !progress_->cabinetStoryDone &&
           progress_->screen == BScreen::Cabinet;
}

// Navigation and the inventory: refused behind a panel, a sequence or an overlay.
bool BStageController::CanPlay() const {
    return ui_ && progress_ && !MenuOpen() && !transitioning_ && !showcasedItem_ &&
           !InspectionOpen();
}

// Inspection may open over another inspection's page, never over a showcase.
bool BStageController::CanTap() const {
    return ui_ && progress_ && !MenuOpen() && !transitioning_ && !showcasedItem_;
}

void BStageController::Rebuild() {
    // The menu's callback is attached before OnCreated builds ui_, so a call may find none.
    if (ui_) {
        ui_->Rebuild();
    }
}

void BStageController::Changed() {
    Rebuild();
}

std::shared_ptr<SentenceNarration> BStageController::TextReveal(const std::string& key,
                                                                const std::string& source) {
    auto found = textReveals_.find(key);
    // The same key with the same text gets its running reveal back, so a Rebuild does not start
    // the sentence over. A different text under that key replaces the entry and starts from the
    // beginning.
    if (found != textReveals_.end() && found->second.first == source) {
        return found->second.second;
    }
    std::shared_ptr<SentenceNarration> reveal = NewReveal(source);
    textReveals_[key] = {source, reveal};
    return reveal;
}

void BStageController::EndFilmDuringCredits() {
    // Does nothing unless PlayEnding has set a player that still exists.
    if (EndingVideoPlayer* film = endingVideo_.Get()) {
        film->EndCredits();
    }
}

void BStageController::ContinueNarration() {
    // A call while the text is still appearing has no effect; the intro can be dismissed once it
    // is complete.
    if (NarrationActive() && !transitioning_ && !MenuOpen() && narration_->IsComplete()) {
        StartSequence(actions_.DismissIntro());
    }
}

void BStageController::Notice(const std::string& text) {
    // Without this, repeating the same notice would get the finished reveal back from TextReveal
    // and appear at once. The new text shows at the next Rebuild, which is left to the caller.
    textReveals_.erase(FeedbackReveal);
    feedback_ = text;
    feedbackUntil_ = Now() + FeedbackSeconds;
}

void BStageController::CloseShowcase() {
    if (!showcasedItem_) {
        return;
    }
    // The timeout must not outlive its showcase: if the same item were shown again, the old count
    // would pass the item test in ShowcaseTimeout and close it early.
    StopSequence(showcaseTimeout_);
    showcaseTimeout_ = {};
    // Copied before the reset, since the matches also move the view back to the room.
    const BItem item = *showcasedItem_;
    showcasedItem_.reset();
    if (item == BItem::Matches) {
        progress_->screen = BScreen::Living4;
        progress_->returnScreen = BScreen::Living4;
    }
    Rebuild();
}

void BStageController::CloseInspection() {
    // Page 0 means that no inspection is open.
    inspectionPage_ = 0;
    Rebuild();
}

void BStageController::PlayMouseClick() {
    PostAudioEvent(events_.mouseClickEvent);
}

void BStageController::PostAudioEvent(const AudioEventReference& event) {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    qm::PostAudioEvent(Object(), event);
}

}  // namespace qm
