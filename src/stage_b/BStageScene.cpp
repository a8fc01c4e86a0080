#include "stage_b/BStageScene.h"

#include "content/RecordJson.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "stage_b/BStageController.h"

namespace qm {

void BStageScene::Register(Engine& engine) {
    engine.Scenes().Register(Name, &BStageScene::Build);
}

void BStageScene::Build(Engine& engine) {
    GameObject& object = engine.CreateObject(ControllerObject);
    object.AddBehaviour<BStageController>(Read(engine));
}

// Scene files and the content asset are authored files beside the resources, not resources.
BStageSceneReferences BStageScene::Read(Engine& engine) {
    BStageSceneReferences references;
    const std::filesystem::path file = engine.AssetsDirectory() / SceneFile;
    const auto text = Resources::ReadFile(file);
    std::string error;
    const auto scene = text ? RecordJson::Parse(*text, error) : std::nullopt;
    if (!scene || !scene->is_object()) {
        Log::Warning("Unusable scene file " + file.string() + ": " + error);
        return references;
    }
    try {
        references.events = RecordJson::Read<BStageAudioEvents>(*scene);
        std::string definitionPath;
        RecordJson::ReadField(*scene, "definition", definitionPath);
        if (!definitionPath.empty()) {
            references.definition =
                AStageDefinition::Load(engine.AssetsDirectory() / (definitionPath + ".json"));
        }
    } catch (const InvalidDataError& failure) {
        Log::Warning("Unusable scene file " + file.string() + ": " + failure.what());
    }
    return references;
}

}  // namespace qm
