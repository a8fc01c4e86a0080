#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/SentenceNarration.h"
#include "stage_b/BStageProgress.h"

namespace qm {

// The second stage's controller. For now it only holds the hand-off that lets a second-stage
// game survive the scene loads of a visit to the title screen, and a slot loaded on the title
// reach the second stage. Both controllers read and write these fields directly.
class BStageController {
public:
    // The held game: the live record itself, not a copy.
    static std::shared_ptr<BStageProgress> ReturningProgress;
    // The cabinet's intro narration of that game, so its reveal survives the visit.
    static std::shared_ptr<SentenceNarration> ReturningNarration;
    // The record's JSON text at its last save, or as loaded.
    static std::optional<std::string> ReturningSavedProgressState;

    static void ClearReturningProgress();
    // Every static back to how the process starts; tests call it between cases.
    static void ResetStatics();
};

}  // namespace qm
