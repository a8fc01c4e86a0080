/*
 * Builds the menus' widgets from a few small pieces: Rect makes a placed element on the UI layer,
 * and Box and Label put an image or a text on it. The sliders are assembled from boxes, while
 * AddButton turns an existing element into a button. The elements belong to the tree they are
 * added to, and callers get references for further changes.
 */
#include "menus/MenuLayout.h"

#include "platform/Engine.h"
#include "platform/text/FontAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace qm {

// Areas are fractions of the parent with y counted from the bottom: in a 1080-pixel frame, a box
// 24 px from the top and 103 px high has y = 1 - 127 / 1080, about 0.882.
Element& MenuLayout::Rect(const std::string& name, Element& parent, const qm::Rect& area) {
    Element& element = parent.AddElement(name);
    element.SetLayer(UiLayer);
    element.Transform().SetArea(area);
    return element;
}

// The tints act on the target, which is passed apart from the element that gets the button.
Button& MenuLayout::AddButton(Element& element, Graphic& target, const TintColors& tints,
                              std::function<void()> onClick) {
    auto& button = element.AddBehaviour<Button>();
    button.SetTargetGraphic(&target);
    button.SetTransition(Transition::ColorTint);
    button.SetColors(tints);
    button.OnClick().AddListener(std::move(onClick));
    return button;
}

std::function<void()> MenuLayout::WithClickSound(std::function<void()> clickSound,
                                                 std::function<void()> action) {
    // The lambda owns both functions, so it can outlive this call. The sound runs before the
    // action, and an empty function is skipped, since calling one would throw.
    return [clickSound = std::move(clickSound), action = std::move(action)] {
        if (clickSound) {
            clickSound();
        }
        if (action) {
            action();
        }
    };
}

Text& MenuLayout::Label(const std::string& name, Element& parent, const qm::Rect& area,
                        const std::string& text, std::shared_ptr<FontAsset> font, float size,
                        const Color& ink, TextAlignment alignment) {
    Element& element = Rect(name, parent, area);
    auto& label = element.AddBehaviour<Text>();
    label.SetFont(std::move(font));
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(ink);
    label.SetAlignment(alignment);
    // One line only: text too long for the area is cut off, not wrapped. Without raycasts the
    // label leaves taps to what lies beneath it.
    label.SetWordWrapping(false);
    label.SetOverflow(TextOverflow::Truncate);
    label.SetExtraPadding(true);
    label.SetRaycastTarget(false);
    return label;
}

// Reaches direct children only; a text on the element itself or deeper down keeps its colour.
void MenuLayout::SetLabelInk(Element& element, const Color& ink) {
    for (const auto& child : element.Children()) {
        if (auto* label = child->GetBehaviour<Text>()) {
            label->SetColor(ink);
        }
    }
}

Image& MenuLayout::Box(const std::string& name, Element& parent, const qm::Rect& area,
                       const Color& color, bool raycastTarget) {
    auto& image = Rect(name, parent, area).AddBehaviour<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycastTarget);
    return image;
}

Slider& MenuLayout::VolumeSlider(Element& menu, const std::string& name, float trackY,
                                 const Color& handleColor, float value,
                                 std::function<void(float)> changed) {
    // Fixes the column, from 0.43 to 0.71 of the menu's width, so sliders built this way line up
    // and differ only in height.
    return VolumeSlider(menu, name, {0.43f, trackY, 0.28f, 0.04f}, handleColor, value,
                        std::move(changed));
}

Slider& MenuLayout::VolumeSlider(Element& menu, const std::string& name, const qm::Rect& area,
                                 const Color& handleColor, float value,
                                 std::function<void(float)> changed) {
    constexpr Color TrackColor{0x68 / 255.0f, 0x6A / 255.0f, 0x5B / 255.0f, 1.0f};
    constexpr Color FillColor{0xD1 / 255.0f, 0xBC / 255.0f, 0x86 / 255.0f, 1.0f};
    Element& track = Box(name, menu, area, TrackColor, true).GetElement();
    Image& fill = Box(name + " Fill", track, {0.0f, 0.0f, 1.0f, 1.0f}, FillColor, false);
    // The handle runs from -0.3 to 1.3 of the track's height, so it sticks out equally above and
    // below. It and the track take raycasts; the fill does not.
    Image& handle = Box(name + " Handle", track, {0.45f, -0.3f, 0.1f, 1.6f}, handleColor, true);
    auto& slider = track.AddBehaviour<Slider>();
    slider.SetFillRect(&fill.GetElement());
    slider.SetHandleRect(&handle.GetElement());
    slider.SetTargetGraphic(&handle);
    slider.SetRange(0.0f, 1.0f);
    // Set without notifying, and before the listener is added, so that building the slider does
    // not report a change.
    slider.SetValueWithoutNotify(value);
    slider.OnValueChanged().AddListener(std::move(changed));
    return slider;
}

// No descriptor gives a null font, which Label hands on to its text as it is.
std::shared_ptr<FontAsset> MenuLayout::Font(Engine& engine,
                                            const std::optional<FontDescriptor>& descriptor) {
    return descriptor ? FontAsset::Get(engine.GetResources(), *descriptor) : nullptr;
}

}  // namespace qm
