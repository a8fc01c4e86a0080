/*
 * Reads the flip-book's record, then loads its pictures and works out where each lies in the
 * moth's rectangle. A missing record is passed over silently, while an unreadable one is logged;
 * both give no settings.
 */
#include "session/TitleMothAnimationSettings.h"

#include "content/RecordJson.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace qm {

std::optional<TitleMothAnimationSettings> TitleMothAnimationSettings::Load(Resources& resources) {
    const std::optional<std::filesystem::path> file =
        resources.Find(ResourcePath, ResourceKind::Json);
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
    for (std::size_t index = 0; index < settings->frames.size(); ++index) {
        const std::string& frame = settings->frames[index];
        if (std::shared_ptr<Texture> texture = resources.LoadTexture(frame)) {
            // Picture and area are added together so that their indices match. The area uses the
            // index in `frames`: if the second of three pictures is missing, the third is stored
            // at 1 but keeps placement 2.
            settings->frameTextures.push_back(std::move(texture));
            settings->frameAreas.push_back(settings->FrameArea(index));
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
    // Turns top-down pixels into bottom-up fractions. In a 200 by 100 frame, a placement at (50,
    // 20) sized 100 by 40 gives x 0.25, y 1 - 60/100 = 0.4, width 0.5 and height 0.4.
    return {place.x / width, 1.0f - (place.y + place.height) / height, place.width / width,
            place.height / height};
}

}  // namespace qm
