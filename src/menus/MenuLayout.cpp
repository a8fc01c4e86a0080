#include "menus/MenuLayout.h"

#include "platform/Engine.h"
#include "platform/text/FontAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Text.h"

namespace qm {

Element& MenuLayout::Rect(const std::string& name, Element& parent, const qm::Rect& area) {
    Element& element = parent.AddElement(name);
    element.SetLayer(UiLayer);
    element.Transform().SetArea(area);
    return element;
}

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
    label.SetWordWrapping(false);
    label.SetOverflow(TextOverflow::Truncate);
    label.SetExtraPadding(true);
    label.SetRaycastTarget(false);
    return label;
}

std::shared_ptr<FontAsset> MenuLayout::Font(Engine& engine,
                                            const std::optional<FontDescriptor>& descriptor) {
    return descriptor ? FontAsset::Get(engine.GetResources(), *descriptor) : nullptr;
}

}  // namespace qm
