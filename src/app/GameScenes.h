#pragma once

namespace qm {

class Engine;

// Registers the game's scenes with the engine; the first one the game opens is "AStage".
class GameScenes {
public:
    static void Register(Engine& engine);
    // Asks for what the first scene shows first, before the window opens.
    static void PrefetchFirstScene(Engine& engine);
    static constexpr const char* FirstScene = "AStage";
};

}  // namespace qm
