#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Rect.h"

namespace qm {

class Graphic;
class Resources;
class Texture;

// A caption drawn into a painting's top-left corner: from (0, 0) to (right, bottom) in pixels
// from the top-left of a width × height texture.
struct LabelBounds {
    std::string texture;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("texture", self.texture);
        visit("width", self.width);
        visit("height", self.height);
        visit("right", self.right);
        visit("bottom", self.bottom);
    }
};

// The root of the "DesignLabelBounds" text asset.
struct BoundsList {
    std::vector<LabelBounds> labels;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("labels", self.labels);
    }
};

// Where a cover goes: anchors in the background's rectangle, and the band of the painting just
// below the caption that the cover shows.
struct LabelPatch {
    Rect area;
    Rect uv;
};

// Hides captions baked into storyboard paintings: over a listed texture's caption it lays a
// patch showing the strip of the same painting right below it.
class StoryboardLabelCover {
public:
    static constexpr const char* BoundsPath = "DesignLabelBounds";

    // `window` is the part of the texture the background shows; none is the whole texture.
    static void Apply(Graphic& background, const std::shared_ptr<Texture>& texture,
                      std::optional<Rect> window = std::nullopt);
    // The patch for a caption seen through a window, or none when it is not visible there.
    static std::optional<LabelPatch> Patch(const LabelBounds& label, const Rect& window);

    // The captions by texture name, the later record of a name winning; none when the asset is
    // missing, and none with one warning naming the file and the fault when it is unusable.
    static std::map<std::string, LabelBounds> Read(const Resources& resources);
    // The dictionary is read once per run; tests start over.
    static void Reset();

private:
    static const std::map<std::string, LabelBounds>& Labels(Resources& resources);
};

}  // namespace qm
