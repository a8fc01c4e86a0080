/*
 * Builds the artwork look of the title from pictures loaded by name: background, moth, the two
 * title pictures and a column of buttons. TryBuild makes the button layer first, because the
 * moth's animation is given its CanvasGroup, then the moth, because each button's click asks
 * whether it is still playing. The entries and their order come from TitleEntries. A missing
 * background stops the build, while other missing pictures only leave their element invisible.
 */
#include "title/TitleMenuPresentation.h"

#include <vector>

#include "content/AStageDefinition.h"
#include "menus/MenuLayout.h"
#include "menus/StoryboardLabelCover.h"
#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "session/PlayAreaCanvas.h"
#include "session/TitleMothAnimation.h"
#include "session/TitleMothAnimationSettings.h"

namespace qm {
namespace {

constexpr const char* ArtFolder = "TitleMenu/";

// The flight is skipped where a game goes on, or for a player who wants no motion.
void BuildMoth(Element& parent, CanvasGroup& controls, bool skipFlight,
               const TitleMenuActions& actions, TitleMothAnimation::Session& session,
               Handle<TitleMothAnimation>& moth) {
    std::optional<TitleMothAnimationSettings> settings =
        TitleMothAnimationSettings::Load(parent.GetEngine().GetResources());
    // Without frames no animation is made and the handle stays empty, which the entries' clicks
    // treat as no flight.
    if (!settings || settings->frameTextures.empty()) {
        return;
    }
    Element& foreground =
        TitleMenuPresentation::Rect("Title Moth Foreground", parent, {0.0f, 0.0f, 1.0f, 1.0f});
    auto& image = foreground.AddBehaviour<RawImage>();
    // The layer covers the whole parent, so it must not catch the pointer meant for the entries.
    image.SetRaycastTarget(false);
    auto& animation = foreground.AddBehaviour<TitleMothAnimation>();
    animation.Initialize(image, controls,
                         std::make_shared<const TitleMothAnimationSettings>(std::move(*settings)),
                         session, skipFlight, actions.mothSound);
    // Filled in before the entries are built, since each click takes its own copy of the handle.
    moth = &animation;
}

void BuildEntryFace(Element& entry, const TitleEntry& item, const AStageDefinition& definition) {
    std::shared_ptr<Texture> artwork = TitleMenuPresentation::Art(item.artwork);
    if (std::string_view(item.name) != "ContinueGame") {
        // 72 px of the 88 px entry, keeping the picture's aspect, from the entry's left edge.
        const float width = artwork ? static_cast<float>(artwork->Width()) * 72.0f /
                                          static_cast<float>(artwork->Height()) / 375.0f
                                    : 1.0f;
        // The picture is centred in the entry's height: 8 / 88 is left free on either side of 72 /
        // 88. A 300 by 100 picture becomes 216 px wide, 216 / 375 = 0.576 of the entry. Without
        // artwork the width is the full entry and Picture hides the element.
        TitleMenuPresentation::Picture("Menu artwork", entry,
                                       {0.0f, 0.09090909f, width, 0.8181818f}, std::move(artwork));
        return;
    }
    // Only about the left third of this picture is drawn, as an icon of 62 by 73 px. The words
    // beside it are text elements, so they can follow the language.
    TitleMenuPresentation::Picture("Gramophone icon", entry,
                                   {0.0f, 0.09090909f, 0.16533333f, 0.82954544f},
                                   std::move(artwork), qm::Rect{0.0f, 0.0f, 0.32978722f, 1.0f});
    Engine& engine = entry.GetEngine();
    // In English the entry's own word alone, where the two lines stood.
    Translations& texts = engine.Texts();
    const bool inChinese = texts.InChinese();
    // The English label's area is centred on the entry, 0.1 + 0.8 / 2 = 0.5; the Chinese one is
    // shifted to leave space for the second line.
    TitleMenuPresentation::Text("Continue label", entry,
                                inChinese ? qm::Rect{0.26666668f, 0.2f, 0.73333335f, 0.8f}
                                          : qm::Rect{0.26666668f, 0.1f, 0.73333335f, 0.8f},
                                texts.Translate(item.chinese),
                                MenuLayout::Font(engine, definition.chineseFont), 40);
    if (inChinese) {
        TitleMenuPresentation::Text("Continue English", entry,
                                    {0.26666668f, -0.02f, 0.73333335f, 0.46f}, item.english,
                                    MenuLayout::Font(engine, definition.latinFont), 20);
    }
}

void BuildEntry(Element& homeButtons, const TitleEntry& item, float top,
                const AStageDefinition& definition, const TitleMenuActions& actions,
                const Handle<TitleMothAnimation>& moth) {
    // The 375 by 88 size is also what BuildEntryFace divides by, so both have to change together.
    Element& entry = TitleMenuPresentation::Rect(item.name, homeButtons,
                                                 TitleMenuPresentation::P(176, top, 375, 88));
    auto& hit = entry.AddBehaviour<Image>();
    // Invisible but still a raycast target: this image is the entry's click area, as the pictures
    // on it ignore the pointer.
    hit.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    hit.SetRaycastTarget(true);
    TintColors tints;
    tints.normal = {0.0f, 0.0f, 0.0f, 0.0f};
    tints.highlighted = {1.0f, 1.0f, 1.0f, 0.055f};
    tints.pressed = {0.36f, 0.88f, 0.88f, 0.14f};
    // The same as normal, so an entry that stays selected after a click shows no tint.
    tints.selected = {0.0f, 0.0f, 0.0f, 0.0f};
    tints.fadeDuration = 0.12f;
    // A moth that has been destroyed no longer holds the menu.
    MenuLayout::AddButton(
        entry, hit, tints,
        [moth, click = MenuLayout::WithClickSound(actions.clickSound, actions.*item.action)] {
            // Looked up at each click, not when the menu is built. While the moth plays, the click
            // is dropped whole, its sound included.
            if (const TitleMothAnimation* animation = moth.Get();
                animation != nullptr && animation->Playing()) {
                return;
            }
            click();
        });
    BuildEntryFace(entry, item, definition);
}

}  // namespace

bool TitleMenuPresentation::TryBuild(Element& parent, const AStageDefinition& definition,
                                     bool canContinue, bool mothFlies,
                                     const TitleMenuActions& actions,
                                     TitleMothAnimation::Session& mothSession) {
    // Checked before anything is added, so on false the parent is unchanged and the caller can
    // build something else in it.
    std::shared_ptr<Texture> background = Art("background");
    if (!background) {
        return false;
    }
    RawImage& backdrop = Picture("Title Background", parent, {0.0f, 0.0f, 1.0f, 1.0f}, background);
    // Title backgrounds are storyboard paintings too; their captions are covered.
    StoryboardLabelCover::Apply(backdrop, background);

    Element& homeButtons = Rect("Home Buttons", parent, {0.0f, 0.0f, 1.0f, 1.0f});
    auto& controls = homeButtons.AddBehaviour<CanvasGroup>();
    Handle<TitleMothAnimation> moth;
    BuildMoth(parent, controls, canContinue || !mothFlies, actions, mothSession, moth);

    // The window cuts the picture's margins away, here keeping 0.058 to 0.942 of its width, so the
    // area is filled by the lettering's part of the picture alone.
    Picture("Title", parent, {0.09166667f, 0.79018104f, 0.44270834f, 0.12833747f}, Art("title-zh"),
            qm::Rect{0.058310993f, 0.18623482f, 0.8837131f, 0.5802969f});
    Picture("English Title", parent, {0.09166667f, 0.7075126f, 0.296875f, 0.061005883f},
            Art("title-en"), qm::Rect{0.05204301f, 0.5554465f, 0.8855914f, 0.23356232f});

    const std::vector<TitleEntry> entries = TitleEntries::InArtwork(canContinue);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Five entries stand 432 / 4 = 108 px apart; without continue the four stand 432 / 3 = 144
        // px apart between the same ends.
        BuildEntry(homeButtons, entries[i], TitleEntries::Row(i, entries.size(), 394.0f, 826.0f),
                   definition, actions, moth);
    }
    // The button layer was created before the moth and the titles; this puts it after them among
    // the parent's children.
    homeButtons.SetAsLastSibling();
    return true;
}

void TitleMenuPresentation::PrefetchBackground(Resources& resources) {
    resources.Prefetch({std::string(ArtFolder) + "background"});
}

void TitleMenuPresentation::PrefetchArtwork(Resources& resources) {
    std::vector<std::string> paths;
    // These names have to match the ones TryBuild loads, or the prefetch does not help it.
    for (const char* name : {"title-zh", "title-en"}) {
        paths.push_back(ArtFolder + std::string(name));
    }
    // Asks for continue's picture as well, whether or not the menu will show that entry.
    for (const TitleEntry& entry : TitleEntries::InArtwork(true)) {
        paths.push_back(ArtFolder + std::string(entry.artwork));
    }
    resources.Prefetch(paths);
}

// Returns null when no engine is running, which callers handle just like a missing picture.
std::shared_ptr<Texture> TitleMenuPresentation::Art(const std::string& name) {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetResources().LoadTexture(ArtFolder + name) : nullptr;
}

RawImage& TitleMenuPresentation::Picture(const std::string& name, Element& parent,
                                         const qm::Rect& area, std::shared_ptr<Texture> texture,
                                         std::optional<qm::Rect> window) {
    Element& element = Rect(name, parent, area);
    auto& image = element.AddBehaviour<RawImage>();
    if (!texture) {
        // Without its picture the element stays, but shows nothing rather than a white box.
        Log::Warning("Title picture '" + name + "' has no artwork.");
        image.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    image.SetTexture(std::move(texture));
    // Without a window the whole picture is drawn.
    image.SetUvRect(window.value_or(qm::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    image.SetRaycastTarget(false);
    return image;
}

qm::Text& TitleMenuPresentation::Text(const std::string& name, Element& parent,
                                      const qm::Rect& area, const std::string& text,
                                      std::shared_ptr<FontAsset> font, float size) {
    return MenuLayout::Label(name, parent, area, text, std::move(font), size,
                             {0.82f, 0.79f, 0.72f, 1.0f}, TextAlignment::MidlineLeft);
}

// Inside this class the plain names Rect and Text mean these functions, so the types of the same
// name need their qm:: prefix.
Element& TitleMenuPresentation::Rect(const std::string& name, Element& parent,
                                     const qm::Rect& area) {
    return MenuLayout::Rect(name, parent, area);
}

qm::Rect TitleMenuPresentation::P(float x, float y, float w, float h) {
    return PlayAreaCanvas::Pixels(x, y, w, h);
}

}  // namespace qm
