#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "content/AStageDefinition.h"
#include "content/RecordJson.h"

namespace qm {

// A stage's scene file in the assets folder: the content definition's path there (without
// extension) under "definition", and the stage's audio events by name beside it.
class StageSceneFile {
public:
    // `References` holds an optional AStageDefinition `definition` and a record of `events`.
    // Never throws: a file that cannot be used gives the defaults, a definition path that leaves
    // the assets folder gives no definition, each with one warning naming the file and the fault.
    template <typename References>
    static References Read(const std::filesystem::path& assetsDirectory, const char* sceneFile) {
        const std::filesystem::path file = assetsDirectory / sceneFile;
        std::string error;
        std::optional<Record<decltype(References::events)>> scene =
            RecordJson::ReadFile<Record<decltype(References::events)>>(file, error);
        References references;
        if (!scene) {
            Warn(file, error);
            return references;
        }
        references.events = std::move(scene->events);
        references.definition = LoadDefinition(assetsDirectory, file, scene->definition);
        return references;
    }

private:
    template <typename Events>
    struct Record {
        std::string definition;
        Events events;

        template <typename Self, typename Visit>
        static void Fields(Self& self, Visit&& visit) {
            visit("definition", self.definition);
            Events::Fields(self.events, visit);
        }
    };

    static void Warn(const std::filesystem::path& file, const std::string& reason);
    // Nothing for an empty path.
    static std::optional<AStageDefinition> LoadDefinition(
        const std::filesystem::path& assetsDirectory, const std::filesystem::path& sceneFile,
        const std::string& definition);
};

}  // namespace qm
