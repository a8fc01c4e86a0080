#include "stage_b/BStageScene.h"

#include "content/StageSceneFile.h"
#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "stage_b/BStageController.h"

namespace qm {

void BStageScene::Register(Engine& engine) {
    engine.Scenes().Register(Name, &BStageScene::Build, &BStageScene::Prefetch);
}

// Its music starts in its first frame.
void BStageScene::Prefetch(Engine& engine) {
    AudioEngine& audio = engine.Audio();
    audio.Prefetch(audio.Event(Read(engine).events.afterFirstDoorBgmEvent));
}

void BStageScene::Build(Engine& engine) {
    GameObject& object = engine.CreateObject(ControllerObject);
    object.AddBehaviour<BStageController>(Read(engine));
}

BStageSceneReferences BStageScene::Read(Engine& engine) {
    return StageSceneFile::Read<BStageSceneReferences>(engine.AssetsDirectory(), SceneFile);
}

}  // namespace qm
