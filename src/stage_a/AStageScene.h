#pragma once

#include "content/AStageSceneReferences.h"

namespace qm {

class Engine;
struct GameSession;

// The scene "AStage": one controller object built from assets/Scenes/AStage.json.
class AStageScene {
public:
    static constexpr const char* Name = "AStage";
    static constexpr const char* SceneFile = "Scenes/AStage.json";

    // Each build hands the controller `session`, which outlives the engine's scenes.
    static void Register(Engine& engine, GameSession& session);
    // Starts decoding what the title's first frame shows, its background first, while the
    // window opens; the next build uses the scene file read here.
    static void Prefetch(Engine& engine, GameSession& session);
    static void Build(Engine& engine, GameSession& session);
    static AStageSceneReferences Read(Engine& engine);
};

}  // namespace qm
