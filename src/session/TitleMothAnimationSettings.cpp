#include "session/TitleMothAnimationSettings.h"

#include "content/RecordJson.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace qm {

std::optional<TitleMothAnimationSettings> TitleMothAnimationSettings::Load(Resources& resources) {
    const std::optional<std::filesystem::path> file =
        resources.Resolve(ResourcePath, ResourceKind::Json);
    if (!file) {
        return std::nullopt;
    }
    std::string error;
    std::optional<TitleMothAnimationSettings> settings =
        RecordJson::ReadFile<TitleMothAnimationSettings>(*file, error);
    if (!settings) {
        Log::Warning("Could not read the title moth " + file->string() + ": " + error +
                     " The title has no moth.");
        return std::nullopt;
    }
    for (const std::string& frame : settings->frames) {
        if (std::shared_ptr<Texture> texture = resources.LoadTexture(frame)) {
            settings->frameTextures.push_back(std::move(texture));
        } else {
            Log::Warning("Missing moth frame " + frame + "; it is skipped.");
        }
    }
    return settings;
}

}  // namespace qm
