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
    if (!Resources::IsSafeRelative(definition)) {
        Warn(sceneFile,
             "Invalid value for \"definition\": expected a path inside the assets "
             "folder, not " +
                 definition + ".");
        return std::nullopt;
    }
    return AStageDefinition::Load(assetsDirectory / (definition + ".json"));
}

}  // namespace qm
