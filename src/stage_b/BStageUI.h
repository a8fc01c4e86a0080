#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/BStageHotspotTable.h"
#include "platform/Color.h"
#include "platform/Handle.h"
#include "platform/Rect.h"
#include "platform/Sequence.h"
#include "platform/text/TextAlignment.h"
#include "session/BItem.h"
#include "session/BScreen.h"
#include "session/BStageProgress.h"
#include "stage_b/BStagePages.h"

namespace qm {

class BStageController;
class Button;
class Camera;
class CurvedNarrationText;
class Element;
class FontAsset;
class GameplayVignetteGraphic;
class Image;
class RawImage;
class SentenceNarration;
class Text;
class Texture;

// The second stage's screens, drawn from code: a storyboard page for the current screen and
// state, a few drawn layers over it, narration, menus and the ending surface. Every change of
// the controller ends in Rebuild, which throws the content tree away and draws it again.
class BStageUI {
public:
    using Action = std::function<void()>;

    static constexpr int UILayer = 5;
    static constexpr const char* ItemsFolder = "BStage/Items/";
    static constexpr const char* MissingPageError = "Missing B stage frame: ";
    // The ending's tap target: the whole screen over the film.
    static constexpr const char* EndingTapName = "Ending credits";

    static constexpr Color Header{0.055f, 0.077f, 0.09f, 1.0f};
    static constexpr Color Paper{0.91f, 0.87f, 0.78f, 1.0f};
    static constexpr Color Cyan{0.4f, 0.88f, 0.88f, 1.0f};

    BStageUI(BStageController& owner, Camera& camera);
    ~BStageUI();
    BStageUI(const BStageUI&) = delete;
    BStageUI& operator=(const BStageUI&) = delete;

    void Rebuild();
    void UpdateNarrativeText(float delta);
    // Whether a narrative label or the transition sentence is still being revealed.
    bool Revealing() const;
    void UpdateNarration();
    void DismissNarration(float fraction);
    void ClearFeedback();
    Sequence Fade(float from, float to, float duration);
    void ShowTransitionText(const std::string& text);
    void ClearTransitionText();
    Handle<RawImage> EndingVideoSurface() const { return endingVideoSurface_; }

    // What a running sequence draws instead of the record at rest: a frame of the falling
    // curtain or of the moth's flight, the exit opening, a sideboard door swinging.
    struct Motion {
        std::int32_t curtainFrame = -1;
        std::int32_t mothFrame = -1;
        bool exitOpening = false;
        std::optional<bool> swingingLeftDoor;  // which door swings, while one does
    };

    // The page the current screen and state show.
    std::int32_t CurrentPage() const;
    // Every page the screen of `progress` draws while nothing moves, as picture paths: what a
    // stage that opens on that record needs first.
    static std::vector<std::string> PagePathsAtRest(const BStageProgress& progress);
    // A numbered page, held while this screen shows; none when it is missing.
    std::shared_ptr<Texture> Page(std::int32_t number);
    // An item picture under "BStage/Items/", kept (misses too) until the ending.
    std::shared_ptr<Texture> Item(const std::string& name);
    bool IsLivingDetail() const;
    float EnvironmentOpacity() const;
    bool CollectedPitcherOverview() const;
    bool PreDarkenedBackground() const;
    bool IsPageHeld(const std::string& name) const { return pages_.IsHeld(name); }
    std::size_t PagesHeld() const { return pages_.HeldCount(); }
    // Asks for the pages of a screen, or a record, the player may soon see; held until the
    // next rebuild.
    void AskAheadFor(BScreen screen);
    void AskAheadFor(const BStageProgress& next);
    // The picture name of an item in its current state; empty for an unknown item.
    std::string ItemPath(BItem item) const;
    static std::string Description(BItem item);

    Element* Viewport() const { return viewport_.Get(); }
    Element* Content() const { return content_.Get(); }
    Image* FadeCover() const { return fade_.Get(); }
    Text* TransitionText() const { return transitionText_.Get(); }

    // Primitives: areas are (x, y, width, height) fractions of the parent, y from the bottom.
    static Element& Rect(const std::string& name, Element& parent, const qm::Rect& area);
    Image& Box(const std::string& name, Element& parent, const qm::Rect& area, const Color& color,
               bool raycast);
    RawImage& Raw(const std::string& name, Element& parent, const qm::Rect& area,
                  const std::shared_ptr<Texture>& texture,
                  std::optional<qm::Rect> window = std::nullopt,
                  std::optional<Color> tint = std::nullopt);
    Text& Label(const std::string& name, Element& parent, const qm::Rect& area,
                const std::string& text, float size, const Color& color,
                TextAlignment alignment = TextAlignment::Center);
    qm::Button& Button(const std::string& name, Element& parent, const qm::Rect& area,
                       const std::string& text, Action action, const Color& color,
                       bool playClick = true);
    qm::Button& Hot(const std::string& key, const qm::Rect& area, Action action = {});
    Text& NarrativeLabel(const std::string& name, Element& parent, const qm::Rect& area,
                         const std::string& source, float size, const Color& color);
    RawImage& Patch(const std::string& name, std::int32_t page, const qm::Rect& area,
                    std::optional<qm::Rect> window, bool darkened);
    qm::Button& MenuButton(const std::string& name, Element& parent, const qm::Rect& area,
                           const std::string& text, Action action);
    // A 1920 x 1080 layout rectangle, measured from the top-left, as a normalized area.
    static qm::Rect P(float x, float y, float width, float height);
    static qm::Rect P(const hotspot::PixelRect& r) { return P(r.x, r.y, r.w, r.h); }
    // Keys whose action posts a sound of its own, so their hotspot plays no click.
    static bool HasDedicatedSound(std::string_view key);

private:
    // The first view with the pitcher gone: also the source of the arrow repairs on page 64.
    static constexpr const char* PitcherTakenRoom = "Living1PitcherTaken";
    // The sink with its right door open, patched in where both doors are open.
    static constexpr std::int32_t RightSinkDoorPage = 59;
    // The kettle's close-up with every heater button pressed in, the pressed ones' source.
    static constexpr const char* HeaterPressedPage = "KettleHeated";

    Motion MotionNow() const;
    static std::int32_t PageOf(const BStageProgress& progress, const Motion& motion);
    // The page the screen of `progress` is drawn on, by name.
    static std::string BackgroundOf(const BStageProgress& progress, const Motion& motion);
    // Every page the screen of `progress` draws: its background, then those it takes patches
    // from (BStageUIOverlays.cpp).
    static std::vector<std::string> PagesOf(const BStageProgress& progress, const Motion& motion);
    static std::string LivingOverviewOf(const BStageProgress& progress);
    std::shared_ptr<Texture> Background();
    std::shared_ptr<Texture> NamedPage(const std::string& name);
    // The pages one tap away from the screen on show, likeliest first (BStageUIScreens.cpp).
    std::vector<std::string> PagesAhead() const;
    std::shared_ptr<Texture> LoadTexture(const std::string& path) const;
    // Everything but the ending: the page, its hotspots and overlays, inventory, menus.
    void DrawRoom();
    void DrawFeedback();
    // State overlays (BStageUIOverlays.cpp).
    void DrawStateOverlays();
    void DrawSpecimenMoth();
    void DrawKettlePanels();
    void ReadoutPlate(const std::string& name, const hotspot::PixelRect& area);
    void DrawSideboardDoors();
    void ShowReveal(Text& label, const SentenceNarration& reveal) const;
    // Patches over the living room's first view and the sink (BStageUIScreens.cpp).
    static bool RepairsPaintedArrows(const BStageProgress& progress);
    static bool ShowsBothSinkDoorsOpen(const BStageProgress& progress);
    // The current screen's hotspots, close button, arrows and locks (BStageUIScreens.cpp).
    void DrawScreen();
    void DrawScreenExtras();
    void DrawFloorMatchbox();
    void BackTo(BScreen target, Action action = {});
    void RoomArrows();
    void Direction(const std::string& name, const qm::Rect& area, int rotation, Action action);
    void DrawSideboardDigits();
    void DrawMothLock();
    void DrawDigits(const std::string& digits, std::span<const float> centres, float top,
                    const std::string& prefix);
    void DrawHeaterButtons();
    // Inventory, showcase and inspection (BStageUIInventory.cpp).
    void DrawInventory();
    void DrawShowcase(BItem item);
    void DrawInspection(std::int32_t page);
    // A picture fitted inside an area of a parent of the given pixel size, keeping its ratio.
    RawImage& FittedPicture(const std::string& name, Element& parent, const qm::Rect& area,
                            float parentWidth, float parentHeight,
                            const std::shared_ptr<Texture>& picture);
    Element& Cover(const std::string& name, const std::string& backdrop);
    void CloseButton(const std::string& name, const std::string& artwork, Element& parent,
                     Action action);
    void DrawNarration();
    // The vignette darkens the floor where the story's sheet runs off the screen; it stays clear
    // under the story.
    void KeepStoryClear(const Element& area);
    // Whether a tap on the cabinet story would dismiss it now.
    bool StoryWaitsForTap() const;
    void DrawEnding();
    Sequence ReleaseUnusedPicturesLater();
    void DrawTopControls();

    // Menus (BStageUIMenus.cpp).
    void DrawMenu();
    void DrawPause(Element& menu);
    void DrawSettings(Element& menu);
    void DrawConfirmExit(Element& menu);
    void DrawNotice(Element& menu);

    BStageController& owner_;
    BStagePages pages_;
    std::map<std::string, std::shared_ptr<Texture>> items_;
    std::shared_ptr<FontAsset> latinFont_;
    std::shared_ptr<FontAsset> chineseFont_;
    Handle<Camera> camera_;
    Handle<Element> canvas_;
    Handle<Element> viewport_;
    Handle<Element> content_;
    Handle<CurvedNarrationText> narration_;
    Handle<GameplayVignetteGraphic> vignette_;
    Handle<Image> fade_;
    Handle<Text> transitionText_;
    std::shared_ptr<SentenceNarration> transitionReveal_;
    Handle<RawImage> endingVideoSurface_;
    std::vector<std::pair<Handle<Text>, std::shared_ptr<SentenceNarration>>> narrativeTexts_;
};

}  // namespace qm
