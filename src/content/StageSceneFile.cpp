#include "content/StageSceneFile.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace qm {

void StageSceneFile::Warn(const std::filesystem::path& file, const std::string& reason) {
    Log::Warning("Could not read the scene " + file.string() + ": " + reason);
}

std::optional<AStageDefinition> StageSceneFile::LoadDefinition(
    const std::filesystem::path& assetsDirectory, const std::filesystem::path& sceneFile,
    const std::string& definition) {
    if (definition.empty()) {
        return std::nullopt;
    }
    // An authored path is never followed out of the assets folder, as a resource's is not.
    if (!Resources::IsSafeRelative(definition)) {
        Warn(sceneFile, "Invalid value for \"definition\": " + definition +
                            " is not a path inside the assets folder.");
        return std::nullopt;
    }
    return AStageDefinition::Load(assetsDirectory / (definition + ".json"));
}

}  // namespace qm
