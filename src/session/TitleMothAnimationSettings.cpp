#include "session/TitleMothAnimationSettings.h"

#include "content/RecordJson.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace qm {

std::optional<TitleMothAnimationSettings> TitleMothAnimationSettings::Load(Resources& resources) {
    const std::optional<nlohmann::ordered_json> json = resources.LoadJson(ResourcePath);
    if (!json) {
        return std::nullopt;
    }
    if (!json->is_object()) {
        Log::Warning(std::string(ResourcePath) + " is not a JSON object; the title has no moth.");
        return std::nullopt;
    }
    auto settings = RecordJson::Read<TitleMothAnimationSettings>(*json);
    for (std::size_t index = 0; index < settings.frames.size(); ++index) {
        const std::string& frame = settings.frames[index];
        if (std::shared_ptr<Texture> texture = resources.LoadTexture(frame)) {
            settings.frameTextures.push_back(std::move(texture));
            settings.frameAreas.push_back(settings.FrameArea(index));
        } else {
            Log::Warning("Missing moth frame " + frame + "; it is skipped.");
        }
    }
    return settings;
}

Rect TitleMothAnimationSettings::FrameArea(std::size_t index) const {
    if (frameWidth <= 0 || frameHeight <= 0 || index >= placements.size()) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const Rect& place = placements[index];
    const auto width = static_cast<float>(frameWidth);
    const auto height = static_cast<float>(frameHeight);
    return {place.x / width, 1.0f - (place.y + place.height) / height, place.width / width,
            place.height / height};
}

}  // namespace qm
