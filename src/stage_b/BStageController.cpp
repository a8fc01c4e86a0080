#include "stage_b/BStageController.h"

namespace qm {

std::shared_ptr<BStageProgress> BStageController::ReturningProgress;
std::shared_ptr<SentenceNarration> BStageController::ReturningNarration;
std::optional<std::string> BStageController::ReturningSavedProgressState;

void BStageController::ClearReturningProgress() {
    ReturningProgress.reset();
    ReturningNarration.reset();
    ReturningSavedProgressState.reset();
}

void BStageController::ResetStatics() {
    ClearReturningProgress();
}

}  // namespace qm
