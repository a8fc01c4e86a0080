// The puzzle side of the first stage: guards, puzzle actions, the solve transition, room views
// and the way into the second stage.
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/Wait.h"
#include "platform/ui/Material.h"
#include "platform/ui/Shader.h"
#include "stage_a/AStageController.h"
#include "stage_a/AStageUI.h"

namespace qm {

// Play needs four things at once: the title closed, the quote seen, no menu open and no transition
// running. The object, puzzle and open checks in this class build on it, so a condition added here
// reaches them too.
bool AStageController::CanPlay() const {
    return !title_.TitleOpen() && progress_.quoteSeen && !MenuOpen() && !isTransitioning_;
}

bool AStageController::CanOpenObject(StoryBeat beat) const {
    return CanPlay() && progress_.beat == beat;
}

// The Bookcase, Rug and Lilies beats ask whether the narration is active, so they can be played
// before narrationFinished is set; SolveTransition may set it later. The other beats, such as
// Numbers and Bedside, stay locked until their narration has finished.
bool AStageController::CanUsePuzzle(StoryBeat beat) const {
    if (!CanPlay() || progress_.beat != beat) {
        return false;
    }
    if (beat == StoryBeat::Bookcase || beat == StoryBeat::Rug || beat == StoryBeat::Lilies) {
        return NarrationActive();
    }
    return progress_.narrationFinished;
}

void AStageController::OpenBookcase() {
    if (CanOpenObject(StoryBeat::Bookcase)) {
        bookcaseOpen_ = true;
        ui_->Rebuild();
    }
}

void AStageController::OpenRug() {
    if (CanOpenObject(StoryBeat::Rug)) {
        rugOpen_ = true;
        ui_->Rebuild();
    }
}

void AStageController::OpenLilies() {
    if (CanOpenObject(StoryBeat::Lilies)) {
        liliesOpen_ = true;
        ui_->Rebuild();
    }
}

// Clears only the flags. The screen still shows the close-up until the caller runs Rebuild.
void AStageController::CloseAllPuzzles() {
    bookcaseOpen_ = false;
    rugOpen_ = false;
    liliesOpen_ = false;
}

void AStageController::ClosePuzzle() {
    if (MenuOpen() || isTransitioning_) {
        return;
    }
    CloseAllPuzzles();
    ui_->Rebuild();
}

void AStageController::EnterDigit(std::int32_t digit) {
    // The order of the two tests matters: progress_ is not asked until the guard has passed, and a
    // change it refuses makes no sound and no redraw.
    if (CanUsePuzzle(StoryBeat::Numbers) && progress_.EnterDigit(digit)) {
        sound_.Post(sound_.Events().numberClickEvent);
        Changed(true);
    }
}

void AStageController::DeleteDigit() {
    if (CanUsePuzzle(StoryBeat::Numbers) && progress_.DeleteDigit()) {
        sound_.Post(sound_.Events().numberClickEvent);
        Changed(true);
    }
}

void AStageController::ClearDigits() {
    if (CanUsePuzzle(StoryBeat::Numbers) && progress_.ClearDigits()) {
        sound_.Post(sound_.Events().numberClickEvent);
        Changed(true);
    }
}

void AStageController::RotateTile(std::int32_t tile) {
    if (CanUsePuzzle(StoryBeat::Bookcase) && bookcaseOpen_ && progress_.RotateTile(tile)) {
        sound_.Post(sound_.Events().puzzleRotatingEvent);
        Changed(true);
    }
}

void AStageController::MoveLetter(std::int32_t letter, Vector2 position) {
    // Passes false because Rebuild would destroy the letter elements and reset their handles; a
    // move needs only the solved check.
    if (CanUsePuzzle(StoryBeat::Rug) && rugOpen_ && progress_.MoveLetter(letter, position)) {
        Changed(false);
    }
}

void AStageController::AlignBedside() {
    if (CanUsePuzzle(StoryBeat::Bedside) && progress_.AlignBedside()) {
        Changed(true);
    }
}

void AStageController::GrayPetal(std::int32_t petal) {
    // The petals are also drawn in the room while the close-up is shut, so the open flag is tested
    // as well as the beat.
    if (liliesOpen_ && CanUsePuzzle(StoryBeat::Lilies) && progress_.GrayPetal(petal)) {
        sound_.PostPetal(petal);
        Changed(true);
    }
}

void AStageController::Changed(bool redraw) {
    // The redraw comes before the solved check, so the last move is on screen when the transition
    // starts.
    if (redraw) {
        ui_->Rebuild();
    }
    if (progress_.PuzzleSolved()) {
        StartSequence(SolveTransition());
    }
}

Sequence AStageController::SolveTransition() {
    // A second sequence started while one is running ends here and leaves the fade and the beat
    // alone.
    if (isTransitioning_) {
        co_return;
    }
    isTransitioning_ = true;
    // Alpha goes to zero before the overlay is shown, so it blocks input at once without a black
    // flash.
    ui_->SetFadeAlpha(0.0f);
    ui_->ShowFade(true);
    Play(definition_.solvedSound);
    // Read before AdvanceAfterPuzzle moves the story on, because the steps below concern the beat
    // just solved.
    const bool toldInCloseUp = progress_.HasPuzzleNarration();
    while (toldInCloseUp && !NarrationRevealFinished()) {
        RevealNarrationStep();
        co_await wait::NextFrame{};
    }
    float held = 0.0f;
    // Time with a menu open is not counted, so the solved picture keeps its full hold after the
    // menu closes.
    while (held < SolveHoldSeconds) {
        if (!MenuOpen()) {
            held += DeltaSeconds();
        }
        co_await wait::NextFrame{};
    }
    if (toldInCloseUp) {
        co_await AnimateNarrationDismiss();
        progress_.narrationFinished = true;
    }
    co_await Fade(0.0f, 1.0f);
    // The beat changes only under full black, so the switch of room is not seen. A refusal here
    // means the sequence was started for an unsolved puzzle, which is a programming error.
    if (!progress_.AdvanceAfterPuzzle()) {
        throw std::logic_error("Unsolved puzzle tried to advance.");
    }
    CloseAllPuzzles();
    // The flags, view and narration are set before Rebuild, which draws from them.
    viewIndex_ = 0;
    PrepareNarration();
    ui_->Rebuild();
    Play(definition_.transitionSound);
    co_await Fade(1.0f, 0.0f);
    ui_->HideFade();
    isTransitioning_ = false;
}

// View 0 always counts, even without a picture. Other views need one for the finished room. The
// index must not be negative; ChangeView passes 0 to count - 1.
bool AStageController::ViewHasCompletePicture(std::int32_t index) const {
    const std::vector<RoomViewArt>& views = definition_.views;
    return index == 0 ||
           (index < static_cast<std::int32_t>(views.size()) &&
            !views[static_cast<std::size_t>(index)].GetFrame(RoomFrame::Complete).IsEmpty());
}

void AStageController::ChangeView(std::int32_t direction) {
    const auto count = static_cast<std::int32_t>(definition_.views.size());
    if (MenuOpen() || isTransitioning_ || progress_.beat != StoryBeat::Complete ||
        !progress_.narrationFinished || count <= 1) {
        return;
    }
    const std::int32_t step = direction >= 0 ? 1 : -1;
    // Adding 2 * count keeps the sum positive before the remainder. With 4 views, view 0 and step
    // -1, k = 1 gives (0 - 1 + 8) % 4 = 3. At k = count the candidate is the current view again,
    // so views without a picture are skipped and the search still ends.
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::int32_t candidate = (viewIndex_ + step * k + 2 * count) % count;
        if (ViewHasCompletePicture(candidate)) {
            viewIndex_ = candidate;
            ui_->Rebuild();
            return;
        }
    }
}

std::shared_ptr<Material> AStageController::MakeInk(float darkInk) const {
    std::shared_ptr<Shader> shader =
        Shader::Load(GetEngine().GetResources(), definition_.numberInkShader);
    if (!shader) {
        return nullptr;
    }
    auto ink = std::make_shared<Material>(std::move(shader));
    ink->SetFloat("_DarkInk", darkInk);
    return ink;
}

// The ink is made on first use and kept. If the shader cannot be loaded the pointer stays null, so
// the next call tries again.
const std::shared_ptr<Material>& AStageController::NumberLightInk() {
    if (!numberLightInk_) {
        numberLightInk_ = MakeInk(0.0f);
    }
    return numberLightInk_;
}

const std::shared_ptr<Material>& AStageController::NumberDarkInk() {
    if (!numberDarkInk_) {
        numberDarkInk_ = MakeInk(1.0f);
    }
    return numberDarkInk_;
}

void AStageController::EnterBStage() {
    if (title_.TitleOpen() || MenuOpen() || isTransitioning_) {
        return;
    }
    // The beat alone is not enough: the closing narration must have finished before the next scene
    // loads.
    if (progress_.beat == StoryBeat::Complete && progress_.narrationFinished) {
        GetEngine().Scenes().Load("BStage");
    }
}

}  // namespace qm
