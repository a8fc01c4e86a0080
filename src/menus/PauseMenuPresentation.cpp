/*
 * Lays out the pause panel in one pass: Build adds the dim, the two title lines and then a button
 * for each name and action pair. A pair's position decides both its captions and its row, so the
 * order of the callers' lists matters. Nothing is kept between calls; the elements live under the
 * parent, and the click sound is bound into each button's action.
 */
#include "menus/PauseMenuPresentation.h"

#include <algorithm>

#include "artwork/ParchmentButtonGraphic.h"
#include "content/AStageDefinition.h"
#include "menus/MenuLayout.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace qm {
namespace {

constexpr Color CaptionInk{0.22f, 0.205f, 0.17f, 1.0f};
// Opaque: seen through the dim, a bright room under it would wash a translucent ink out.
constexpr Color SubtitleInk{0.85f, 0.82f, 0.75f, 1.0f};

void AddShadow(Element& element, const Color& colour, Vector2 offset) {
    auto& shadow = element.AddBehaviour<Shadow>();
    shadow.SetEffectColor(colour);
    shadow.SetEffectDistance(offset);
}

}  // namespace

void PauseMenuPresentation::Build(Element& parent, const AStageDefinition& definition,
                                  const std::vector<std::string>& names,
                                  const std::vector<std::function<void()>>& actions,
                                  std::function<void()> clickSound) {
    Element& dim = MenuLayout::Rect("Menu dim", parent, {0.0f, 0.0f, 1.0f, 1.0f});
    auto& dimImage = dim.AddBehaviour<Image>();
    dimImage.SetColor({0.045f, 0.035f, 0.025f, 0.68f});
    // The dim covers the whole parent and takes taps itself, so one that misses the buttons lands
    // on it instead of the screen underneath.
    dimImage.SetRaycastTarget(true);

    Engine& engine = parent.GetEngine();
    const auto chinese = MenuLayout::Font(engine, definition.chineseFont);
    const auto latin = MenuLayout::Font(engine, definition.latinFont);
    Text("Menu Title", parent, {0.2f, 0.728f, 0.6f, 0.075f}, Title, chinese, 50,
         {0.94f, 0.91f, 0.84f, 1.0f});
    Text("Menu Subtitle", parent, {0.2f, 0.682f, 0.6f, 0.045f}, TitleEnglish, latin, 29,
         SubtitleInk)
        .SetCharacterSpacing(4.0f);

    // A mismatch is logged but doesn't stop the menu from opening.
    if (names.size() != actions.size() || names.size() > ButtonCount) {
        Log::Warning("The pause menu takes one action per button and at most " +
                     std::to_string(ButtonCount) + " buttons; got " + std::to_string(names.size()) +
                     " names and " + std::to_string(actions.size()) + " actions.");
    }
    // The smallest of the three counts keeps each index valid in both lists and in the caption
    // arrays. Five names with four actions give four buttons; six of each give five.
    const std::size_t count = std::min({names.size(), actions.size(), ButtonCount});
    for (std::size_t i = 0; i < count; ++i) {
        // The click sound is copied, not moved, because the next button needs it too.
        BuildButton(parent, i, names[i], MenuLayout::WithClickSound(clickSound, actions[i]),
                    chinese, latin);
    }
}

// `position` indexes the caption arrays unchecked, so it must stay below ButtonCount.
void PauseMenuPresentation::BuildButton(Element& parent, std::size_t position,
                                        const std::string& name, std::function<void()> onClick,
                                        const std::shared_ptr<FontAsset>& chinese,
                                        const std::shared_ptr<FontAsset>& latin) {
    // Rows step down by 0.098 and are 0.082 tall, leaving a gap of 0.016. The first starts at 0.58
    // and the fifth at 0.188; the first one's top, 0.662, stays under the subtitle at 0.682.
    const float y = 0.58f - 0.098f * static_cast<float>(position);
    Element& element = MenuLayout::Rect(name, parent, {0.36f, y, 0.28f, 0.082f});
    auto& parchment = element.AddBehaviour<ParchmentButtonGraphic>();
    parchment.SetRaycastTarget(true);
    AddShadow(element, {0.0f, 0.0f, 0.0f, 0.28f}, {0.0f, -3.0f});

    TintColors tints;
    tints.highlighted = {1.0f, 0.98f, 0.92f, 1.0f};
    tints.pressed = {0.84f, 0.79f, 0.68f, 1.0f};
    tints.selected = {1.0f, 1.0f, 1.0f, 1.0f};
    tints.fadeDuration = 0.12f;
    // The parchment is both the tinted graphic and the tap area, which is why it was made a
    // raycast target above.
    MenuLayout::AddButton(element, parchment, tints, std::move(onClick));

    // The small English line goes under the Chinese caption; in English the caption alone
    // stands in the middle of the button.
    Translations& texts = parent.GetEngine().Texts();
    // The language is read once, while building, so both the caption's box and the presence of the
    // second line are fixed from then on.
    const bool inChinese = texts.InChinese();
    qm::Text& caption =
        Text("Label", element,
             inChinese ? qm::Rect{0.05f, 0.28f, 0.9f, 0.68f} : qm::Rect{0.05f, 0.1f, 0.9f, 0.8f},
             texts.Translate("pause menu", ChineseCaptions[position]), chinese, 34, CaptionInk);
    caption.SetBold(true);
    AddShadow(caption.GetElement(), {0.0f, 0.0f, 0.0f, 0.18f}, {1.0f, -1.0f});
    if (inChinese) {
        Text("English Label", element, {0.05f, 0.025f, 0.9f, 0.44f}, EnglishCaptions[position],
             latin, 19, CaptionInk);
    }
}

// Inside this class `Text` names this function, so the label type has to be written as qm::Text.
qm::Text& PauseMenuPresentation::Text(const std::string& name, Element& parent, const Rect& area,
                                      const std::string& text, std::shared_ptr<FontAsset> font,
                                      float size, const Color& ink) {
    return MenuLayout::Label(name, parent, area, text, std::move(font), size, ink,
                             TextAlignment::Center);
}

}  // namespace qm
