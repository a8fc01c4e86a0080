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
    for (const std::string& frame : settings.frames) {
        if (std::shared_ptr<Texture> texture = resources.LoadTexture(frame)) {
            settings.frameTextures.push_back(std::move(texture));
        } else {
            Log::Warning("Missing moth frame " + frame + "; it is skipped.");
        }
    }
    return settings;
}

}  // namespace qm
