/*
 * Runs the first stage's room from creation to its narration. OnCreated connects the menu, title,
 * sound and UI, and Update then moves the quote or the current line's reveal. Once a line is fully
 * revealed, ContinueNarration either advances at once or first runs the dismissal, and
 * AdvanceNarration prepares the next line and redraws, sometimes behind a black fade. The flag
 * isTransitioning_ keeps input and reveals out while those sequences run, and progress_ holds the
 * beat and line that the methods share.
 */
#include "stage_a/AStageController.h"

#include <algorithm>

#include "content/CurvedNarrationText.h"
#include "content/StageSceneFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Wait.h"
#include "platform/ui/Camera.h"
#include "platform/ui/ProblemScreen.h"
#include "session/GameSession.h"
#include "session/PlayAreaCanvas.h"
#include "stage_a/AStageScene.h"
#include "stage_a/AStageUI.h"

namespace qm {

// Members are built in the order the header declares them, which this list relies on: problem_
// inspects the references before definition_ and sound_ move parts out of them, and menu_ and
// definition_ exist before title_ receives them.
AStageController::AStageController(AStageSceneReferences references, GameSession& session)
    : problem_(StageSceneFile::ProblemOf(references, AStageScene::SceneFile, MissingContentError)),
      definition_(std::move(references.definition).value_or(AStageDefinition{})),
      reading_(session.reading),
      title_(*this, session, menu_, definition_),
      sound_(std::move(references.events), definition_, session.music) {}

// Defined here because the header only forward-declares AStageUI, and unique_ptr needs the
// complete type to delete it.
AStageController::~AStageController() = default;

void AStageController::OnCreated() {
    if (problem_) {
        ProblemScreen::Show(GetEngine(), *problem_);
        SetEnabled(false);
        return;
    }
    Engine& engine = GetEngine();
    reading_.Attach(engine.Prefs());
    engine.GetScreen().AllowLandscapeOnly();
    engine.GetScreen().SetTargetFrameRate(60);
    // The callbacks use ui_, title_ and sound_ when they are called, not now. The overlay one
    // needs ui_, which is created further down, so the menu must not draw before then.
    menu_.Attach(engine, !engine.HasArgument(VerifySwitch),
                 {[this] { ui_->DrawOverlay(); }, [this] { return title_.SaveManualProgress(); },
                  [this](float volume) { sound_.SetClipVolume(volume); }});
    NewProgress();
    title_.Open(engine);
    camera_ = &PlayAreaCanvas::CreateCameraAndInput(Object());
    sound_.Attach(Object(), menu_.EffectsVolume());
    ui_ = std::make_unique<AStageUI>(*this, *camera_);
    // The reveal has to exist before the rebuild, which draws the room from the state prepared
    // here.
    PrepareNarration();
    ui_->Rebuild();
}

void AStageController::Start() {
    menu_.PushVolumes();
    if (title_.TitleOpen()) {
        sound_.PlayTitleMusic();
    } else {
        sound_.ResumeStageMusic(progress_.quoteSeen);
    }
    sound_.Prefetch();
}

// Reveals move on every frame; the rest answers input or runs in sequences.
double AStageController::NextUpdateDue() const {
    // These cases repeat the early returns in Update. A new effect there that moves by itself
    // needs its case here too, or it gets no frames of its own.
    if (title_.TitleOpen() || MenuOpen() || isTransitioning_) {
        return DueNever;
    }
    if (!progress_.quoteSeen) {
        return title_.QuoteRevealed() ? DueNever : DueNow;
    }
    const bool revealing = !progress_.narrationFinished && NarrationActive() && narrationReveal_ &&
                           !narrationReveal_->IsComplete();
    return revealing ? DueNow : DueNever;
}

void AStageController::Update() {
    Input& input = GetEngine().GetInput();
    const bool menuKeys = !isTransitioning_ && !title_.TitleOpen();
    // Escape toggles the menu; the pad's Start only opens it.
    if (menuKeys &&
        (input.KeyWentDown(Key::Escape) || (input.KeyWentDown(Key::Pause) && !MenuOpen()))) {
        ToggleMenu();
    }
    // Checked again because ToggleMenu may just have opened the menu, and the text must then stand
    // still in this same frame.
    if (title_.TitleOpen() || MenuOpen() || isTransitioning_) {
        return;
    }
    if (!progress_.quoteSeen) {
        title_.QuoteNarration().Tick(DeltaSeconds());
        ui_->UpdateQuote();
        return;
    }
    if (progress_.narrationFinished || !NarrationActive()) {
        return;
    }
    if (narrationReveal_ && !narrationReveal_->IsComplete()) {
        RevealNarrationStep();
    }
}

// The player's own quit forgets the game in progress; a signal from the system keeps it.
void AStageController::OnDestroyed() {
    // With persistence off the resume record is left alone, even when the player quits.
    if (menu_.PersistenceEnabled() && GetEngine().QuitByPlayer()) {
        title_.RemoveResumeRecord();
    }
}

float AStageController::DeltaSeconds() const {
    return static_cast<float>(GetEngine().UnscaledDeltaTime());
}

const RoomViewArt* AStageController::CurrentView() const {
    const std::vector<RoomViewArt>& views = definition_.views;
    if (viewIndex_ < 0 || viewIndex_ >= static_cast<std::int32_t>(views.size())) {
        return nullptr;
    }
    return &views[static_cast<std::size_t>(viewIndex_)];
}

std::int32_t AStageController::ViewCount() const {
    // At least 1 even without views, so that PlaceRoom's clamp to 0 through ViewCount() - 1 keeps
    // a valid range.
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(definition_.views.size()));
}

NarrationSequence AStageController::CurrentSequence() const {
    return definition_.Sequence(progress_.beat);
}

NarrationSequence AStageController::NarrationInLanguage() const {
    // A copy of the beat's sequence, so translating its lines leaves the definition in its source
    // language for the next change of language.
    NarrationSequence sequence = CurrentSequence();
    Translations& texts = GetEngine().Texts();
    for (NarrationLine& line : sequence.lines) {
        line.text = texts.Translate(line.text);
    }
    return sequence;
}

SentenceStops AStageController::Stops() const {
    return SentenceNarration::StopsFor(GetEngine().Texts());
}

bool AStageController::NarrationActive() const {
    // Narration triggered by entering the stage runs at once. Otherwise it waits for the beat's
    // own close-up to be open, and beats without one stay inactive.
    if (CurrentSequence().trigger == NarrationTrigger::StageEntry) {
        return true;
    }
    switch (progress_.beat) {
        case StoryBeat::Bookcase:
            return bookcaseOpen_;
        case StoryBeat::Rug:
            return rugOpen_;
        case StoryBeat::Lilies:
            return liliesOpen_;
        default:
            return false;
    }
}

bool AStageController::NarrationRevealFinished() const {
    return !narrationReveal_ || narrationReveal_->IsComplete();
}

void AStageController::ContinueNarration() {
    // A call while sentences are still appearing does nothing; it does not hurry the reveal.
    // Puzzle narration is not continued from here either.
    if (title_.TitleOpen() || !progress_.quoteSeen || MenuOpen() || isTransitioning_ ||
        progress_.narrationFinished || !NarrationActive() || !NarrationRevealFinished() ||
        progress_.HasPuzzleNarration()) {
        return;
    }
    const NarrationSequence sequence = CurrentSequence();
    const bool anotherLine =
        progress_.narrationIndex + 1 < static_cast<std::int32_t>(sequence.lines.size());
    // Lines that stay on screen need no dismissal until the last. With three retained lines,
    // indices 0 and 1 advance directly and index 2 fades out first.
    if (sequence.retainPreviousLines && anotherLine) {
        AdvanceNarration();
    } else {
        StartSequence(DismissNarration());
    }
}

void AStageController::ApplyNarrationReveal(CurvedNarrationText& text) const {
    if (narrationReveal_) {
        text.SetSentenceReveal(narrationReveal_->Start(), narrationReveal_->End(),
                               narrationReveal_->Opacity());
    }
}

void AStageController::PrepareNarration() {
    const NarrationSequence sequence = NarrationInLanguage();
    if (sequence.lines.empty()) {
        progress_.narrationFinished = true;
        narrationReveal_.reset();
        return;
    }
    const auto last = static_cast<std::int32_t>(sequence.lines.size()) - 1;
    // A restored record may hold an index beyond the lines the definition now has: index 5 of
    // three lines becomes 2.
    progress_.narrationIndex = std::clamp(progress_.narrationIndex, 0, last);
    const NarrationLine& line = sequence.lines[static_cast<std::size_t>(progress_.narrationIndex)];
    // Replacing the reveal starts the line again from its first sentence. A narration already
    // finished is shown whole straight away, so a redraw does not replay it.
    narrationReveal_.emplace(line.text, definition_.sentenceFadeSeconds,
                             definition_.sentenceMinReadSeconds,
                             reading_.CharactersPerSecond(definition_.charactersPerSecond), false,
                             line.retainLayoutBreaks, Stops());
    if (progress_.narrationFinished) {
        narrationReveal_->RevealAll();
    }
}

std::vector<ReadingSettings::Choice> AStageController::ReadingChoices() {
    return reading_.Choices(GetEngine(), menu_.PersistenceEnabled(), [this] {
        // The line on screen is read again in the new language, and at the new pace.
        title_.LanguageChanged();
        PrepareNarration();
        ui_->Rebuild();
    });
}

void AStageController::RevealNarrationStep() {
    if (narrationReveal_) {
        narrationReveal_->Tick(DeltaSeconds());
    }
    // The reveal ticks even when no text is on screen, and a text built later catches up through
    // ApplyNarrationReveal.
    if (CurvedNarrationText* current = ui_->CurrentNarration()) {
        ApplyNarrationReveal(*current);
    }
}

void AStageController::AdvanceNarration() {
    const NarrationSequence sequence = CurrentSequence();
    const auto lineCount = static_cast<std::int32_t>(sequence.lines.size());
    // Worked out before the record advances, because it concerns the gap after the line now
    // showing.
    const bool fadeBetweenLines =
        sequence.blackBetweenLines && progress_.narrationIndex + 1 < lineCount;
    const std::int32_t lineBefore = progress_.narrationIndex;
    const StoryBeat beatBefore = progress_.beat;
    progress_.AdvanceNarration(lineCount);
    const bool moved = progress_.narrationIndex != lineBefore;
    if (beatBefore == StoryBeat::Opening && !moved) {
        progress_.beat = StoryBeat::Numbers;
        progress_.narrationIndex = 0;
        progress_.narrationFinished = false;
    }
    const bool numberLockNext = beatBefore == StoryBeat::Numbers && !moved;
    PrepareNarration();
    if (fadeBetweenLines || numberLockNext) {
        StartSequence(RevealNarrationFrame());
    } else {
        ui_->Rebuild();
    }
}

Sequence AStageController::DismissNarration() {
    isTransitioning_ = true;
    co_await AnimateNarrationDismiss();
    // Cleared before advancing, because AdvanceNarration may start RevealNarrationFrame, which
    // sets the flag for its own fades. Clearing it afterwards could let input in during them.
    isTransitioning_ = false;
    AdvanceNarration();
}

Sequence AStageController::AnimateNarrationDismiss() {
    // The floor of 0.2 s also keeps a zero setting from dividing by zero below.
    const float duration = std::max(0.2f, definition_.narrationDismissSeconds);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += DeltaSeconds();
        ui_->SetNarrationDismiss(std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await wait::NextFrame{};
    }
}

Sequence AStageController::RevealNarrationFrame() {
    isTransitioning_ = true;
    ui_->ShowFade(true);
    co_await Fade(0.0f, 1.0f);
    // Rebuilt while the screen is fully black, so the player does not see the change.
    ui_->Rebuild();
    co_await Fade(1.0f, 0.0f);
    ui_->HideFade();
    isTransitioning_ = false;
}

Sequence AStageController::Fade(float from, float to) {
    const float duration = std::max(0.1f, definition_.fadeSeconds);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // An open menu holds the fade where it is; time counts again once it closes.
        if (!MenuOpen()) {
            elapsed += DeltaSeconds();
        }
        // Fading from 1 to 0 over 0.1 s, 0.03 s in gives 1 - 0.3 = 0.7.
        ui_->SetFadeAlpha(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await wait::NextFrame{};
    }
    ui_->SetFadeAlpha(to);
}

}  // namespace qm
