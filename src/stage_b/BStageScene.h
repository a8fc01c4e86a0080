#pragma once

#include <optional>
#include <string>

#include "content/AStageDefinition.h"

namespace qm {

class Engine;
struct GameSession;

// The audio events of the second stage's controller: by event name in the scene file,
// as event references once the audio engine has resolved them.
template <typename Event>
struct BStageAudioEventSet {
    Event afterFirstDoorBgmEvent;
    Event endingBgmEvent;
    Event mouseClickEvent;
    Event numberClickEvent;
    Event flipEvent;
    Event drawerOpenEvent;
    Event drawerCloseEvent;
    Event cabinetOpenEvent;
    Event cabinetCloseEvent;
    Event keyEvent;
    Event doorCreakEvent;
    Event screwTurnEvent;
    Event waterFillEvent;
    Event waterPourEvent;
    Event waterBoilReadyEvent;
    Event waterDrawEvent;
    Event candlePlaceEvent;
    Event candleIgniteEvent;
    Event mothFireEvent;
    Event specimenInjectEvent;
    Event curtainFallEvent;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("afterFirstDoorBgmEvent", self.afterFirstDoorBgmEvent);
        visit("endingBgmEvent", self.endingBgmEvent);
        visit("mouseClickEvent", self.mouseClickEvent);
        visit("numberClickEvent", self.numberClickEvent);
        visit("flipEvent", self.flipEvent);
        visit("drawerOpenEvent", self.drawerOpenEvent);
        visit("drawerCloseEvent", self.drawerCloseEvent);
        visit("cabinetOpenEvent", self.cabinetOpenEvent);
        visit("cabinetCloseEvent", self.cabinetCloseEvent);
        visit("keyEvent", self.keyEvent);
        visit("doorCreakEvent", self.doorCreakEvent);
        visit("screwTurnEvent", self.screwTurnEvent);
        visit("waterFillEvent", self.waterFillEvent);
        visit("waterPourEvent", self.waterPourEvent);
        visit("waterBoilReadyEvent", self.waterBoilReadyEvent);
        visit("waterDrawEvent", self.waterDrawEvent);
        visit("candlePlaceEvent", self.candlePlaceEvent);
        visit("candleIgniteEvent", self.candleIgniteEvent);
        visit("mothFireEvent", self.mothFireEvent);
        visit("specimenInjectEvent", self.specimenInjectEvent);
        visit("curtainFallEvent", self.curtainFallEvent);
    }
};

using BStageAudioEvents = BStageAudioEventSet<std::string>;

// What the scene file hands the controller: the first stage's content asset (missing when it
// cannot be found; the second stage borrows its fonts and timings) and the audio events.
struct BStageSceneReferences {
    std::optional<AStageDefinition> definition;
    BStageAudioEvents events;
    std::optional<FileProblem> problem;  // why there is no definition
};

// The scene "BStage": one controller object built from assets/Scenes/BStage.json.
class BStageScene {
public:
    static constexpr const char* Name = "BStage";
    static constexpr const char* SceneFile = "Scenes/BStage.json";
    static constexpr const char* ControllerObject = "B Stage Controller";

    // Each build hands the controller `session`, which outlives the engine's scenes.
    static void Register(Engine& engine, GameSession& session);
    static void Build(Engine& engine, GameSession& session);
    static void Prefetch(Engine& engine, const GameSession& session);
    static BStageSceneReferences Read(Engine& engine);
};

}  // namespace qm
