#include "menus/GameplayMenuPresentation.h"

#include "artwork/GameplayVignetteGraphic.h"
#include "menus/MenuLayout.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace qm {

Button& GameplayMenuPresentation::Build(Element& parent, const std::string& name,
                                        std::function<void()> toggle,
                                        std::function<void()> clickSound) {
    // The pixel rectangle (38, 24, 97, 103) of the 1920 × 1080 frame, from the top-left.
    Element& element =
        MenuLayout::Rect(name, parent, {0.019791666f, 0.8824074f, 0.050520834f, 0.09537037f});
    auto& face = element.AddBehaviour<Image>();
    face.SetColor({0.0f, 0.0f, 0.0f, 0.0f});

    TintColors tints;
    tints.normal = {0.0f, 0.0f, 0.0f, 0.0f};
    tints.highlighted = {1.0f, 1.0f, 1.0f, 0.08f};
    tints.pressed = {1.0f, 1.0f, 1.0f, 0.16f};
    tints.selected = {0.0f, 0.0f, 0.0f, 0.0f};
    Button& button = MenuLayout::AddButton(
        element, face, tints, MenuLayout::WithClickSound(std::move(clickSound), std::move(toggle)));
    // Escape and the pad's Start open the menu; the focus keeps to the page, so that on a page
    // of narration alone Confirm goes on with the story.
    button.SetNavigable(false);

    // 12 px in from the button's left and bottom edges, 73 × 79 px.
    Element& icon = MenuLayout::Rect("Menu book icon", element,
                                     {0.12371134f, 0.116504855f, 0.7525773f, 0.7669903f});
    auto& picture = icon.AddBehaviour<RawImage>();
    std::shared_ptr<Texture> texture = parent.GetEngine().GetResources().LoadTexture(IconPicture);
    if (!texture) {
        Log::Warning(std::string("Missing ") + IconPicture + "; the menu button has no icon.");
        picture.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
    picture.SetTexture(std::move(texture));
    picture.SetRaycastTarget(false);
    return button;
}

// Nothing here sets an order among siblings, so the layering depends on the caller.
GameplayVignetteGraphic& GameplayMenuPresentation::BuildVignette(Element& parent) {
    Element& element = MenuLayout::Rect("Gameplay edge vignette", parent, {0.0f, 0.0f, 1.0f, 1.0f});
    auto& vignette = element.AddBehaviour<GameplayVignetteGraphic>();
    vignette.SetRaycastTarget(false);
    return vignette;
}

}  // namespace qm
