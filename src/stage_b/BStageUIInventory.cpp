/*
 * Draws what the player has collected or is looking at closely: the inventory slots, one item
 * shown large, and a painting cut out of its page. An item leads to a picture name that depends on
 * progress, then to a cached texture, which is fitted into its frame without distortion. The
 * showcase and the inspection both begin with Cover, put their picture and sentence on it and
 * finish with a close button. Taps go to the controller, which owns the selection, the inventory
 * page and the open layers.
 */
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "artwork/PaperCardGraphic.h"
#include "artwork/PuzzleCloseGraphic.h"
#include "menus/MenuLayout.h"
#include "platform/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectFit.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageUI.h"

namespace qm {

namespace {

constexpr qm::Rect Whole{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color Backdrop{0.0f, 0.0f, 0.0f, 0.62f};
// The same factor as the darkened tint in Patch, so cut-out pictures match a darkened room.
constexpr Color Dimmed{0.6f, 0.6f, 0.6f, 1.0f};

// Top edges in the 1080-high layout. The steps vary between 159 and 165, so they are listed rather
// than computed.
constexpr std::array<float, BStageProgress::ItemsPerPage> SlotTops{63, 222, 387, 552, 712, 877};
constexpr float SlotLeft = 1740;
constexpr float SlotWidth = 143;
constexpr float SlotHeight = 140;
constexpr qm::Rect SlotPicture{0.06f, 0.06f, 0.88f, 0.88f};

struct ItemText {
    // Names the drawn element; the player sees the description instead.
    const char* enumName;
    const char* description;
};

// Indexed by BItem.
constexpr std::array<ItemText, BItemCount> ItemTexts{{
    {"Screwdriver", "一把螺丝刀。"},
    {"BedroomKey", "一把钥匙。"},
    {"StudyKey", "一把钥匙。"},
    {"Wrench", "一把扳手。"},
    {"Pitcher", "一个空水壶。"},
    {"Syringe", "一个空针管。"},
    {"Candle", "一根蜡烛。"},
    {"Matches", "一盒火柴。"},
    {"Moth", "一只飞蛾。"},
}};

// Inventory entries are cast from plain integers, so the range is checked here; null means there
// is neither a picture nor a description for that value.
const ItemText* TextOf(BItem item) {
    const auto index = static_cast<std::int32_t>(item);
    return index >= 0 && index < BItemCount ? &ItemTexts[static_cast<std::size_t>(index)] : nullptr;
}

using hotspot::PixelRect;

// A painting's place on screen and the part of its page shown there; no window means the same
// rectangle as shown.
struct Painting {
    std::int32_t page;
    PixelRect shown;
    std::optional<PixelRect> window;
};

constexpr std::array<Painting, 4> Paintings{{
    {64, hotspot::InspectedWorkPainting, hotspot::WorkPaintingWindow},
    {73, hotspot::InspectedPitcherPainting, std::nullopt},
    {113, hotspot::InspectedFirePainting, std::nullopt},
    {152, hotspot::InspectedStudyPainting, std::nullopt},
}};
// Only the rectangle of this entry is used, for pages without an entry of their own; its page
// number is never drawn.
constexpr Painting OtherPainting{0, hotspot::InspectedPortrait, std::nullopt};

}  // namespace

std::string BStageUI::ItemPath(BItem item) const {
    const BStageProgress& progress = *owner_.Progress();
    switch (item) {
        case BItem::Screwdriver:
            return "螺丝刀";
        case BItem::BedroomKey:
            return "钥匙-卧室";
        case BItem::StudyKey:
            return "钥匙-书房";
        case BItem::Wrench:
            return "扳手";
        case BItem::Pitcher:
            // A fill of 2 picks the full picture, 1 the half-full one, and any other value the
            // empty one.
            return progress.pitcherFill == 2   ? "接水壶-全满"
                   : progress.pitcherFill == 1 ? "接水壶-半满"
                                               : "接水壶-空";
        case BItem::Syringe:
            return progress.syringeFull ? "针管-有水" : "针管-空";
        case BItem::Candle:
            return "蜡烛";
        case BItem::Matches:
            return "火柴";
        case BItem::Moth:
            return progress.mothOpen ? "飞蛾-展开" : "飞蛾-闭";
    }
    return "";
}

// Depends on the item alone, unlike ItemPath, which also reads the progress.
std::string BStageUI::Description(BItem item) {
    const ItemText* text = TextOf(item);
    return text != nullptr ? text->description : "";
}

void BStageUI::DrawInventory() {
    const BStageProgress& progress = *owner_.Progress();
    const auto& inventory = progress.inventory;
    const auto showcased = owner_.ShowcasedItem();
    for (std::int32_t slot = 0; slot < BStageProgress::ItemsPerPage; ++slot) {
        // With six slots to a page, slot 2 on page 1 is position 8. Positions past the end leave
        // blank cards.
        const std::int32_t position = slot + BStageProgress::ItemsPerPage * progress.inventoryPage;
        const bool filled = position >= 0 && position < static_cast<std::int32_t>(inventory.size());
        // The default value only fills the variable for an empty slot; shown is false there, so it
        // is never drawn.
        const BItem item =
            filled ? static_cast<BItem>(inventory[static_cast<std::size_t>(position)]) : BItem{};
        // The showcased item is shown large instead.
        const bool shown = filled && item != showcased;
        // Compares the item rather than the slot, so the highlight follows the item if its
        // position changes.
        const bool selected = shown && static_cast<std::int32_t>(item) == progress.selectedItem;
        const qm::Rect area =
            P(SlotLeft, SlotTops[static_cast<std::size_t>(slot)], SlotWidth, SlotHeight);
        const std::string index = std::to_string(slot);
        // White as a fresh card, laid on the room with an edge and a shadow.
        constexpr float M = PaperCardGraphic::Margin;
        // Larger than the slot by the margin on every side, leaving room for the card's edge and
        // shadow.
        Rect("Inventory card " + index, *content_,
             P(SlotLeft - M, SlotTops[static_cast<std::size_t>(slot)] - M, SlotWidth + 2 * M,
               SlotHeight + 2 * M))
            .AddBehaviour<PaperCardGraphic>()
            .SetRaycastTarget(false);
        Image& box = Box("Inventory " + index, *content_, area, selected ? Cyan : White, false);
        const ItemText* text = shown ? TextOf(item) : nullptr;
        if (text != nullptr) {
            // A missing picture leaves a plain card, which can still be tapped.
            if (const std::shared_ptr<Texture> picture = Item(ItemPath(item))) {
                FittedPicture(text->enumName, box.GetElement(), SlotPicture, SlotWidth, SlotHeight,
                              picture);
            }
        }
        // Laid over the box and picture, which take no taps. The controller receives the slot on
        // the current page, not the position in the inventory, and empty slots report too.
        Button(
            "Select inventory " + index, *content_, area, "",
            [this, slot] { owner_.SelectItem(slot); }, Clear);
    }
    // Both arrows appear as soon as the items exceed one page, on the first and last page as well;
    // the controller decides what a step of -1 or 1 does there.
    if (inventory.size() > static_cast<std::size_t>(BStageProgress::ItemsPerPage)) {
        // Beside the slots the page is dark: the arrows read in paper ink.
        MenuLayout::SetLabelInk(Button(
                                    "Previous items", *content_, P(1695, 940, 40, 80), "‹",
                                    [this] { owner_.InventoryPage(-1); }, Clear)
                                    .GetElement(),
                                Paper);
        MenuLayout::SetLabelInk(Button(
                                    "Next items", *content_, P(1885, 940, 35, 80), "›",
                                    [this] { owner_.InventoryPage(1); }, Clear)
                                    .GetElement(),
                                Paper);
    }
}

void BStageUI::DrawShowcase(BItem item) {
    Element& showcase = Cover("Collected item showcase", "Showcase backdrop");
    // The pitcher has one showcase picture, whatever its fill.
    const std::shared_ptr<Texture> picture =
        Item(item == BItem::Pitcher ? std::string("PitcherShowcase") : ItemPath(item));
    // If the picture or the item's entry is missing, only the picture is left out; the sentence
    // and the close button still appear, so the layer can be closed.
    if (const ItemText* text = TextOf(item); text != nullptr && picture) {
        // Both frames are centred on (960, 530), so the matches differ only in size.
        const PixelRect frame =
            item == BItem::Matches ? PixelRect{700, 330, 520, 400} : PixelRect{565, 185, 790, 690};
        Element& area = Rect("Showcase image area", showcase, P(frame));
        // The picture fills the whole of the area just made, so the parent size passed here has to
        // be that frame's.
        FittedPicture(std::string(text->enumName) + " showcase", area, Whole, frame.w, frame.h,
                      picture);
    }
    NarrativeLabel(BStageController::ItemReveal, showcase, P(350, 900, 1220, 95), Description(item),
                   36, Paper);
    CloseButton("Close collected item", "Showcase close artwork", showcase,
                [this] { owner_.CloseShowcase(); });
}

void BStageUI::DrawInspection(std::int32_t page) {
    Element& inspection = Cover("Painting inspection", "Inspection backdrop");
    // Stays in place when no entry matches the page, so an unlisted page is shown in the
    // portrait's rectangle.
    const Painting* painting = &OtherPainting;
    for (const Painting& candidate : Paintings) {
        if (candidate.page == page) {
            painting = &candidate;
        }
    }
    const qm::Rect shown = P(painting->shown);
    // The page is cut at the painting's own window, or at the place it is shown when there is
    // none. It lies above the room's darkness, so it needs its own dimming.
    Raw("Inspected painting", inspection, shown, Page(page),
        painting->window ? P(*painting->window) : shown,
        EnvironmentOpacity() > 0.0f ? Dimmed : White);
    NarrativeLabel(BStageController::PaintingReveal, inspection, P(350, 910, 1220, 90), "一幅画。",
                   36, Paper);
    CloseButton("Close inspection", "Inspection close artwork", inspection,
                [this] { owner_.CloseInspection(); });
}

RawImage& BStageUI::FittedPicture(const std::string& name, Element& parent, const qm::Rect& area,
                                  float parentWidth, float parentHeight,
                                  const std::shared_ptr<Texture>& picture) {
    // Fitting is done in pixels, because equal fractions of a parent that is not square are
    // unequal lengths. In a 143 by 140 slot, the 0.88 area is 125.84 by 123.2, so a square picture
    // becomes 123.2 on each side: 0.862 of the width and 0.88 of the height. The picture must not
    // be null.
    const qm::Rect pixels{area.x * parentWidth, area.y * parentHeight, area.width * parentWidth,
                          area.height * parentHeight};
    const qm::Rect fitted = FitInside(
        pixels, static_cast<float>(picture->Width()) / static_cast<float>(picture->Height()));
    return Raw(name, parent,
               {fitted.x / parentWidth, fitted.y / parentHeight, fitted.width / parentWidth,
                fitted.height / parentHeight},
               picture);
}

// A full-screen layer whose backdrop swallows every tap meant for what lies below.
Element& BStageUI::Cover(const std::string& name, const std::string& backdrop) {
    Element& cover = Rect(name, *content_, Whole);
    // Added first, so everything the caller puts on the cover lies above it and can still be
    // tapped.
    Box(backdrop, cover, Whole, Backdrop, true);
    return cover;
}

void BStageUI::CloseButton(const std::string& name, const std::string& artwork, Element& parent,
                           Action action) {
    // The position is a fraction of the parent, so the parent has to fill the play area for the
    // button to land at (1585, 100).
    qm::Button& button = Button(name, parent, P(1585, 100, 100, 100), "", std::move(action), Clear);
    // The artwork ignores taps, so they reach the button beneath it.
    Rect(artwork, button.GetElement(), Whole)
        .AddBehaviour<PuzzleCloseGraphic>()
        .SetRaycastTarget(false);
}

}  // namespace qm
