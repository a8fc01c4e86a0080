#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/StoryVocabulary.h"
#include "menus/MenuLayout.h"
#include "menus/MenuPainter.h"
#include "platform/Color.h"
#include "platform/Handle.h"
#include "platform/Picture.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "title/TitleUI.h"

namespace qm {

class AStageController;
class AStageViewport;
class Button;
class Camera;
class CurvedNarrationText;
class DragLetter;
class Element;
class FontAsset;
class Image;
class Text;
class Texture;
struct AStageDefinition;
struct NarrationSequence;

// The first stage's screens, drawn from code out of a few primitives; the title's are its own
// builder's. Every state change ends in Rebuild, which throws the content tree away and draws
// it again from the controller; menus are replaced on their own layer by DrawOverlay.
class AStageUI : public MenuPainter {
public:
    AStageUI(AStageController& owner, Camera& camera);
    ~AStageUI();
    AStageUI(const AStageUI&) = delete;
    AStageUI& operator=(const AStageUI&) = delete;

    void Rebuild();
    void DrawOverlay();
    void DrawMenu();
    void DrawSettings();
    void RemoveMenu();
    void UpdateQuote() { title_.UpdateQuote(); }
    void SetNarrationDismiss(float progress);
    void RefreshLetters();
    // A letter was let go at this centre, relative to the board's centre.
    void DropLetter(std::int32_t letter, Vector2 position);

    // The controller's view of the black transition and of what is on screen.
    void ShowFade(bool blockInput);
    void SetFadeAlpha(float alpha);
    void HideFade();
    Image* Fade() const { return fade_.Get(); }
    Element* Content() const { return content_.Get(); }
    Element* Menu() const { return menu_.Get(); }
    Element* RugBoard() const { return rugBoard_.Get(); }
    bool HasRugBoard() const { return RugBoard() != nullptr; }
    CurvedNarrationText* CurrentNarration() const { return currentNarration_.Get(); }
    DragLetter* DraggableLetter(std::size_t index) const { return draggableLetters_[index].Get(); }

    // A clear button over the current frame.
    qm::Button& Hotspot(const std::string& name, const qm::Rect& area, Action action);

private:
    // Room and puzzles.
    void DrawScreen();
    // After drawing, so that what the screen shows decodes first.
    void AskAhead() const;
    void DrawRoom();
    void DrawRoomArtwork();
    void DrawRoomLilies(bool roomHasPicture);
    void DrawInteractiveLayer();
    qm::Picture RoomPicture() const;
    void DrawPuzzle();
    void DrawBedside();
    void DrawNumbers();
    void DrawInputGlyph(std::int32_t index, std::int32_t digit);
    Element& Modal(const std::string& title);
    void FinishModal(Element& modal, const std::optional<qm::Rect>& centredArea);
    void DrawBookcaseModal();
    void DrawTileFace(qm::Button& tile, std::int32_t index);
    void DrawRugModal();
    void DrawLetter(Element& board, std::int32_t index);
    void DrawLilyModal();
    void DrawPetals(Element& parent, bool popup, bool interactive);
    void DrawPetalFace(qm::Button& petal, std::size_t index, bool gray);
    void DrawEnding();

    // Narration, top controls and menus.
    void DrawNarration(Element* parent, std::optional<Color> tint,
                       std::optional<qm::Rect> centredArea);
    // Whether a tap on the narration would go on now.
    bool NarrationWaitsForTap() const;
    void DrawTopControls();
    void DrawVolumeRow(const std::string& name, const std::string& labelName,
                       const std::string& text, float labelY, float value,
                       std::function<void(float)> changed);
    // A settings row whose value button steps to the next choice.
    void DrawChoiceRow(const MenuLayout::SettingsColumn& column, float labelY,
                       const std::string& name, const std::string& labelName,
                       const std::string& label, const std::string& value, Action next);
    void KeepFadeOnTop();

    AStageController& owner_;
    Camera& camera_;
    TitleUI title_;
    Handle<Element> canvas_;
    Handle<Element> viewport_;
    Handle<Image> fade_;
    Handle<AStageViewport> fitter_;
    Handle<Element> rugBoard_;
    std::array<Handle<DragLetter>, 3> draggableLetters_;
    Handle<CurvedNarrationText> currentNarration_;
    std::vector<Handle<CurvedNarrationText>> narrationTexts_;
    Handle<Element> content_;
    Handle<Element> menu_;
};

}  // namespace qm
