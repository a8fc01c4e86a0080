#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class Resources;
class Texture;

// The title's moth flip-book: the JSON resource "TitleMothAnimation" names its frame pictures,
// first to last, and the playback speed.
struct TitleMothAnimationSettings {
    static constexpr const char* ResourcePath = "TitleMothAnimation";

    std::vector<std::string> frames;
    float framesPerSecond = 30.0f;
    // The frame pictures, loaded with the asset; missing pictures are left out.
    std::vector<std::shared_ptr<Texture>> frameTextures;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("frames", self.frames);
        visit("framesPerSecond", self.framesPerSecond);
    }

    // The asset with its pictures, or none when it does not exist or cannot be read.
    static std::optional<TitleMothAnimationSettings> Load(Resources& resources);
};

}  // namespace qm
