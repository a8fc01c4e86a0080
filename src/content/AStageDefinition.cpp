#include "content/AStageDefinition.h"

#include "content/InvalidDataError.h"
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
    const auto warn = [&](const std::string& reason) {
        Log::Warning("Could not read the A Stage definition " + file.string() + ": " + reason);
    };
    const std::optional<std::string> text = Resources::ReadFile(file);
    if (!text) {
        warn("the file cannot be read.");
        return std::nullopt;
    }
    std::string error;
    const std::optional<nlohmann::ordered_json> asset = RecordJson::Parse(*text, error);
    if (!asset) {
        warn(error);
        return std::nullopt;
    }
    try {
        return FromJson(*asset);
    } catch (const InvalidDataError& invalid) {
        warn(invalid.what());
        return std::nullopt;
    }
}

}  // namespace qm
