#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "content/AStageDefinition.h"
#include "content/RecordJson.h"
#include "platform/FileProblem.h"

namespace qm {
class Resources;
}

namespace qm {

// A stage's scene file in the assets folder: the content definition's path there (without
// extension) under "definition", and the stage's audio events by name beside it.
class StageSceneFile {
public:
    // `References` holds an optional AStageDefinition `definition`, a record of `events` and an
    // optional FileProblem `problem`. Never throws: a scene file that cannot be used gives the
    // defaults, a definition path that leaves the assets folder or a definition that cannot be
    // read gives no definition, each with the file and the fault in `problem` for the stage to
    // show, as does a definition whose font assets `resources` lacks; nothing is logged here.
    template <typename References>
    static References Read(const std::filesystem::path& assetsDirectory, const char* sceneFile,
                           const Resources& resources) {
        const std::filesystem::path file = assetsDirectory / sceneFile;
        std::string error;
        std::optional<Record<decltype(References::events)>> scene =
            RecordJson::ReadFile<Record<decltype(References::events)>>(file, error);
        References references;
        if (!scene) {
            references.problem = FileProblem{file, error};
            return references;
        }
        references.events = std::move(scene->events);
        references.definition =
            LoadDefinition(assetsDirectory, file, scene->definition, references.problem);
        if (references.definition && !references.problem) {
            references.problem = references.definition->FontProblem(resources);
        }
        return references;
    }

    // Why the stage cannot be played with what Read gave: its problem, or `missing` named after
    // the scene file when there is no usable definition and nothing said why.
    template <typename References>
    static std::optional<FileProblem> ProblemOf(const References& references, const char* sceneFile,
                                                const char* missing) {
        if (!references.definition || !references.definition->HasTypography()) {
            return references.problem.value_or(FileProblem{sceneFile, missing});
        }
        return references.problem;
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

    // Nothing, with the fault in `problem`, when there is no definition to be had.
    static std::optional<AStageDefinition> LoadDefinition(
        const std::filesystem::path& assetsDirectory, const std::filesystem::path& sceneFile,
        const std::string& definition, std::optional<FileProblem>& problem);
};

}  // namespace qm
