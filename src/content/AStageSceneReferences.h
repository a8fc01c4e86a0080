#pragma once

#include <optional>
#include <string>

#include "content/AStageDefinition.h"

namespace qm {

// The ten audio events a designer sets on the first stage's controller, by event name.
struct AStageAudioEvents {
    std::string titleBgmEvent;
    std::string openingBgmEvent;
    std::string mouseClickEvent;
    std::string numberClickEvent;
    std::string mothStartEvent;
    std::string puzzleRotatingEvent;
    std::string petal1Event;
    std::string petal2Event;
    std::string petal3Event;
    std::string petal4Event;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("titleBgmEvent", self.titleBgmEvent);
        visit("openingBgmEvent", self.openingBgmEvent);
        visit("mouseClickEvent", self.mouseClickEvent);
        visit("numberClickEvent", self.numberClickEvent);
        visit("mothStartEvent", self.mothStartEvent);
        visit("puzzleRotatingEvent", self.puzzleRotatingEvent);
        visit("petal1Event", self.petal1Event);
        visit("petal2Event", self.petal2Event);
        visit("petal3Event", self.petal3Event);
        visit("petal4Event", self.petal4Event);
    }
};

// What the scene file hands the controller: the content asset (missing when it cannot be found,
// `problem` then says why) and the audio events.
struct AStageSceneReferences {
    std::optional<AStageDefinition> definition;
    AStageAudioEvents events;
    std::optional<FileProblem> problem;
};

}  // namespace qm
