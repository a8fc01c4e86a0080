/*
 * Finds a painting's caption by texture name and covers it with a child image showing other pixels
 * of the same texture. Apply runs the steps: Labels gives the cached dictionary, Patch turns pixel
 * bounds and window into an area and a texture band, and a new element displays them. Without a
 * texture, a listed caption or a visible part of it, the background stays as it was.
 */
#include "menus/StoryboardLabelCover.h"

#include <algorithm>

#include "content/RecordJson.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/ui/Element.h"
#include "platform/ui/RawImage.h"

namespace qm {
namespace {

// An empty optional means not read yet, while an empty map is a finished read. A missing or
// unusable asset is therefore not tried again, nor warned about again, until Reset.
std::optional<std::map<std::string, LabelBounds>>& SharedLabels() {
    static std::optional<std::map<std::string, LabelBounds>> labels;
    return labels;
}

}  // namespace

const std::map<std::string, LabelBounds>& StoryboardLabelCover::Labels(Resources& resources) {
    std::optional<std::map<std::string, LabelBounds>>& labels = SharedLabels();
    if (!labels) {
        labels = Read(resources);
    }
    return *labels;
}

std::map<std::string, LabelBounds> StoryboardLabelCover::Read(const Resources& resources) {
    std::map<std::string, LabelBounds> labels;
    const std::optional<std::filesystem::path> file =
        resources.Resolve(BoundsPath, ResourceKind::Text);
    if (!file) {
        return labels;
    }
    std::string error;
    std::optional<BoundsList> list = RecordJson::ReadFile<BoundsList>(*file, error);
    if (!list) {
        Log::Warning("Could not read the caption list " + file->string() + ": " + error);
        return labels;
    }
    for (LabelBounds& label : list->labels) {
        // Copied so that moving it into the key leaves the record's own name intact.
        std::string name = label.texture;
        labels.insert_or_assign(std::move(name), std::move(label));
    }
    return labels;
}

void StoryboardLabelCover::Reset() {
    SharedLabels().reset();
}

// Pixel bounds count down from the top, rectangles up from the bottom. A caption to (200, 50) in a
// 1000 × 500 texture, seen whole, gives the area (0, 0.9, 0.2, 0.1) and the band (0, 0.8, 0.2,
// 0.1).
std::optional<LabelPatch> StoryboardLabelCover::Patch(const LabelBounds& label,
                                                      const Rect& window) {
    // These sizes are divisors below.
    if (window.width <= 0.0f || window.height <= 0.0f || label.width <= 0 || label.height <= 0) {
        return std::nullopt;
    }
    const float right = static_cast<float>(label.right) / static_cast<float>(label.width);
    const float bottom = static_cast<float>(label.bottom) / static_cast<float>(label.height);
    const float left = std::max(window.x, 0.0f);
    const float visibleRight = std::min(right, window.XMax());
    const float low = std::max(window.y, 1.0f - bottom);
    const float high = std::min(window.YMax(), 1.0f);
    if (visibleRight <= left || high <= low) {
        return std::nullopt;
    }
    const Rect area{(left - window.x) / window.width, (low - window.y) / window.height,
                    (visibleRight - left) / window.width, (high - low) / window.height};
    // The band has the visible patch's size, moved down by the full caption height even when the
    // window crops the caption.
    return LabelPatch{area, {left, low - bottom, visibleRight - left, high - low}};
}

void StoryboardLabelCover::Apply(Graphic& background, const std::shared_ptr<Texture>& texture,
                                 std::optional<Rect> window) {
    if (!texture) {
        return;
    }
    const auto& labels = Labels(background.GetEngine().GetResources());
    const auto found = labels.find(texture->Name());
    if (found == labels.end()) {
        return;
    }
    const std::optional<LabelPatch> patch =
        Patch(found->second, window.value_or(Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    if (!patch) {
        return;
    }
    Element& cover = background.GetElement().AddElement("Design label background repair");
    cover.Transform().SetArea(patch->area);
    auto& image = cover.AddBehaviour<RawImage>();
    image.SetTexture(texture);
    image.SetUvRect(patch->uv);
    // Tints the patch like the painting around it.
    image.SetColor(background.GetColor());
    image.SetRaycastTarget(false);
}

}  // namespace qm
