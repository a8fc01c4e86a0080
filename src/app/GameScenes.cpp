#include "app/GameScenes.h"

#include "platform/Engine.h"
#include "stage_a/AStageScene.h"
#include "stage_b/BStageScene.h"

namespace qm {

void GameScenes::Register(Engine& engine) {
    AStageScene::Register(engine);
    BStageScene::Register(engine);
}

void GameScenes::PrefetchFirstScene(Engine& engine) {
    AStageScene::Prefetch(engine);
}

}  // namespace qm
