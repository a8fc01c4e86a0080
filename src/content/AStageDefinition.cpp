/*
 * Looks up narration and picture bounds in the authored definition and reads it from JSON. In both
 * look-ups the first match wins and a missing entry yields a default, so callers need no failure
 * path. Reading goes through RecordJson, and the one-argument Load only adds a log warning to the
 * two-argument one. FontProblem is a separate check, because a definition that reads well can
 * still name font assets found in no root.
 */
#include "content/AStageDefinition.h"

#include "content/RecordJson.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace qm {

NarrationSequence AStageDefinition::Sequence(StoryBeat beat) const {
    for (const NarrationSequence& sequence : narration) {
        if (sequence.beat == beat) {
            return sequence;
        }
    }
    NarrationSequence empty;
    empty.beat = beat;
    return empty;
}

Rect AStageDefinition::ContentUV(const Picture& picture) const {
    for (const ArtContentBounds& bounds : contentBounds) {
        if (bounds.sprite == picture) {
            return bounds.uv;
        }
    }
    return ArtContentBounds{}.uv;
}

AStageDefinition AStageDefinition::FromJson(const nlohmann::ordered_json& asset) {
    return RecordJson::Read<AStageDefinition>(asset);
}

std::optional<AStageDefinition> AStageDefinition::Load(const std::filesystem::path& file) {
    std::string error;
    std::optional<AStageDefinition> definition = Load(file, error);
    if (!definition) {
        Log::Warning("Could not read the A Stage definition " + file.string() + ": " + error);
    }
    return definition;
}

std::optional<AStageDefinition> AStageDefinition::Load(const std::filesystem::path& file,
                                                       std::string& failure) {
    return RecordJson::ReadFile<AStageDefinition>(file, failure);
}

std::optional<FileProblem> AStageDefinition::FontProblem(const Resources& resources) const {
    // Both optionals are dereferenced unchecked, hence the need for HasTypography. The first face
    // with a problem ends the search.
    for (const FontDescriptor* face : {&*chineseFont, &*latinFont}) {
        if (resources.Exists(face->asset, ResourceKind::Json)) {
            continue;
        }
        // The fonts are baked into the generated pack, the last place looked in.
        const std::filesystem::path pack =
            resources.Roots().empty() ? std::filesystem::path() : resources.Roots().back();
        // With an error code the test does not throw; a path that cannot be examined counts as
        // missing.
        std::error_code error;
        if (!pack.empty() && !std::filesystem::is_directory(pack, error)) {
            return FileProblem{pack, "the generated pack is missing"};
        }
        // With no roots at all, pack is empty and the path is just the asset name with ".json"
        // added.
        return FileProblem{pack / (face->asset + ".json"), "the font asset is missing"};
    }
    return std::nullopt;
}

}  // namespace qm
