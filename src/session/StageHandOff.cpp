/*
 * Drops the held game's record, narration and saved text together.
 */
#include "session/StageHandOff.h"

namespace qm {

void StageHandOff::ClearReturningProgress() {
    ReturningProgress.reset();
    ReturningNarration.reset();
    ReturningSavedProgressState.reset();
}

}  // namespace qm
