#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Rect.h"

namespace qm {

class Resources;
class Texture;

// The title's moth flip-book: the JSON resource "TitleMothAnimation" names its frame pictures,
// first to last, and the playback speed. Frames cut down to the moth give the size of the whole
// frame and each one's placement in it; without them a frame fills the moth's rectangle.
struct TitleMothAnimationSettings {
    static constexpr const char* ResourcePath = "TitleMothAnimation";

    std::vector<std::string> frames;
    float framesPerSecond = 30.0f;
    int frameWidth = 0;
    int frameHeight = 0;
    // Where each frame cut down to the moth sat in the whole frame, in its pixels from the top.
    std::vector<Rect> placements;
    // The frame pictures, loaded with the asset, and the area each covers of the moth's
    // rectangle (a fraction of it, y from the bottom); missing pictures are left out.
    std::vector<std::shared_ptr<Texture>> frameTextures;
    std::vector<Rect> frameAreas;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("frames", self.frames);
        visit("framesPerSecond", self.framesPerSecond);
        visit("frameWidth", self.frameWidth);
        visit("frameHeight", self.frameHeight);
        visit("placements", self.placements);
    }

    // The area of the frame at `index` of `frames` within the moth's rectangle.
    Rect FrameArea(std::size_t index) const;

    // The asset with its pictures, or none when it does not exist or cannot be read.
    static std::optional<TitleMothAnimationSettings> Load(Resources& resources);
};

}  // namespace qm
