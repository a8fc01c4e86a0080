/*
 * Builds the stage's canvas once and redraws everything inside it from the controller's state.
 * Rebuild replaces the content tree, DrawScreen picks title, quote or room, and AskAhead then
 * requests the pictures likely to come next. The black fade sits beside the content under the
 * viewport, so it survives a rebuild, but it has to be lifted above each new tree. Handles into
 * the content are valid only until the next Rebuild.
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

AStageUI::AStageUI(AStageController& owner, Camera& camera)
    : MenuPainter(owner.GetEngine(), owner.Definition(), [&owner] { owner.PlayMouseClick(); }),
      owner_(owner),
      camera_(camera),
      title_(owner.GetEngine(), owner.Definition(), owner.Title(), owner.Menu(),
             {[&owner] { owner.Title().StartNewGame(); },
              [&owner] { owner.Title().ContinueGame(); }, [&owner] { owner.Title().OpenSaves(); },
              [&owner] { owner.OpenSettings(); }, [&owner] { owner.Title().ExitGame(); },
              [&owner] { owner.PlayMouseClick(); }, [&owner] { owner.PlayMothStart(); }}) {
    const PlayAreaCanvas frame = PlayAreaCanvas::Create(
        owner.Object(), "GameCanvas", camera, [&owner] { return owner.HotspotHintAvailable(); });
    canvas_ = frame.canvasElement;
    viewport_ = frame.playArea;
    fitter_ = frame.fitter;
    Element& viewport = *frame.playArea;
    // Created hidden and deaf to input; ShowFade turns it on when a transition needs it.
    Image& fade = Box("Black Transition", viewport, {0.0f, 0.0f, 1.0f, 1.0f}, {0, 0, 0, 1});
    fade.SetRaycastTarget(false);
    fade.GetElement().SetActive(false);
    fade_ = &fade;
}

AStageUI::~AStageUI() = default;

qm::Button& AStageUI::Hotspot(const std::string& name, const qm::Rect& area, Action action) {
    return Button(name, *content_, area, "", 30.0f, std::move(action), Clear, true);
}

void AStageUI::ShowFade(bool blockInput) {
    if (Image* fade = fade_.Get()) {
        fade->GetElement().SetActive(true);
        fade->SetRaycastTarget(blockInput);
        // Content rebuilt since the last fade may have been added after this element, so it is
        // moved to the end to cover it.
        fade->GetElement().SetAsLastSibling();
    }
}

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

void AStageUI::KeepFadeOnTop() {
    if (Image* fade = fade_.Get()) {
        fade->GetElement().SetAsLastSibling();
    }
}

void AStageUI::Rebuild() {
    if (Element* old = content_.Get()) {
        // Hidden before it is destroyed, so the old frame cannot show or take taps beside the new
        // one, even if destruction comes later.
        old->SetActive(false);
        old->Destroy();
    }
    content_ = &Rect("Current Frame", *viewport_, {0.0f, 0.0f, 1.0f, 1.0f});
    // These handles pointed into the old tree. They are cleared before drawing, which fills in
    // only those the new screen has; HasRugBoard, for instance, depends on this.
    menu_.Reset();
    currentNarration_.Reset();
    rugBoard_.Reset();
    narrationTexts_.clear();
    for (Handle<DragLetter>& letter : draggableLetters_) {
        letter.Reset();
    }
    DrawScreen();
    AskAhead();
}

void AStageUI::DrawScreen() {
    // The title is tested first, because it can be open whether or not the quote has been seen.
    if (owner_.Title().TitleOpen()) {
        title_.DrawTitle(*content_);
        DrawOverlay();
        return;
    }
    if (!owner_.Progress().quoteSeen) {
        title_.DrawQuote(*content_);
        DrawTopControls();
        DrawOverlay();
        return;
    }
    DrawRoom();
}

void AStageUI::AskAhead() const {
    owner_.GetEngine().GetResources().Prefetch(AStageLookAhead::Pictures(
        Definition(), owner_.Progress(), {owner_.Title().TitleOpen(), owner_.ViewIndex()}));
    // The next scene is asked for as soon as the finished room is drawn, before the player can
    // choose to enter it.
    if (!owner_.Title().TitleOpen() && owner_.Progress().beat == StoryBeat::Complete) {
        owner_.GetEngine().Scenes().Prefetch("BStage");
    }
}

void AStageUI::DrawRoom() {
    // Drawn from back to front: artwork, vignette, puzzle or narration, menu button, then the
    // menus.
    DrawRoomArtwork();
    GameplayMenuPresentation::BuildVignette(*content_);
    DrawInteractiveLayer();
    DrawTopControls();
    DrawOverlay();
    // Layout is brought up to date before the letters are refreshed on the newly built board.
    Canvas::ForceUpdateCanvases(owner_.GetEngine());
    if (HasRugBoard()) {
        RefreshLetters();
    }
}

// The lock replaces the room only in the Numbers beat, after its narration and if its sprite
// exists. Otherwise the current view's frame is used, and without a view an empty picture is
// returned.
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
    // Without a usable picture the room is drawn by code from the same frame, so the stage can
    // still be played.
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
    // The lilies belong to view 0 alone and appear from the Furnished frame on; the comparison
    // relies on the order of the RoomFrame values.
    if (owner_.ViewIndex() != 0 || progress.Frame() < RoomFrame::Furnished) {
        return;
    }
    // The base is left out in one case only: click-to-color is off, the room has a picture and
    // that picture already holds the lilies. With no room picture it is drawn whatever
    // lilyArtworkInRoom says.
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
    // Lilies is settled first: its close-up or hotspot is shown whether or not the narration has
    // finished.
    if (progress.beat == StoryBeat::Lilies) {
        if (owner_.LiliesOpen()) {
            DrawLilyModal();
        } else {
            Hotspot("LiliesHotspot", Definition().lilyHotspot, [this] { owner_.OpenLilies(); });
        }
        return;
    }
    // Beats told on an object click draw their puzzle straight away, since the player needs the
    // object to start the telling. Other beats show the narration alone until it finishes.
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
