/*
 * Draws the first stage as a tree of UI elements and passes clicks back to the controller. It
 * holds no story state: Rebuild discards the current frame, and DrawScreen draws the title, quote
 * or room afresh from what the controller and its progress report. After a change, the controller
 * must therefore call Rebuild to make it visible. The canvas and black fade outlive these
 * rebuilds, which lets a transition cover the swap. Each rebuild ends by prefetching what may be
 * shown next.
 */
#include "stage_a/AStageUI.h"

#include "artwork/RoomIllustrationGraphic.h"
#include "content/AStageDefinition.h"
#include "menus/GameplayMenuPresentation.h"
#include "menus/StoryboardLabelCover.h"
#include "platform/Engine.h"
#include "platform/text/FontAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "session/AStageViewport.h"
#include "session/PlayAreaCanvas.h"
#include "stage_a/AStageController.h"
#include "stage_a/AStageLookAhead.h"
#include "stage_a/DragLetter.h"

namespace qm {

namespace {

// Setting bit 0x20 turns an ASCII capital into its small letter, so 'C' and 'c' both give 12. A
// character that is not a hex digit counts as 0.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    const char lower = static_cast<char>(digit | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : 0;
}

}  // namespace

// The definition must name a Latin font, which is dereferenced here. The content frame does not
// exist yet; the first Rebuild creates it.
AStageUI::AStageUI(AStageController& owner, Camera& camera)
    : owner_(owner), camera_(camera), ink_(Hex("#332C25")), paper_(Hex("#E9DFC8")) {
    Engine& engine = owner.GetEngine();
    font_ = FontAsset::Get(engine.GetResources(), *Definition().latinFont);
    const PlayAreaCanvas frame = PlayAreaCanvas::Create(
        owner.Object(), "GameCanvas", camera, [&owner] { return owner.HotspotHintAvailable(); });
    canvas_ = frame.canvasElement;
    viewport_ = frame.playArea;
    fitter_ = frame.fitter;
    Element& viewport = *frame.playArea;
    // A child of the viewport rather than of the content frame, so Rebuild does not destroy it. It
    // starts black but inactive.
    Image& fade = Box("Black Transition", viewport, {0.0f, 0.0f, 1.0f, 1.0f}, {0, 0, 0, 1});
    fade.SetRaycastTarget(false);
    fade.GetElement().SetActive(false);
    fade_ = &fade;
}

AStageUI::~AStageUI() = default;

const AStageDefinition& AStageUI::Definition() const {
    return owner_.Definition();
}

// Returns null for an empty picture or a missing file, so callers can test the result and choose a
// fallback.
std::shared_ptr<Texture> AStageUI::Sprite(const qm::Picture& picture) const {
    Resources& resources = owner_.GetEngine().GetResources();
    if (picture.IsEmpty() || !resources.Exists(picture.Path(), ResourceKind::Texture)) {
        return nullptr;
    }
    return picture.Resolve(resources);
}

// Takes six digits with or without '#'; another length gives white. In "#332C25" the red channel
// is 3 * 16 + 3 = 51, and 51 / 255 = 0.2. Alpha is always 1.
Color AStageUI::Hex(std::string_view hex) {
    const std::string_view digits = hex.starts_with('#') ? hex.substr(1) : hex;
    if (digits.size() != 6) {
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    const auto channel = [&](std::size_t at) {
        return static_cast<float>(HexValue(digits[at]) * 16 + HexValue(digits[at + 1])) / 255.0f;
    };
    return {channel(0), channel(2), channel(4), 1.0f};
}

Element& AStageUI::Rect(const std::string& name, Element& parent, const qm::Rect& area) {
    Element& element = parent.AddElement(name);
    element.SetLayer(UILayer);
    element.Transform().SetArea(area);
    return element;
}

Image& AStageUI::Box(const std::string& name, Element& parent, const qm::Rect& area,
                     const Color& color) {
    Image& image = Rect(name, parent, area).AddBehaviour<Image>();
    image.SetColor(color);
    // Boxes let clicks through by default, so decoration cannot cover a hotspot. Button turns this
    // back on for its own image.
    image.SetRaycastTarget(false);
    return image;
}

Image& AStageUI::SpriteBox(const std::string& name, Element& parent, const qm::Rect& area,
                           const std::shared_ptr<Texture>& texture, bool preserveAspect) {
    Image& image = Box(name, parent, area, {1.0f, 1.0f, 1.0f, 1.0f});
    image.SetTexture(texture);
    image.SetPreserveAspect(preserveAspect);
    StoryboardLabelCover::Apply(image, texture);
    return image;
}

// The outer element keeps the requested area and is returned even without a texture, so callers
// can still use it as a parent. The inner one shows only the content part of the image, fitted
// inside that area.
Element& AStageUI::Picture(const std::string& name, Element& parent, const qm::Rect& area,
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
    StoryboardLabelCover::Apply(raw, texture, uv);
    RatioFitter& fitter = raw.GetElement().AddBehaviour<RatioFitter>();
    fitter.SetMode(AspectMode::FitInParent);
    // The ratio is that of the visible part, not the whole texture. Half the width of a 1000 by
    // 500 image at full height gives 500 / 500 = 1, a square.
    fitter.SetAspectRatio((uv.width * static_cast<float>(texture->Width())) /
                          (uv.height * static_cast<float>(texture->Height())));
    return outer;
}

Text& AStageUI::Label(const std::string& name, Element& parent, const qm::Rect& area,
                      const std::string& text, float size, const Color& color,
                      TextAlignment alignment) {
    Text& label = Rect(name, parent, area).AddBehaviour<Text>();
    SetText(label, text, size, color, alignment);
    return label;
}

void AStageUI::SetText(Text& label, const std::string& text, float size, const Color& color,
                       TextAlignment alignment) {
    label.SetFont(font_);
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    const bool leftAligned =
        alignment == TextAlignment::TopLeft || alignment == TextAlignment::MidlineLeft;
    // Only the two left alignments are kept; another value becomes Center.
    label.SetAlignment(leftAligned ? alignment : TextAlignment::Center);
    label.SetWordWrapping(true);
    label.SetOverflow(TextOverflow::Truncate);
    label.SetLineSpacing(0.0f);
    label.SetExtraPadding(true);
    label.SetMargins(0.0f, 3.0f, 0.0f, 3.0f);
    label.SetRaycastTarget(false);
}

qm::Button& AStageUI::Button(const std::string& name, Element& parent, const qm::Rect& area,
                             const std::string& text, float size, Action action,
                             std::optional<Color> color, bool playClick) {
    Image& image = Box(name, parent, area, color.value_or(DefaultButtonColor));
    image.SetRaycastTarget(true);
    qm::Button& button = image.GetElement().AddBehaviour<qm::Button>();
    button.SetTargetGraphic(&image);
    button.SetTransition(Transition::None);
    button.OnClick().AddListener([this, playClick, action = std::move(action)] {
        // The sound comes before the action, because an action may call Rebuild and so destroy the
        // frame this button belongs to. The listener captures this, so the UI object must outlive
        // the button's clicks.
        if (playClick) {
            owner_.PlayMouseClick();
        }
        action();
    });
    // Hotspots pass an empty text and so get no label child.
    if (!text.empty()) {
        Label("Label", image.GetElement(), {0.0f, 0.0f, 1.0f, 1.0f}, text, size, ink_,
              TextAlignment::Center);
    }
    return button;
}

// Needs the content frame, so it may be called only once Rebuild has created it. The image is
// drawn in Clear but still takes clicks.
qm::Button& AStageUI::Hotspot(const std::string& name, const qm::Rect& area, Action action) {
    return Button(name, *content_, area, "", 30.0f, std::move(action), Clear, true);
}

void AStageUI::ShowFade(bool blockInput) {
    if (Image* fade = fade_.Get()) {
        fade->GetElement().SetActive(true);
        fade->SetRaycastTarget(blockInput);
        // Rebuild adds each new content frame after the fade, so the fade has to be moved back to
        // the end to cover it.
        fade->GetElement().SetAsLastSibling();
    }
}

// Changes only the colour. The fade must also be active to be seen, which is the work of ShowFade.
void AStageUI::SetFadeAlpha(float alpha) {
    if (Image* fade = fade_.Get()) {
        fade->SetColor({0.0f, 0.0f, 0.0f, alpha});
    }
}

void AStageUI::HideFade() {
    if (Image* fade = fade_.Get()) {
        fade->SetRaycastTarget(false);
        fade->GetElement().SetActive(false);
    }
}

// Restores the order alone, leaving the fade's visibility and input blocking as they were.
void AStageUI::KeepFadeOnTop() {
    if (Image* fade = fade_.Get()) {
        fade->GetElement().SetAsLastSibling();
    }
}

void AStageUI::Rebuild() {
    if (Element* old = content_.Get()) {
        // Hidden before it is destroyed, so the old frame cannot appear beside the new one.
        old->SetActive(false);
        old->Destroy();
    }
    content_ = &Rect("Current Frame", *viewport_, {0.0f, 0.0f, 1.0f, 1.0f});
    // These handles refer to parts of the old frame. They are cleared before drawing, so that
    // afterwards only those the new screen sets are filled.
    menu_.Reset();
    currentNarration_.Reset();
    rugBoard_.Reset();
    quoteEnglish_.Reset();
    quoteChinese_.Reset();
    narrationTexts_.clear();
    for (Handle<DragLetter>& letter : draggableLetters_) {
        letter.Reset();
    }
    DrawScreen();
    // Comes after drawing, so the pictures this screen needs are requested before the guesses
    // about the next one.
    AskAhead();
}

// The title wins over the quote, and the quote over the room. Later children lie on top, so the
// overlay is drawn after the screen's other parts.
void AStageUI::DrawScreen() {
    if (owner_.TitleOpen()) {
        DrawTitle();
        DrawOverlay();
        return;
    }
    if (!owner_.Progress().quoteSeen) {
        DrawQuote();
        DrawTopControls();
        DrawOverlay();
        return;
    }
    DrawRoom();
}

void AStageUI::AskAhead() const {
    owner_.GetEngine().GetResources().Prefetch(AStageLookAhead::Pictures(
        Definition(), owner_.Progress(), {owner_.TitleOpen(), owner_.ViewIndex()}));
    // The finished room is the place from which EnterBStage can leave, so the next scene is
    // prepared here.
    if (!owner_.TitleOpen() && owner_.Progress().beat == StoryBeat::Complete) {
        owner_.GetEngine().Scenes().Prefetch("BStage");
    }
}

void AStageUI::DrawRoom() {
    DrawRoomArtwork();
    GameplayMenuPresentation::BuildVignette(*content_);
    DrawInteractiveLayer();
    DrawTopControls();
    DrawOverlay();
    // The elements were only just created, so their layout is brought up to date before the
    // letters are refreshed against it.
    Canvas::ForceUpdateCanvases(owner_.GetEngine());
    if (HasRugBoard()) {
        RefreshLetters();
    }
}

// During Numbers the lock fills the room once the narration is over, provided its picture exists.
// Otherwise the current view's frame is used, and with no view an empty picture, which makes
// DrawRoomArtwork draw the illustration.
qm::Picture AStageUI::RoomPicture() const {
    const AStageProgress& progress = owner_.Progress();
    const qm::Picture& lock = Definition().numberInputBackground;
    if (progress.beat == StoryBeat::Numbers && progress.narrationFinished && Sprite(lock)) {
        return lock;
    }
    const RoomViewArt* view = owner_.CurrentView();
    return view != nullptr ? view->GetFrame(progress.Frame()) : qm::Picture();
}

void AStageUI::DrawRoomArtwork() {
    const std::shared_ptr<Texture> picture = Sprite(RoomPicture());
    if (picture) {
        SpriteBox("Room PNG", *content_, {0.0f, 0.0f, 1.0f, 1.0f}, picture, true);
    } else {
        Element& room = Rect("Temporary Room Illustration", *content_, {0.0f, 0.0f, 1.0f, 1.0f});
        RoomIllustrationGraphic& illustration = room.AddBehaviour<RoomIllustrationGraphic>();
        illustration.SetRaycastTarget(false);
        illustration.SetFrame(owner_.Progress().Frame());
    }
    DrawRoomLilies(picture != nullptr);
}

void AStageUI::DrawRoomLilies(bool roomHasPicture) {
    const AStageDefinition& definition = Definition();
    const AStageProgress& progress = owner_.Progress();
    // The lilies belong to view 0 and appear from the Furnished frame on. The comparison relies on
    // RoomFrame being declared in story order.
    if (owner_.ViewIndex() != 0 || progress.Frame() < RoomFrame::Furnished) {
        return;
    }
    // Skips the separate lilies only when the room picture already contains them and they are not
    // coloured by clicking; drawing them again would double them.
    const bool drawLilies =
        definition.lilyClickToColor || !roomHasPicture || !definition.lilyArtworkInRoom;
    if (Sprite(definition.lilyBase) && drawLilies) {
        Picture(definition.lilyClickToColor ? "Colored Lilies" : "Black and White Lilies",
                *content_, definition.lilyBaseArea, definition.lilyBase);
    }
    if (progress.beat == StoryBeat::Lilies) {
        DrawPetals(*content_, false, false);
    }
}

void AStageUI::DrawInteractiveLayer() {
    const AStageProgress& progress = owner_.Progress();
    // Handled before the narration checks below, so the lilies can be opened whatever the
    // narration state.
    if (progress.beat == StoryBeat::Lilies) {
        if (owner_.LiliesOpen()) {
            DrawLilyModal();
        } else {
            Hotspot("LiliesHotspot", Definition().lilyHotspot, [this] { owner_.OpenLilies(); });
        }
        return;
    }
    // A beat told on an object click must show its puzzle before the narration is finished, or
    // there would be nothing to click. With another trigger, the narration is drawn alone until it
    // ends.
    const bool toldOnClick =
        Definition().Sequence(progress.beat).trigger == NarrationTrigger::ObjectClick;
    if (progress.narrationFinished || toldOnClick) {
        if (progress.beat == StoryBeat::Complete) {
            DrawEnding();
        } else {
            DrawPuzzle();
        }
        return;
    }
    DrawNarration(nullptr, std::nullopt, std::nullopt);
}

}  // namespace qm
