#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/SentenceNarration.h"
#include "session/BStageProgress.h"

namespace qm {

// A second-stage game held while the title runs. The game session keeps one; the second
// stage's controller sees its fields under the same names.
struct StageHandOff {
    // The held game: the live record itself, not a copy.
    std::shared_ptr<BStageProgress> ReturningProgress;
    // The cabinet's intro narration of that game, so its reveal survives the visit.
    std::shared_ptr<SentenceNarration> ReturningNarration;
    // The record's JSON text at its last save, or as loaded.
    std::optional<std::string> ReturningSavedProgressState;

    void ClearReturningProgress();
    bool HoldsGame() const { return ReturningProgress != nullptr; }
};

}  // namespace qm
