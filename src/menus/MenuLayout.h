#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/text/FontDescriptor.h"
#include "platform/text/TextAlignment.h"
#include "platform/ui/TintColors.h"

namespace qm {

class Button;
class Element;
class Engine;
class FontAsset;
class Graphic;
class Image;
class Slider;
class Text;

// The primitives the shared menu builders draw with: elements anchored to normalized areas of
// their parent on the UI layer, and tinted buttons whose click sound plays before the action.
class MenuLayout {
public:
    static constexpr int UiLayer = 5;
    // Secondary links on the settings panels' dark scrim (privacy policy, user agreement):
    // quieter than the panel's paper text, and still well over 4.5:1 against the scrim.
    static constexpr Color LinkInk{0.80f, 0.75f, 0.64f, 1.0f};

    // Anchors at the area (x, y from the parent's bottom-left), zero offsets, layer 5.
    static Element& Rect(const std::string& name, Element& parent, const qm::Rect& area);
    // A colour-tint button on the element, hit through `target`.
    static Button& AddButton(Element& element, Graphic& target, const TintColors& tints,
                             std::function<void()> onClick);
    // The click sound first, when there is one, then the action.
    static std::function<void()> WithClickSound(std::function<void()> clickSound,
                                                std::function<void()> action);
    // A label on one line: unwrapped, truncated, extra padding on, taking no taps.
    static Text& Label(const std::string& name, Element& parent, const qm::Rect& area,
                       const std::string& text, std::shared_ptr<FontAsset> font, float size,
                       const Color& ink, TextAlignment alignment);
    // Every label on the element's children takes the ink.
    static void SetLabelInk(Element& element, const Color& ink);
    // A plain image of the colour on a new element; it takes taps only when asked.
    static Image& Box(const std::string& name, Element& parent, const qm::Rect& area,
                      const Color& color, bool raycastTarget);
    // The settings panels' volume track at height `trackY`: a fill and a handle on a 0..1
    // slider that reports every new value.
    static Slider& VolumeSlider(Element& menu, const std::string& name, float trackY,
                                const Color& handleColor, float value,
                                std::function<void(float)> changed);
    // The same on a track of its own place and length.
    static Slider& VolumeSlider(Element& menu, const std::string& name, const qm::Rect& track,
                                const Color& handleColor, float value,
                                std::function<void(float)> changed);

    // The settings panels' two columns of rows, each a label and, right of it, its control:
    // sound and the hint on the left, reading (language, text speed, motion) on the right.
    struct SettingsColumn {
        float labelX;
        float labelWidth;
        float controlX;
        float controlWidth;
    };
    static constexpr SettingsColumn SoundColumn{0.1f, 0.15f, 0.26f, 0.22f};
    static constexpr SettingsColumn ReadingColumn{0.52f, 0.18f, 0.71f, 0.2f};
    // Where the rows' labels stand, top first.
    static constexpr float SettingsRowY[] = {0.53f, 0.43f, 0.33f};
    // The baked font asset a descriptor names; none without a descriptor.
    static std::shared_ptr<FontAsset> Font(Engine& engine,
                                           const std::optional<FontDescriptor>& descriptor);
};

}  // namespace qm
