#include "stage_b/BStageScene.h"

#include "content/StageSceneFile.h"
#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "session/GameSession.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageUI.h"
#include "stage_b/PictureCarrier.h"

namespace qm {

void BStageScene::Register(Engine& engine, GameSession& session) {
    engine.Scenes().Register(
        Name, [&session](Engine& loading) { Build(loading, session); },
        [&session](Engine& loading) { Prefetch(loading, session); });
}

// Its music starts in its first frame, over the pages of the record it opens on (a game handed
// back from the title, else a new one). They are carried across the load, which would otherwise
// let them go before the stage asks for them.
void BStageScene::Prefetch(Engine& engine, const GameSession& session) {
    AudioEngine& audio = engine.Audio();
    audio.Prefetch(audio.Event(Read(engine).events.afterFirstDoorBgmEvent));
    const BStageProgress newGame;
    const std::shared_ptr<BStageProgress>& handedBack = session.handOff.ReturningProgress;
    PictureCarrier::Carry(engine, BStageUI::PagePathsAtRest(handedBack ? *handedBack : newGame));
}

void BStageScene::Build(Engine& engine, GameSession& session) {
    GameObject& object = engine.CreateObject(ControllerObject);
    object.AddBehaviour<BStageController>(Read(engine), session);
}

BStageSceneReferences BStageScene::Read(Engine& engine) {
    return StageSceneFile::Read<BStageSceneReferences>(engine.AssetsDirectory(), SceneFile,
                                                       engine.GetResources());
}

}  // namespace qm
