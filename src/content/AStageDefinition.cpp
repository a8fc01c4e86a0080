/*
 * Answers lookups in the authored data and loads it from JSON. Both lookups scan in order, so the
 * first match wins, and both return a usable default when nothing matches.
 */
#include "content/AStageDefinition.h"

#include "content/RecordJson.h"
#include "platform/Log.h"

namespace qm {

NarrationSequence AStageDefinition::Sequence(StoryBeat beat) const {
    for (const NarrationSequence& sequence : narration) {
        if (sequence.beat == beat) {
            return sequence;
        }
    }
    NarrationSequence empty;
    // The empty result still carries the requested beat.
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
    std::optional<AStageDefinition> definition =
        RecordJson::ReadFile<AStageDefinition>(file, error);
    // Failure is logged here and passed on as an empty optional, so the caller must check before
    // use.
    if (!definition) {
        Log::Warning("Could not read the A Stage definition " + file.string() + ": " + error);
    }
    return definition;
}

}  // namespace qm
