#include "stage_a/AStageScene.h"

#include "content/StageSceneFile.h"
#include "platform/Engine.h"
#include "stage_a/AStageController.h"

namespace qm {

void AStageScene::Register(Engine& engine) {
    engine.Scenes().Register(Name, &AStageScene::Build);
}

void AStageScene::Build(Engine& engine) {
    GameObject& object = engine.CreateObject("AStage Controller");
    object.AddBehaviour<AStageController>(Read(engine));
}

AStageSceneReferences AStageScene::Read(Engine& engine) {
    return StageSceneFile::Read<AStageSceneReferences>(engine.AssetsDirectory(), SceneFile);
}

}  // namespace qm
