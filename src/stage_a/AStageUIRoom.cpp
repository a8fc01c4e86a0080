// The room's interactive layer: hotspots, the number lock, the three puzzle close-ups and the
// ending with its view arrows.
#include <array>

#include "artwork/InGameNavigationArtwork.h"
#include "artwork/PetalIllustrationGraphic.h"
#include "artwork/PuzzleCloseGraphic.h"
#include "artwork/TileIllustrationGraphic.h"
#include "content/AStageDefinition.h"
#include "menus/StoryboardLabelCover.h"
#include "platform/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "session/PlayAreaCanvas.h"
#include "stage_a/AStageController.h"
#include "stage_a/AStageUI.h"
#include "stage_a/DragLetter.h"

namespace qm {

namespace {

// Where each entered digit is copied from: a glyph of the reference picture (light ink) or a
// key of the lock picture (dark ink), in pixels from the top-left of a 1920 x 1080 picture.
struct GlyphSource {
    bool fromReference;
    float x, y, w, h;
};

// Indexed by the digit itself, so the entry order must stay 0 to 9. The rectangles are raw pixel
// positions, so a changed picture needs them measured again.
constexpr std::array<GlyphSource, 10> GlyphSources{{
    {true, 1043, 837, 63, 122},  // 0
    {true, 378, 837, 31, 121},   // 1
    {true, 1367, 837, 64, 121},  // 2
    {false, 270, 223, 34, 64},   // 3
    {false, 158, 338, 39, 63},   // 4
    {true, 1535, 834, 65, 129},  // 5
    {false, 277, 338, 36, 64},   // 6
    {false, 161, 451, 35, 63},   // 7
    {true, 547, 838, 66, 120},   // 8
    {false, 278, 450, 34, 65},   // 9
}};

// Shares its index with Definition().letters and the recorded letterPositions; reordering one
// alone would pair a name with the wrong shape or place.
constexpr std::array<const char*, 3> LetterNames{"B", "E", "D"};

}  // namespace

// Draws what the current story beat needs. The bookcase and the rug show either a hotspot or, once
// the owner reports them open, the close-up. A beat without a case here adds nothing.
void AStageUI::DrawPuzzle() {
    const AStageDefinition& definition = Definition();
    switch (owner_.Progress().beat) {
        case StoryBeat::Numbers:
            DrawNumbers();
            break;
        case StoryBeat::Bookcase:
            if (owner_.BookcaseOpen()) {
                DrawBookcaseModal();
            } else {
                Hotspot("BookcaseHotspot", definition.bookcaseHotspot,
                        [this] { owner_.OpenBookcase(); });
            }
            break;
        case StoryBeat::Rug:
            if (owner_.RugOpen()) {
                DrawRugModal();
            } else {
                Hotspot("RugHotspot", definition.rugHotspot, [this] { owner_.OpenRug(); });
            }
            break;
        case StoryBeat::Bedside:
            DrawBedside();
            break;
        default:
            break;
    }
}

// Adds the painting as an overlay where needed, then the hotspot after it. The hotspot does not
// depend on any artwork, so a press reaches AlignBedside even without pictures.
void AStageUI::DrawBedside() {
    const AStageDefinition& definition = Definition();
    const AStageProgress& progress = owner_.Progress();
    const RoomViewArt* view = owner_.CurrentView();
    // The overlay is left out when the room picture for this frame is loaded and already shows the
    // pattern. The null test must come before GetFrame.
    const bool roomShowsPattern = definition.bedsideArtworkInRoom && view != nullptr &&
                                  Sprite(view->GetFrame(progress.Frame()));
    if (Sprite(definition.bedsidePattern) && !roomShowsPattern) {
        const bool alignedArt = progress.bedsideAligned && Sprite(definition.bedsidePatternAligned);
        Element& painting =
            Picture("Bedside Painting", *content_, definition.bedsideHotspot,
                    alignedArt ? definition.bedsidePatternAligned : definition.bedsidePattern);
        // Without separate aligned art, the ordinary pattern is mirrored left to right so that the
        // aligned state still looks different.
        if (progress.bedsideAligned && !alignedArt) {
            painting.Transform().SetScale({-1.0f, 1.0f, 1.0f});
        }
    }
    Hotspot("BedsideHotspot", definition.bedsideHotspot, [this] { owner_.AlignBedside(); });
}

void AStageUI::DrawNumbers() {
    for (std::int32_t digit = 0; digit <= 9; ++digit) {
        // Key centres are picture pixels from the top-left, with 0 below a three-column grid. For
        // 5, column and row are both 1, giving 178 + 57 = 235 and 256 + 114 = 370; its clear
        // button covers 207 to 263 across and 319 to 421 down.
        const float cx = digit == 0 ? 240.0f : 178.0f + static_cast<float>((digit - 1) % 3) * 57.0f;
        const float cy =
            digit == 0 ? 588.0f : 256.0f + static_cast<float>((digit - 1) / 3) * 114.0f;
        Button(
            "Digit" + std::to_string(digit), *content_,
            PlayAreaCanvas::Pixels(cx - 28.0f, cy - 51.0f, 56, 102), "", 30,
            [this, digit] { owner_.EnterDigit(digit); }, Clear, false);
    }
    const std::string& digits = owner_.Progress().digits;
    for (std::size_t index = 0; index < digits.size(); ++index) {
        DrawInputGlyph(static_cast<std::int32_t>(index), digits[index] - '0');
    }
    Button(
        "DeleteDigit", *content_, {0.865f, 0.065f, 0.085f, 0.065f}, "删除", 28,
        [this] { owner_.DeleteDigit(); }, std::nullopt, false);
}

// Draws one entered digit by cropping it from a picture through UV coordinates. Index is the place
// in the entry, digit the value shown; a missing picture leaves the place empty.
void AStageUI::DrawInputGlyph(std::int32_t index, std::int32_t digit) {
    // Guards the table lookup: a character outside '0' to '9' in the record would index beyond
    // GlyphSources.
    if (digit < 0 || digit > 9) {
        return;
    }
    const GlyphSource& source = GlyphSources[static_cast<std::size_t>(digit)];
    const AStageDefinition& definition = Definition();
    const std::shared_ptr<Texture> texture = Sprite(
        source.fromReference ? definition.numberInputReference : definition.numberInputBackground);
    if (!texture) {
        return;
    }
    const float left = (static_cast<float>(index) * 163.6f + 363.0f) / 1920.0f;
    // Table rows count from the top, while areas and UVs count from the bottom, so y is flipped,
    // with 2 pixels of margin. For digit 3 this is 1080 - (223 + 64) - 2 = 791.
    const float bottom = 1080.0f - (source.y + source.h) - 2.0f;
    // A reference glyph keeps the height at which it stands in its picture: digit 0 gets bottom
    // 119 and height 126. A key glyph lies elsewhere in its picture, so it gets a fixed slot
    // instead.
    const qm::Rect slotArea =
        source.fromReference
            ? qm::Rect{left, bottom / 1080.0f, 104.0f / 1920.0f, (source.h + 4.0f) / 1080.0f}
            : qm::Rect{left, 120.0f / 1080.0f, 104.0f / 1920.0f, 125.0f / 1080.0f};
    Element& slot = Rect("InputDigit" + std::to_string(index), *content_, slotArea);
    RawImage& glyph =
        Rect("Original Glyph", slot, {0.0f, 0.0f, 1.0f, 1.0f}).AddBehaviour<RawImage>();
    glyph.SetTexture(texture);
    glyph.SetRaycastTarget(false);
    // The crop takes 2 extra pixels on each side of the glyph. The aspect ratio below uses the
    // same + 4 and must change with it, or the digit is stretched.
    glyph.SetUvRect({(source.x - 2.0f) / 1920.0f, bottom / 1080.0f, (source.w + 4.0f) / 1920.0f,
                     (source.h + 4.0f) / 1080.0f});
    glyph.SetMaterial(source.fromReference ? owner_.NumberLightInk() : owner_.NumberDarkInk());
    // Fits the crop into the slot undistorted. Digit 3 is a 38 x 68 crop, so in a 104 x 125 slot
    // the height limits it and it comes out about 70 wide.
    RatioFitter& fitter = glyph.GetElement().AddBehaviour<RatioFitter>();
    fitter.SetMode(AspectMode::FitInParent);
    fitter.SetAspectRatio((source.w + 4.0f) / (source.h + 4.0f));
}

// Starts a close-up with a scrim that takes presses meant for the room, and a close button.
// Callers add their puzzle to the returned element and then call FinishModal, because later
// elements lie above the close button.
Element& AStageUI::Modal(const std::string& title) {
    Element& modal = Rect(title, *content_, {0.0f, 0.0f, 1.0f, 1.0f});
    Box("Modal Scrim", modal, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.68f})
        .SetRaycastTarget(true);
    qm::Button& close = Button(
        "ClosePuzzle", modal, {0.865f, 0.832f, 0.057f, 0.1f}, "", 30,
        [this] { owner_.ClosePuzzle(); }, Clear);
    Rect("Close Icon", close.GetElement(), {0.0f, 0.0f, 1.0f, 1.0f})
        .AddBehaviour<PuzzleCloseGraphic>()
        .SetRaycastTarget(false);
    return modal;
}

// Must run after the puzzle's own elements are added. Moving the close button to the end of the
// sibling order, after the narration, keeps both from covering it.
void AStageUI::FinishModal(Element& modal, const std::optional<qm::Rect>& centredArea) {
    DrawNarration(&modal, paper_, centredArea);
    if (Element* close = modal.FindElement("ClosePuzzle")) {
        close->SetAsLastSibling();
    }
}

void AStageUI::DrawBookcaseModal() {
    Element& modal = Modal("Bookcase Puzzle");
    Element& board = Rect("Three Tile Board", modal, Definition().bookcasePuzzleArea);
    board.AddBehaviour<RectMask>();
    const bool usable = owner_.CanUsePuzzle(StoryBeat::Bookcase);
    for (std::int32_t index = 0; index < 3; ++index) {
        qm::Button& tile = Button(
            "Tile" + std::to_string(index), board,
            {static_cast<float>(index) / 3.0f, 0.0f, 0.3333333f, 1.0f}, "", 30,
            [this, index] { owner_.RotateTile(index); }, Clear, false);
        tile.SetInteractable(usable);
        // Clips the face to its tile; a painting given a quarter turn in a non-square tile would
        // otherwise reach into its neighbours.
        tile.GetElement().AddBehaviour<RectMask>();
        DrawTileFace(tile, index);
    }
    FinishModal(modal, std::nullopt);
}

// Tries three faces in turn: a picture made for this orientation, one painting rotated to suit,
// and a generated illustration that needs no picture.
void AStageUI::DrawTileFace(qm::Button& tile, std::int32_t index) {
    const AStageDefinition& definition = Definition();
    const std::int32_t turns = owner_.Progress().tileTurns[static_cast<std::size_t>(index)];
    // Orientations are stored four to a tile: tile 1 after three turns uses 1 * 4 + 3 = 7. Turns
    // must stay within 0 to 3, or the index runs into another tile's pictures.
    const auto orientation = static_cast<std::size_t>(index * 4 + turns);
    if (orientation < definition.bookcaseTileOrientations.size()) {
        if (std::shared_ptr<Texture> face =
                Sprite(definition.bookcaseTileOrientations[orientation])) {
            // The button's own graphic must be an Image; the reference cast throws std::bad_cast
            // for another type. White replaces the clear colour given at creation, which would
            // hide the texture.
            auto& image = dynamic_cast<Image&>(*tile.TargetGraphic());
            image.SetTexture(face);
            image.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
            return;
        }
    }
    const auto painting = static_cast<std::size_t>(index);
    if (painting < definition.bookcaseTilePaintings.size() &&
        Sprite(definition.bookcaseTilePaintings[painting])) {
        Picture("Painting", tile.GetElement(), {0.0f, 0.0f, 1.0f, 1.0f},
                definition.bookcaseTilePaintings[painting])
            .Transform()
            .SetRotationDegrees(-90.0f * static_cast<float>(turns));
        return;
    }
    TileIllustrationGraphic& illustration =
        Rect("Painting", tile.GetElement(), {0.0f, 0.0f, 1.0f, 1.0f})
            .AddBehaviour<TileIllustrationGraphic>();
    illustration.SetIndex(index);
    illustration.SetTurns(turns);
    illustration.SetRaycastTarget(false);
}

void AStageUI::DrawRugModal() {
    const AStageDefinition& definition = Definition();
    Element& modal = Modal("Rug Puzzle");
    if (std::shared_ptr<Texture> edge = Sprite(definition.rugReferenceBackground)) {
        // Serves as both area and UV rectangle, so this part of the picture appears exactly where
        // it lies in the full picture.
        const qm::Rect strip{0.4f, 0.0f, 0.6f, 0.17f};
        RawImage& raw = Rect("Patterned Rug Edge", modal, strip).AddBehaviour<RawImage>();
        raw.SetTexture(edge);
        raw.SetUvRect(strip);
        raw.SetRaycastTarget(false);
    }
    Image& board = Box("Letter Board", modal, definition.rugPuzzleArea, Hex("#333D49"));
    if (std::shared_ptr<Texture> background = Sprite(definition.rugPuzzleBackground)) {
        board.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        board.SetTexture(background);
        StoryboardLabelCover::Apply(board, background);
    }
    // RefreshLetters and DropLetter measure the board through this handle.
    rugBoard_ = &board.GetElement();
    for (std::int32_t index = 0; index < 3; ++index) {
        DrawLetter(board.GetElement(), index);
    }
    FinishModal(modal, std::nullopt);
}

// Builds one letter without placing it: size and position come from RefreshLetters, which needs
// the board's measured rectangle.
void AStageUI::DrawLetter(Element& board, std::int32_t index) {
    const std::string letterName = LetterNames[static_cast<std::size_t>(index)];
    Element& letter = board.AddElement("Letter" + letterName);
    letter.SetLayer(UILayer);
    // Centre anchors make the anchored position an offset from the board's middle, which the
    // conversions in RefreshLetters and DropLetter rely on.
    letter.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Image& catcher = letter.AddBehaviour<Image>();
    catcher.SetColor(Clear);
    catcher.SetRaycastTarget(true);
    const std::vector<qm::Picture>& letters = Definition().letters;
    const auto slot = static_cast<std::size_t>(index);
    if (slot < letters.size() && Sprite(letters[slot])) {
        Picture("Letter Shape", letter, {0.0f, 0.0f, 1.0f, 1.0f}, letters[slot]);
    } else {
        Label("Letter Shape", letter, {0.0f, 0.0f, 1.0f, 1.0f}, letterName, 106, paper_,
              TextAlignment::Center);
    }
    draggableLetters_[slot] = &letter.AddBehaviour<DragLetter>(
        index, board, owner_,
        [this](std::int32_t dropped, Vector2 position) { DropLetter(dropped, position); });
}

// Places the letters from the record, whose positions are fractions of the board. On a board 1000
// by 600, (0.75, 0.5) becomes the offset (250, 0), and the letter measures 300 by 234. Letters
// without a recorded position are skipped.
void AStageUI::RefreshLetters() {
    Element* board = rugBoard_.Get();
    if (board == nullptr) {
        return;
    }
    const qm::Rect boardRect = board->Transform().LocalRect();
    const std::vector<Vector2>& positions = owner_.Progress().letterPositions;
    for (std::size_t index = 0; index < draggableLetters_.size(); ++index) {
        DragLetter* letter = draggableLetters_[index].Get();
        if (letter == nullptr || index >= positions.size()) {
            continue;
        }
        RectTransform& transform = letter->GetElement().Transform();
        transform.SetSizeDelta({boardRect.width * 0.3f, boardRect.height * 0.39f});
        transform.SetAnchoredPosition({(positions[index].x - 0.5f) * boardRect.width,
                                       (positions[index].y - 0.5f) * boardRect.height});
    }
}

// Reverses the conversion in RefreshLetters: an offset of 250 on a board 1000 wide gives 0.75. The
// refresh runs even when the puzzle may not be used, so a refused drop returns the letter to its
// recorded place.
void AStageUI::DropLetter(std::int32_t letter, Vector2 position) {
    Element* board = rugBoard_.Get();
    if (board != nullptr && owner_.CanUsePuzzle(StoryBeat::Rug)) {
        const qm::Rect boardRect = board->Transform().LocalRect();
        owner_.MoveLetter(
            letter, {position.x / boardRect.width + 0.5f, position.y / boardRect.height + 0.5f});
    }
    RefreshLetters();
}

void AStageUI::DrawLilyModal() {
    const AStageDefinition& definition = Definition();
    Element& modal = Modal("Lily Puzzle");
    if (Sprite(definition.lilyBase)) {
        Picture("Lily Closeup", modal, definition.lilyPopupArea, definition.lilyBase);
    }
    DrawPetals(modal, true, true);
    const qm::Rect& popup = definition.lilyPopupArea;
    // Centres the narration on the popup's height: the middle of the popup less half of the 0.3
    // box.
    FinishModal(modal, qm::Rect{0.39f, popup.y + popup.height * 0.5f - 0.15f, 0.53f, 0.3f});
}

// Builds a button for each petal, for the close-up or the room. A gray petal stops responding and
// also stops catching the pointer, so a press there goes to what lies below.
void AStageUI::DrawPetals(Element& parent, bool popup, bool interactive) {
    const AStageDefinition& definition = Definition();
    const std::vector<bool>& grayPetals = owner_.Progress().grayPetals;
    const bool usable = owner_.CanUsePuzzle(StoryBeat::Lilies);
    for (std::size_t index = 0; index < definition.petals.size(); ++index) {
        const PetalArt& art = definition.petals[index];
        const bool gray = index < grayPetals.size() && grayPetals[index];
        const auto petal = static_cast<std::int32_t>(index);
        qm::Button& button = Button((popup ? "Petal" : "Room Petal") + std::to_string(index),
                                    parent, popup ? art.popupArea : art.area, "", 30,
                                    [this, petal] { owner_.GrayPetal(petal); }, Clear, false);
        if (Graphic* face = button.TargetGraphic()) {
            face->SetRaycastTarget(interactive && !gray);
        }
        button.SetInteractable(interactive && !gray && usable);
        // With lilyClickToColor an untouched petal wears its gray face and a pressed one gets
        // none, which shows what lies beneath. Without it, the untouched petal is coloured and the
        // pressed one gray.
        if (!gray || !definition.lilyClickToColor) {
            DrawPetalFace(button, index, definition.lilyClickToColor || gray);
        }
    }
}

void AStageUI::DrawPetalFace(qm::Button& petal, std::size_t index, bool grayLook) {
    const AStageDefinition& definition = Definition();
    const PetalArt& art = definition.petals[index];
    const qm::Picture& sprite = grayLook ? art.gray : art.colored;
    if (Sprite(sprite)) {
        Picture("Petal Picture", petal.GetElement(), {0.0f, 0.0f, 1.0f, 1.0f}, sprite);
        return;
    }
    // When just the gray picture is missing, the petal stays without a face, so no generated
    // illustration mixes with the painted lilies.
    if (grayLook && Sprite(art.colored) && Sprite(definition.lilyBase)) {
        return;
    }
    PetalIllustrationGraphic& illustration =
        Rect("Petal Illustration", petal.GetElement(), {0.0f, 0.0f, 1.0f, 1.0f})
            .AddBehaviour<PetalIllustrationGraphic>();
    illustration.SetGray(grayLook);
    illustration.SetRaycastTarget(false);
}

// The way to the next stage is offered in view 0. The arrows pass a step of -1 or 1, not a view
// number, and a single view gets none.
void AStageUI::DrawEnding() {
    if (owner_.ViewIndex() == 0) {
        Hotspot("Enter B Stage Cabinet", {0.78f, 0.12f, 0.19f, 0.72f},
                [this] { owner_.EnterBStage(); });
    }
    // Near the screen's edges: the lily vase on the sill stands just inside the right arrow.
    if (Definition().views.size() > 1) {
        qm::Button& previous = Button(
            "PreviousView", *content_, {0.01f, 0.45f, 0.05f, 0.1f}, "", 30,
            [this] { owner_.ChangeView(-1); }, Clear);
        InGameNavigationArtwork::AddArrow(previous.GetElement(), true);
        qm::Button& next = Button(
            "NextView", *content_, {0.94f, 0.45f, 0.05f, 0.1f}, "", 30,
            [this] { owner_.ChangeView(1); }, Clear);
        InGameNavigationArtwork::AddArrow(next.GetElement(), false);
    }
}

}  // namespace qm
