/*
 * Defines the three shared slots, empty at program start, and clears them together so no part
 * outlives the game.
 */
#include "session/StageHandOff.h"

namespace qm {

std::shared_ptr<BStageProgress> StageHandOff::ReturningProgress;
std::shared_ptr<SentenceNarration> StageHandOff::ReturningNarration;
std::optional<std::string> StageHandOff::ReturningSavedProgressState;

void StageHandOff::ClearReturningProgress() {
    ReturningProgress.reset();
    ReturningNarration.reset();
    ReturningSavedProgressState.reset();
}

}  // namespace qm
