/*
 * Turns the definition path named by a scene file into a loaded stage definition, checking the
 * path before the disk is touched and reporting the first fault through the problem parameter.
 */
#include "content/StageSceneFile.h"

#include "platform/Resources.h"

namespace qm {

std::optional<AStageDefinition> StageSceneFile::LoadDefinition(
    const std::filesystem::path& assetsDirectory, const std::filesystem::path& sceneFile,
    const std::string& definition, std::optional<FileProblem>& problem) {
    if (definition.empty()) {
        problem = FileProblem{sceneFile, "it names no \"definition\""};
        return std::nullopt;
    }
    // An authored path is never followed out of the assets folder, as a resource's is not.
    if (!Resources::IsSafeRelative(definition)) {
        problem = FileProblem{sceneFile, "Invalid value for \"definition\": " + definition +
                                             " is not a path inside the assets folder."};
        return std::nullopt;
    }
    // Appending, unlike replacing an extension, keeps dots in the name: "a.b" gives "a.b.json".
    const std::filesystem::path file = assetsDirectory / (definition + ".json");
    std::string failure;
    std::optional<AStageDefinition> loaded = AStageDefinition::Load(file, failure);
    if (!loaded) {
        problem = FileProblem{file, failure};
    } else if (!loaded->HasTypography()) {
        problem = FileProblem{file, "it names no Chinese or no Latin font asset"};
    }
    return loaded;
}

}  // namespace qm
