#include "app/GameScenes.h"

#include <filesystem>

#include "platform/Engine.h"
#include "stage_a/AStageScene.h"
#include "stage_b/BStageScene.h"

namespace qm {

void GameScenes::Register(Engine& engine, GameSession& session) {
    AStageScene::Register(engine, session);
    BStageScene::Register(engine, session);
}

void GameScenes::PrefetchFirstScene(Engine& engine, GameSession& session) {
    // Without its assets the engine does not start, and says so in one line of its own.
    std::error_code error;
    if (std::filesystem::is_directory(engine.AssetsDirectory(), error)) {
        AStageScene::Prefetch(engine, session);
    }
}

}  // namespace qm
