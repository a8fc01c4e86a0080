#pragma once

namespace qm {

class Engine;
struct GameSession;

// Registers the game's scenes with the engine, each handed the one game session; the first one
// the game opens is "AStage".
class GameScenes {
public:
    static void Register(Engine& engine, GameSession& session);
    // Asks for what the first scene shows first, before the window opens.
    static void PrefetchFirstScene(Engine& engine, GameSession& session);
    static constexpr const char* FirstScene = "AStage";
};

}  // namespace qm
