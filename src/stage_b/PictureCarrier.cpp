#include "stage_b/PictureCarrier.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Texture.h"

namespace qm {

namespace {

// The new scene builds in the frame of the load and takes its pictures in the next.
constexpr std::int32_t FramesToTakeOver = 2;

}  // namespace

void PictureCarrier::Carry(Engine& engine, const std::vector<std::string>& paths) {
    Resources& resources = engine.GetResources();
    if (!resources.PrefetchHelps()) {
        return;
    }
    GameObject& host = engine.CreateObject(ObjectName);
    host.KeepAcrossSceneLoads();
    host.AddBehaviour<PictureCarrier>(resources.Prefetch(paths), engine.Scenes().ActiveScene());
}

double PictureCarrier::NextUpdateDue() const {
    return GetEngine().Scenes().ActiveScene() != scene_ ? DueNow : DueNever;
}

void PictureCarrier::Update() {
    if (GetEngine().Scenes().ActiveScene() != scene_ && ++framesInNextScene_ >= FramesToTakeOver) {
        pictures_.clear();
        Object().Destroy();
    }
}

}  // namespace qm
