/*
 * Changes the game record in answer to the player's taps and keys, then redraws from it. Each
 * operation first asks CanPlay or CanTap, and a refused call changes and draws nothing. Action
 * keys, navigation and painting inspection go on to the escape's rules in actions_, while view
 * turns, item selection and inventory paging write to the record here.
 */
#include <algorithm>

#include "platform/Log.h"
#include "stage_b/BAction.h"
#include "stage_b/BStageController.h"

namespace qm {

// A key no hotspot sends is a fault of whoever sent it: it is named in the log, and the screen
// is drawn again as it was.
void BStageController::Act(std::string_view key) {
    if (!CanPlay()) {
        return;
    }
    const std::optional<BAction> action = BActionOf(key);
    if (!action) {
        Log::Warning(std::string(UnknownActionWarning) + std::string(key));
        Rebuild();
        return;
    }
    // Run decides whether a redraw is due: on false nothing is drawn from here.
    if (actions_.Run(*action)) {
        Rebuild();
    }
}

void BStageController::Open(BScreen screen, BScreen back) {
    if (!CanPlay()) {
        return;
    }
    actions_.Navigate(screen, back);
    Rebuild();
}

void BStageController::MoveView(std::int32_t direction) {
    if (!CanPlay()) {
        return;
    }
    const BScreen turned = TurnedView(progress_->screen, direction);
    if (turned == progress_->screen) {
        return;
    }
    progress_->screen = turned;
    Rebuild();
}

BScreen BStageController::TurnedView(BScreen screen, std::int32_t direction) {
    const auto view = static_cast<std::int32_t>(screen);
    const auto first = static_cast<std::int32_t>(BScreen::Living1);
    constexpr std::int32_t Views = 4;
    if (view < first || view >= first + Views) {
        return screen;
    }
    // A left turn adds 3 instead of subtracting 1, so the remainder is never taken of a negative
    // number. From Living1, (0 + 3) % 4 = 3 is the fourth view, and a right turn from there gives
    // (3 + 1) % 4 = 0, Living1 again. A direction of 0 turns right.
    const std::int32_t step = direction < 0 ? Views - 1 : 1;
    return static_cast<BScreen>(first + (view - first + step) % Views);
}

void BStageController::SelectItem(std::int32_t slot) {
    if (!CanPlay()) {
        return;
    }
    // Slots count from 0 on the page on show, so the page's offset makes an inventory index. A tap
    // on a slot past the last item is dropped below.
    const std::int32_t position = slot + BStageProgress::ItemsPerPage * progress_->inventoryPage;
    const auto& inventory = progress_->inventory;
    if (slot < 0 || position < 0 || position >= static_cast<std::int32_t>(inventory.size())) {
        return;
    }
    progress_->Select(static_cast<BItem>(inventory[static_cast<std::size_t>(position)]));
    Rebuild();
}

void BStageController::SelectNextItem() {
    // The empty check matters: with no items, next and the size would both be 0, and the
    // deselecting branch would read through the end iterator.
    if (!CanPlay() || progress_->inventory.empty()) {
        return;
    }
    const auto& inventory = progress_->inventory;
    const auto held = std::find(inventory.begin(), inventory.end(), progress_->selectedItem);
    const auto next = held == inventory.end() ? 0 : held - inventory.begin() + 1;
    if (next == static_cast<std::ptrdiff_t>(inventory.size())) {
        progress_->Select(static_cast<BItem>(*held));  // the selected one again: none
    } else {
        progress_->Select(static_cast<BItem>(inventory[static_cast<std::size_t>(next)]));
        progress_->inventoryPage = static_cast<std::int32_t>(next) / BStageProgress::ItemsPerPage;
    }
    PlayMouseClick();
    Rebuild();
}

void BStageController::InventoryPage(std::int32_t direction) {
    if (!CanPlay()) {
        return;
    }
    // Paging stops at the first and last page instead of wrapping round.
    progress_->inventoryPage =
        std::clamp(progress_->inventoryPage + direction, 0, progress_->LastInventoryPage());
    Rebuild();
}

void BStageController::Inspect(std::int32_t page) {
    if (CanTap()) {
        actions_.InspectPainting(page);
        Rebuild();
    }
}

}  // namespace qm
