#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/SentenceNarration.h"
#include "session/BStageProgress.h"

namespace qm {

// The only state that crosses a scene load between the stages: a second-stage game held while
// the title runs. The second stage's controller derives from it, so both stages spell the
// fields the same way without including each other.
class StageHandOff {
public:
    // The held game: the live record itself, not a copy.
    static std::shared_ptr<BStageProgress> ReturningProgress;
    // The cabinet's intro narration of that game, so its reveal survives the visit.
    static std::shared_ptr<SentenceNarration> ReturningNarration;
    // The record's JSON text at its last save, or as loaded.
    static std::optional<std::string> ReturningSavedProgressState;

    static void ClearReturningProgress();
    static bool HoldsGame() { return ReturningProgress != nullptr; }
};

}  // namespace qm
