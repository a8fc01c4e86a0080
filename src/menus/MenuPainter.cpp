/*
 * Builds the widgets of a menu under a parent element, each helper adding to a simpler one. Rect
 * creates and places an element, Box puts an image on it, and SpriteBox and Button start from Box,
 * while Label is a Rect handed to SetText. The painter keeps the font, the click sound and the
 * stage definition, so callers pass only what differs between widgets. Images and labels are made
 * deaf to taps, and Button alone turns them back on for its own image.
 */
#include "menus/MenuPainter.h"

#include "content/AStageDefinition.h"
#include "menus/StoryboardLabelCover.h"
#include "platform/Engine.h"
#include "platform/Texture.h"
#include "platform/text/FontAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace qm {

namespace {

// Setting bit 0x20 folds capitals onto small letters, so 'C' and 'c' both give 12. A character
// that is no hexadecimal digit counts as 0 rather than failing.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    const char lower = static_cast<char>(digit | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : 0;
}

}  // namespace

// The definition must name a Latin font, since `latinFont` is dereferenced here without a check.
MenuPainter::MenuPainter(Engine& engine, const AStageDefinition& definition, Action clickSound)
    : engine_(engine),
      ink_(Hex("#332C25")),
      paper_(Hex("#E9DFC8")),
      definition_(definition),
      clickSound_(std::move(clickSound)),
      font_(FontAsset::Get(engine.GetResources(), *definition.latinFont)) {}

std::shared_ptr<Texture> MenuPainter::Sprite(const qm::Picture& picture) const {
    Resources& resources = engine_.GetResources();
    // Existence is checked before resolving, so callers must be ready for a null texture.
    if (picture.IsEmpty() || !resources.Exists(picture.Path(), ResourceKind::Texture)) {
        return nullptr;
    }
    return picture.Resolve(resources);
}

Color MenuPainter::Hex(std::string_view hex) {
    const std::string_view digits = hex.starts_with('#') ? hex.substr(1) : hex;
    // The leading '#' is optional, but a string without exactly six digits gives opaque white.
    // "#332C25" splits into 51, 44 and 37, which become about 0.2, 0.17 and 0.15.
    if (digits.size() != 6) {
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    const auto channel = [&](std::size_t at) {
        return static_cast<float>(HexValue(digits[at]) * 16 + HexValue(digits[at + 1])) / 255.0f;
    };
    return {channel(0), channel(2), channel(4), 1.0f};
}

Element& MenuPainter::Rect(const std::string& name, Element& parent, const qm::Rect& area) {
    Element& element = parent.AddElement(name);
    element.SetLayer(UILayer);
    element.Transform().SetArea(area);
    return element;
}

Image& MenuPainter::Box(const std::string& name, Element& parent, const qm::Rect& area,
                        const Color& color) {
    Image& image = Rect(name, parent, area).AddBehaviour<Image>();
    image.SetColor(color);
    // Decoration must not catch taps meant for a button it lies on; Button reverses this for its
    // own image.
    image.SetRaycastTarget(false);
    return image;
}

Image& MenuPainter::SpriteBox(const std::string& name, Element& parent, const qm::Rect& area,
                              const std::shared_ptr<Texture>& texture, bool preserveAspect) {
    Image& image = Box(name, parent, area, {1.0f, 1.0f, 1.0f, 1.0f});
    image.SetTexture(texture);
    image.SetPreserveAspect(preserveAspect);
    StoryboardLabelCover::Apply(image, texture);
    return image;
}

// The outer element keeps the requested area, and a child named "Texture" is fitted inside it, so
// callers can rely on the area they asked for. With no texture the outer element comes back
// without that child.
Element& MenuPainter::Picture(const std::string& name, Element& parent, const qm::Rect& area,
                              const qm::Picture& sprite) {
    Element& outer = Rect(name, parent, area);
    const std::shared_ptr<Texture> texture = Sprite(sprite);
    if (!texture) {
        return outer;
    }
    const qm::Rect uv = Definition().ContentUV(sprite);
    RawImage& raw = Rect("Texture", outer, {0.0f, 0.0f, 1.0f, 1.0f}).AddBehaviour<RawImage>();
    raw.SetTexture(texture);
    raw.SetUvRect(uv);
    raw.SetRaycastTarget(false);
    // The cover needs the same crop as the image, or its patch would be placed as if the whole
    // texture were showing.
    StoryboardLabelCover::Apply(raw, texture, uv);
    RatioFitter& fitter = raw.GetElement().AddBehaviour<RatioFitter>();
    fitter.SetMode(AspectMode::FitInParent);
    // The ratio is that of the visible crop in pixels, not of the whole texture: half the width
    // and the full height of a 1000 × 500 texture give 500 / 500 = 1. The crop's height must not
    // be zero.
    fitter.SetAspectRatio((uv.width * static_cast<float>(texture->Width())) /
                          (uv.height * static_cast<float>(texture->Height())));
    return outer;
}

Text& MenuPainter::Label(const std::string& name, Element& parent, const qm::Rect& area,
                         const std::string& text, float size, const Color& color,
                         TextAlignment alignment) {
    Text& label = Rect(name, parent, area).AddBehaviour<Text>();
    SetText(label, text, size, color, alignment);
    return label;
}

// Also restyles a label that already exists, setting all of these properties anew. The text is
// translated here, so pass the untranslated string.
void MenuPainter::SetText(Text& label, const std::string& text, float size, const Color& color,
                          TextAlignment alignment) {
    label.SetFont(font_);
    label.SetText(engine_.Texts().Translate(text));
    label.SetFontSize(size);
    label.SetColor(color);
    // Only the two left alignments are kept; another value, such as a right alignment, turns into
    // Center.
    const bool leftAligned =
        alignment == TextAlignment::TopLeft || alignment == TextAlignment::MidlineLeft;
    label.SetAlignment(leftAligned ? alignment : TextAlignment::Center);
    label.SetWordWrapping(true);
    label.SetOverflow(TextOverflow::Truncate);
    label.SetLineSpacing(0.0f);
    label.SetExtraPadding(true);
    label.SetMargins(0.0f, 3.0f, 0.0f, 3.0f);
    label.SetRaycastTarget(false);
}

qm::Button& MenuPainter::Button(const std::string& name, Element& parent, const qm::Rect& area,
                                const std::string& text, float size, Action action,
                                std::optional<Color> color, bool playClick) {
    Image& image = Box(name, parent, area, color.value_or(DefaultButtonColor));
    image.SetRaycastTarget(true);
    qm::Button& button = image.GetElement().AddBehaviour<qm::Button>();
    button.SetTargetGraphic(&image);
    // With no transition the button keeps its given colour when hovered or pressed.
    button.SetTransition(Transition::None);
    button.OnClick().AddListener(
        [click = playClick ? clickSound_ : Action(), action = std::move(action)] {
            if (click) {
                click();
            }
            action();
        });
    // An empty text adds no label, for buttons that are only a tap area or carry their own
    // artwork. A label fills the button but takes no taps, so they reach the image.
    if (!text.empty()) {
        Label("Label", image.GetElement(), {0.0f, 0.0f, 1.0f, 1.0f}, text, size, ink_,
              TextAlignment::Center);
    }
    return button;
}

}  // namespace qm
