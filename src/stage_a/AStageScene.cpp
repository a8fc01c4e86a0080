#include "stage_a/AStageScene.h"

#include "content/RecordJson.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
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
    const std::filesystem::path file =
        engine.AssetsDirectory() / (std::string(SceneFile) + ".json");
    const std::optional<std::string> text = Resources::ReadFile(file);
    std::string error = "the file cannot be read";
    const std::optional<RecordJson::Json> scene =
        text ? RecordJson::Parse(*text, error) : std::nullopt;
    if (!scene || !scene->is_object()) {
        Log::Warning("Could not read the scene " + file.string() + ": " + error);
        return {};
    }
    AStageSceneReferences references;
    references.events = RecordJson::Read<AStageAudioEvents>(*scene);
    const std::string definition = scene->value("definition", std::string());
    if (!definition.empty()) {
        references.definition =
            AStageDefinition::Load(engine.AssetsDirectory() / (definition + ".json"));
    }
    return references;
}

}  // namespace qm
