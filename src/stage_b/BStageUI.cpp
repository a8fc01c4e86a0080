/*
 * Sets up the stage's canvas once, then draws either the room or the ending film under a single
 * content element that Rebuild replaces. Buttons pass taps to the controller, and the drawing code
 * reads progress, narration and feedback back from it. The black cover is a sibling of the
 * content, so fades and the transition sentence carry on across redraws. Narrative labels are
 * paired with their reveals as they are drawn, and UpdateNarrativeText advances those pairs
 * between rebuilds. Siblings added later lie on top, so the order of the drawing calls is also the
 * order of layers and taps.
 */
#include "stage_b/BStageUI.h"

#include <algorithm>
#include <array>

#include "artwork/GameplayVignetteGraphic.h"
#include "content/BStageHotspotTable.h"
#include "content/CurvedNarrationText.h"
#include "content/NarrationWaitMark.h"
#include "content/SentenceNarration.h"
#include "menus/GameplayMenuPresentation.h"
#include "menus/MenuLayout.h"
#include "menus/StoryboardLabelCover.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Wait.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "session/PlayAreaCanvas.h"
#include "stage_b/BStageController.h"

namespace qm {

namespace {

// Serves both as the full area of a parent and as the full texture when used as a picture window.
constexpr qm::Rect Whole{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
// Floor for the length of a fade, which also keeps Fade from dividing by zero.
constexpr float MinimumFadeSeconds = 0.15f;
constexpr float StoryTopMargin = 24.0f;
// Padding in the story area's own units, added on each side before its corners are converted.
constexpr float StoryClearMargin = 40.0f;

// Keys are compared whole. The length is written out, so it has to change together with the list.
constexpr std::array<std::string_view, 35> DedicatedSoundKeys{
    "bedroom",     "bookSyringe", "curtainBolt",  "doorB",         "drawWater",   "drawer0",
    "drawer1",     "drawer2",     "enterLiving",  "escape",        "fillPitcher", "heat0",
    "heat1",       "heat2",       "heat3",        "injectMoth",    "leaveStudy",  "leftDoor",
    "lightCandle", "moth0",       "moth1",        "moth2",         "moth3",       "openBook",
    "placeCandle", "pour",        "rightDoor",    "screw0",        "screw1",      "side0",
    "side1",       "side2",       "sinkLeftDoor", "sinkRightDoor", "unlockA"};

}  // namespace

BStageUI::BStageUI(BStageController& owner, Camera& camera)
    : owner_(owner), pages_(owner), camera_(&camera) {
    Engine& engine = owner.GetEngine();
    latinFont_ = MenuLayout::Font(engine, owner.Definition().latinFont);
    chineseFont_ = MenuLayout::Font(engine, owner.Definition().chineseFont);

    // The callback refers to the controller itself, so the controller has to outlive the canvas
    // that calls it.
    const PlayAreaCanvas frame =
        PlayAreaCanvas::Create(owner.Object(), "B Stage Canvas", camera,
                               [&owner] { return owner.HotspotHintAvailable(); });
    canvas_ = frame.canvasElement;
    viewport_ = frame.playArea;
    Image& fade =
        Box("Black Transition", *frame.playArea, Whole, Color{0.0f, 0.0f, 0.0f, 1.0f}, true);
    // The cover is opaque and takes taps from the start, so it has to stay inactive until Fade
    // needs it.
    fade.Object().SetActive(false);
    fade_ = &fade;
}

BStageUI::~BStageUI() = default;

void BStageUI::Rebuild() {
    if (Element* old = content_.Get()) {
        // Switched off as well as destroyed, so the old tree is out of the way whenever the
        // destruction takes effect.
        old->SetActive(false);
        old->Destroy();
    }
    content_ = &Rect("B Frame", *viewport_, Whole);
    // These pairs belong to labels of the old tree; NarrativeLabel fills the list again while the
    // new one is drawn.
    narrativeTexts_.clear();
    endingVideoSurface_.Reset();
    narration_.Reset();

    if (owner_.Progress()->screen == BScreen::Ending) {
        DrawEnding();
    } else {
        DrawRoom();
    }
    // The new content was added to the same parent after the cover, so the cover has to go back to
    // the end to stay on top.
    if (Image* cover = fade_.Get()) {
        cover->Object().SetAsLastSibling();
    }
    // Comes after the drawing, when the pages on show have already been requested, so the last
    // call can keep both those and the ones asked for here.
    pages_.AskAhead(PagesAhead());
    pages_.KeepShownAndAhead();
}

void BStageUI::DrawRoom() {
    Raw("Storyboard " + std::to_string(CurrentPage()), *content_, Whole, Background());
    // Laid down before the other hotspots, so it gets only the taps that none of them takes.
    Hot("deselect", Whole);
    DrawStateOverlays();
    // A page that is already painted dark skips this layer, or it would be darkened twice.
    if (EnvironmentOpacity() > 0.0f && !PreDarkenedBackground()) {
        Box("Room darkness", *content_, Whole, Color{0.0f, 0.0f, 0.0f, 0.4f}, false);
    }
    // Stored before the screen's own layers are drawn, so that KeepStoryClear finds the vignette
    // of this rebuild.
    vignette_ = &GameplayMenuPresentation::BuildVignette(*content_);
    DrawScreen();
    const BStageProgress& progress = *owner_.Progress();
    // Before the intro is complete the slots appear only if something has already been collected.
    if (progress.introComplete || !progress.inventory.empty()) {
        DrawInventory();
    }
    if (const auto showcased = owner_.ShowcasedItem()) {
        DrawShowcase(*showcased);
    }
    if (owner_.InspectionOpen()) {
        DrawInspection(owner_.InspectionPage());
    }
    DrawFeedback();
    // Added after the showcase and the inspection, whose backdrops take taps, so the menu button
    // stays within reach while either is open.
    DrawTopControls();
    if (owner_.MenuOpen()) {
        DrawMenu();
    }
}

void BStageUI::DrawFeedback() {
    const auto& feedback = owner_.Feedback();
    if (!feedback) {
        return;
    }
    // The dark-room sentence is drawn only on the matches floor, larger and in mid-screen; on
    // other screens it is left out. Both labels share one name, by which ClearFeedback finds them.
    if (*feedback != BStageController::DarkRoomSentence) {
        NarrativeLabel(BStageController::FeedbackReveal, *content_, P(300, 935, 1320, 80),
                       *feedback, 32, Paper);
    } else if (owner_.Progress()->screen == BScreen::MatchesFloor) {
        NarrativeLabel(BStageController::FeedbackReveal, *content_, P(240, 450, 1440, 180),
                       *feedback, 48, Paper);
    }
}

// Call this only while the controller has a narration, since its text is read directly.
void BStageUI::DrawNarration() {
    const hotspot::PixelRect& story = hotspot::CabinetStory;
    Element& area = Rect("Cabinet story area", *content_, P(story.x, story.y, story.w, story.h));
    area.Transform().SetRotationDegrees(-hotspot::CabinetStoryTurnDegrees);
    KeepStoryClear(area);
    // A child of the turned area, so the tap zone turns with the sheet. The text laid over it
    // ignores raycasts and lets taps through to this button.
    Button(
        "Continue story", area, Whole, "", [this] { owner_.ContinueNarration(); }, Clear);
    Element& line = Rect("Cabinet narration", area, Whole);
    CurvedNarrationText& text = line.AddBehaviour<CurvedNarrationText>();
    text.SetFont(chineseFont_);
    text.SetText(owner_.Narration()->Text());
    text.SetFontSize(36);
    text.SetColor(Color{0.16f, 0.12f, 0.09f, 1.0f});
    text.SetAlignment(TextAlignment::TopLeft);
    // The turned area reaches past the play area's right edge; lowered into it, the first line
    // ends on the screen.
    text.SetMargins(0.0f, StoryTopMargin, 0.0f, 0.0f);
    text.SetRaycastTarget(false);
    text.SetExtraPadding(true);
    narration_ = &text;
    NarrationWaitMark::Add(text, [this] { return StoryWaitsForTap(); });
    // Applies the current reveal at once, so a rebuild in the middle of a sentence does not wait
    // for the next update.
    UpdateNarration();
}

void BStageUI::KeepStoryClear(const Element& area) {
    GameplayVignetteGraphic* vignette = vignette_.Get();
    if (vignette == nullptr) {
        return;
    }
    const RectTransform& story = area.Transform();
    const RectTransform& under = vignette->GetElement().Transform();
    const qm::Rect r = story.LocalRect();
    // The corners run in order around the rectangle. Padding is added before the turn, so it
    // follows the sheet's sides: a 400 by 200 area becomes 480 by 280.
    const std::array<Vector2, 4> local{
        Vector2{r.XMin() - StoryClearMargin, r.YMin() - StoryClearMargin},
        Vector2{r.XMin() - StoryClearMargin, r.YMax() + StoryClearMargin},
        Vector2{r.XMax() + StoryClearMargin, r.YMax() + StoryClearMargin},
        Vector2{r.XMax() + StoryClearMargin, r.YMin() - StoryClearMargin}};
    std::array<Vector2, 4> corners{};
    for (std::size_t i = 0; i < local.size(); ++i) {
        const Vector2 screen = story.LocalToWorld().Apply(local[i]);
        // All or nothing: if one corner cannot be converted, the vignette is not given a partly
        // filled shape.
        if (!under.ScreenToLocal(screen, camera_.Get(), corners[i])) {
            return;
        }
    }
    vignette->KeepClear(corners);
}

bool BStageUI::StoryWaitsForTap() const {
    const auto& reveal = owner_.Narration();
    // An open menu or a running transition also rules out the tap, even when the sentence is fully
    // shown.
    return owner_.NarrationActive() && !owner_.Transitioning() && !owner_.MenuOpen() && reveal &&
           reveal->IsComplete();
}

// Only copies the reveal's state to the text. Unlike UpdateNarrativeText, it does not advance the
// reveal.
void BStageUI::UpdateNarration() {
    const auto& reveal = owner_.Narration();
    if (CurvedNarrationText* text = narration_.Get(); text != nullptr && reveal) {
        text->SetSentenceReveal(reveal->Start(), reveal->End(), reveal->Opacity());
    }
}

void BStageUI::DismissNarration(float fraction) {
    if (CurvedNarrationText* text = narration_.Get()) {
        text->SetDismiss(fraction);
    }
}

// Hides the label without a rebuild. Its entry stays in narrativeTexts_ until the next Rebuild
// clears the list.
void BStageUI::ClearFeedback() {
    if (Element* content = content_.Get()) {
        if (GameObject* label = content->FindChild(BStageController::FeedbackReveal)) {
            label->SetActive(false);
        }
    }
}

// The film and nothing else: no page, inventory, menu button or feedback. A tap anywhere goes to
// the film, which takes it only during its credits.
void BStageUI::DrawEnding() {
    // No inventory or page shows again, and the film's frames need the room.
    items_.clear();
    // Clearing the map drops only this cache's references; the engine is asked to free the
    // pictures later, by the sequence.
    owner_.StartSequence(ReleaseUnusedPicturesLater());
    Box("Ending blackout", *content_, Whole, Color{0.0f, 0.0f, 0.0f, 1.0f}, false);
    RawImage& surface = Raw("Ending video", *content_, Whole, nullptr);
    // It has no texture yet, so it stays off and leaves the blackout showing until a holder of
    // EndingVideoSurface turns it on.
    surface.SetEnabled(false);
    endingVideoSurface_ = &surface;
    Button(
        EndingTapName, *content_, Whole, "", [this] { owner_.EndFilmDuringCredits(); }, Clear,
        false);
}

// Once the frame that still drew them is gone.
Sequence BStageUI::ReleaseUnusedPicturesLater() {
    co_await wait::EndOfFrame{};
    co_await wait::NextFrame{};
    owner_.GetEngine().GetResources().ReleaseUnusedPictures();
}

void BStageUI::DrawTopControls() {
    GameplayMenuPresentation::Build(
        *content_, "Menu", [this] { owner_.ToggleMenu(); }, [this] { owner_.PlayMouseClick(); });
}

// Reveals whose label is gone are skipped and stop advancing. The cabinet narration is not among
// them; UpdateNarration handles that text.
void BStageUI::UpdateNarrativeText(float delta) {
    for (const auto& [label, reveal] : narrativeTexts_) {
        if (Text* text = label.Get()) {
            reveal->Tick(delta);
            ShowReveal(*text, *reveal);
        }
    }
    if (Text* text = transitionText_.Get(); text != nullptr && transitionReveal_) {
        transitionReveal_->Tick(delta);
        ShowReveal(*text, *transitionReveal_);
    }
}

// A label that no longer exists does not count, so an unfinished reveal cannot keep this true
// after its label has gone.
bool BStageUI::Revealing() const {
    const bool labels =
        std::any_of(narrativeTexts_.begin(), narrativeTexts_.end(), [](const auto& entry) {
            return entry.first.Get() != nullptr && !entry.second->IsComplete();
        });
    return labels || (transitionText_.Get() != nullptr && transitionReveal_ &&
                      !transitionReveal_->IsComplete());
}

void BStageUI::ShowReveal(Text& label, const SentenceNarration& reveal) const {
    // Only the end is used, so earlier sentences stay visible; the curved narration is given both
    // start and end.
    label.SetMaxVisibleCharacters(reveal.End());
}

// Runs on unscaled time, so it continues when game time is slowed or stopped. Going from 1 to 0
// over 0.5 seconds, the alpha is 0.6 after 0.2 seconds; a duration of 0.05 is raised to 0.15.
Sequence BStageUI::Fade(float from, float to, float duration) {
    // The cover lives as long as this builder, and the builder as long as the sequence's owner.
    Image* coverOrNull = fade_.Get();
    if (coverOrNull == nullptr) {
        co_return;
    }
    Image& cover = *coverOrNull;
    cover.Object().SetActive(true);
    cover.SetRaycastTarget(true);
    cover.Object().SetAsLastSibling();
    const float seconds = std::max(duration, MinimumFadeSeconds);
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        elapsed += static_cast<float>(owner_.GetEngine().UnscaledDeltaTime());
        const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        cover.SetColor(Color{0.0f, 0.0f, 0.0f, from + (to - from) * t});
        co_await wait::NextFrame{};
    }
    // Sets the exact target, which the interpolation can miss by a rounding error.
    cover.SetColor(Color{0.0f, 0.0f, 0.0f, to});
    // A fade that ends above zero leaves the cover up and blocking taps until a later fade to zero
    // removes it.
    if (to <= 0.0f) {
        cover.SetRaycastTarget(false);
        cover.Object().SetActive(false);
    }
}

// The sentence hangs under the black cover, so it outlives rebuilds and fades with it.
void BStageUI::ShowTransitionText(const std::string& text) {
    ClearTransitionText();
    Image* fade = fade_.Get();
    if (fade == nullptr) {
        return;
    }
    transitionReveal_ = owner_.TextReveal(BStageController::TransitionReveal, text);
    // The cover was created through Rect, which makes an Element, so this cast succeeds.
    auto* cover = dynamic_cast<Element*>(&fade->Object());
    // The same place as the dark-room sentence: 450 / 1080 = 0.4167 from the bottom and 180 / 1080
    // = 0.1667 high.
    Text& label =
        Label(BStageController::TransitionReveal, *cover, {0.125f, 0.4166667f, 0.75f, 0.16666667f},
              transitionReveal_->Text(), 48, Paper);
    ShowReveal(label, *transitionReveal_);
    transitionText_ = &label;
}

// Rebuild does not touch this label, so it has to be removed here; ShowTransitionText calls this
// first to keep a single sentence on the cover.
void BStageUI::ClearTransitionText() {
    if (Text* text = transitionText_.Get()) {
        text->Object().SetActive(false);
        text->Object().Destroy();
    }
    transitionText_.Reset();
    transitionReveal_.reset();
}

// Primitives.

Element& BStageUI::Rect(const std::string& name, Element& parent, const qm::Rect& area) {
    return MenuLayout::Rect(name, parent, area);
}

Image& BStageUI::Box(const std::string& name, Element& parent, const qm::Rect& area,
                     const Color& color, bool raycast) {
    Image& image = Rect(name, parent, area).AddBehaviour<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

RawImage& BStageUI::Raw(const std::string& name, Element& parent, const qm::Rect& area,
                        const std::shared_ptr<Texture>& texture, std::optional<qm::Rect> window,
                        std::optional<Color> tint) {
    RawImage& image = Rect(name, parent, area).AddBehaviour<RawImage>();
    image.SetTexture(texture);
    image.SetColor(tint.value_or(White));
    // Pictures take no taps, so one laid over a hotspot does not block it.
    image.SetRaycastTarget(false);
    image.SetUvRect(window.value_or(Whole));
    StoryboardLabelCover::Apply(image, texture, window.value_or(Whole));
    return image;
}

Text& BStageUI::Label(const std::string& name, Element& parent, const qm::Rect& area,
                      const std::string& text, float size, const Color& color,
                      TextAlignment alignment) {
    Text& label = Rect(name, parent, area).AddBehaviour<Text>();
    label.SetFont(latinFont_);
    label.SetText(owner_.GetEngine().Texts().Translate(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    label.SetWordWrapping(true);
    // Whatever does not fit after wrapping is cut off, so a longer string or translation may need
    // a larger area.
    label.SetOverflow(TextOverflow::Truncate);
    label.SetExtraPadding(true);
    return label;
}

qm::Button& BStageUI::Button(const std::string& name, Element& parent, const qm::Rect& area,
                             const std::string& text, Action action, const Color& color,
                             bool playClick) {
    // The image is what taps hit, so it stays a raycast target even when its colour is fully
    // transparent.
    Image& target = Box(name, parent, area, color, true);
    qm::Button& button = target.Object().AddBehaviour<qm::Button>();
    button.SetTargetGraphic(&target);
    button.SetTransition(Transition::None);
    Action click;
    if (playClick) {
        click = [this] { owner_.PlayMouseClick(); };
    }
    button.OnClick().AddListener(MenuLayout::WithClickSound(std::move(click), std::move(action)));
    // MenuButton finds the caption by this name, so the suffix has to match in both places.
    if (!text.empty()) {
        Label(name + " Text", target.GetElement(), Whole, text, 32, Header);
    }
    return button;
}

qm::Button& BStageUI::Hot(const std::string& key, const qm::Rect& area, Action action) {
    if (!action) {
        // The key is copied into the action because the listener runs long after this call has
        // returned.
        action = [this, key] { owner_.Act(key); };
    }
    return Button(key, *content_, area, "", std::move(action), Clear, !HasDedicatedSound(key));
}

Text& BStageUI::NarrativeLabel(const std::string& name, Element& parent, const qm::Rect& area,
                               const std::string& source, float size, const Color& color) {
    const std::shared_ptr<SentenceNarration> reveal = owner_.TextReveal(name, source);
    // Shows the reveal's own text rather than the source, because the visible character count
    // refers to that text.
    Text& label = Label(name, parent, area, reveal->Text(), size, color);
    ShowReveal(label, *reveal);
    narrativeTexts_.emplace_back(&label, reveal);
    return label;
}

RawImage& BStageUI::Patch(const std::string& name, std::int32_t page, const qm::Rect& area,
                          std::optional<qm::Rect> window, bool darkened) {
    // The 0.6 tint leaves as much light as the 0.4 black of the room darkness does, 1 - 0.4.
    const Color tint = darkened ? Color{0.6f, 0.6f, 0.6f, 1.0f} : White;
    // Without a window the patch is cut from the same place on its page as it covers on screen, so
    // it lines up with the background.
    return Raw(name, *content_, area, Page(page), window.value_or(area), tint);
}

qm::Button& BStageUI::MenuButton(const std::string& name, Element& parent, const qm::Rect& area,
                                 const std::string& text, Action action) {
    qm::Button& button =
        Button(name, parent, area, text, std::move(action), Color{0.95f, 0.91f, 0.82f, 0.88f});
    // An empty text creates no caption, and then there is nothing to restyle.
    if (GameObject* label = button.Object().FindChild(name + " Text")) {
        Text& caption = *label->GetBehaviour<Text>();
        caption.SetFontSize(34);
        caption.SetColor(Color{0.2f, 0.17254902f, 0.14509805f, 1.0f});
    }
    return button;
}

// Flips the vertical axis: P(300, 935, 1320, 80) has its bottom edge at (1080 - 935 - 80) / 1080,
// about 0.06, and its left edge at 300 / 1920, about 0.156.
qm::Rect BStageUI::P(float x, float y, float width, float height) {
    return PlayAreaCanvas::Pixels(x, y, width, height);
}

bool BStageUI::HasDedicatedSound(std::string_view key) {
    return std::find(DedicatedSoundKeys.begin(), DedicatedSoundKeys.end(), key) !=
           DedicatedSoundKeys.end();
}

}  // namespace qm
