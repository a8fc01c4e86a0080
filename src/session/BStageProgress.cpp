/*
 * Applies the puzzle rules to one saved record and repairs that record after it is read. Each
 * operation checks its preconditions first and returns false before writing anything, so a refusal
 * leaves no partial change. The kettle puzzle runs through shared fields in a fixed order: fill,
 * pour, heat, pour again, draw. Normalize migrates first, then brings values back into the ranges
 * that the operations rely on.
 */
#include "session/BStageProgress.h"

#include <algorithm>
#include <bitset>
#include <utility>

#include "content/InvalidDataError.h"

namespace qm {
namespace {

constexpr std::int32_t DrawerCount = 3;
constexpr std::int32_t ScrewCount = 2;
constexpr std::int32_t BothScrews = 0b11;
// Version 4 counted ending pages from the eighth.
constexpr std::int32_t VersionFourEndingOffset = 7;

bool IsItem(std::int32_t value) {
    return value >= 0 && value < BItemCount;
}

// Tests the number behind the enum, since a loaded record can hold a value that names no screen.
bool IsScreen(BScreen screen) {
    const auto value = static_cast<std::int32_t>(screen);
    return value >= 0 && value < BScreenCount;
}

}  // namespace

bool BStageProgress::Own(BItem item) const {
    return std::find(inventory.begin(), inventory.end(), static_cast<std::int32_t>(item)) !=
           inventory.end();
}

// Ownership is checked again, so a stale selection of an item no longer held does not count.
bool BStageProgress::HasSelected(BItem item) const {
    return selectedItem == static_cast<std::int32_t>(item) && Own(item);
}

bool BStageProgress::IsDrawerOpen(std::int32_t index) const {
    return index >= 0 && index < DrawerCount && (drawerMask & (1 << index)) != 0;
}

// The length must match exactly: with length 3, "26" and "2a5" both fail. cmp_equal compares the
// unsigned size with the signed length without a conversion error.
bool BStageProgress::ValidDigits(std::string_view text, std::int32_t length) {
    return std::cmp_equal(text.size(), length) &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Refusing an owned item keeps the inventory free of duplicates, which lets Remove erase a single
// match.
bool BStageProgress::Add(BItem item) {
    if (!IsItem(static_cast<std::int32_t>(item)) || Own(item)) {
        return false;
    }
    inventory.push_back(static_cast<std::int32_t>(item));
    return true;
}

bool BStageProgress::Remove(BItem item) {
    const auto found =
        std::find(inventory.begin(), inventory.end(), static_cast<std::int32_t>(item));
    if (found == inventory.end()) {
        return false;
    }
    inventory.erase(found);
    if (selectedItem == static_cast<std::int32_t>(item)) {
        selectedItem = -1;
    }
    // Losing an item can empty the last page: with seven items page 1 exists, with six only page 0
    // does.
    ClampInventoryPage();
    return true;
}

// An item that is not owned also clears the current selection.
void BStageProgress::Select(BItem item) {
    const bool owned = Own(item);
    const bool deselect = owned && selectedItem == static_cast<std::int32_t>(item);
    selectedItem = owned && !deselect ? static_cast<std::int32_t>(item) : -1;
}

bool BStageProgress::OpenDrawer(std::int32_t index) {
    if (index < 0 || index >= DrawerCount || introComplete) {
        return false;
    }
    const std::int32_t alone = 1 << index;
    // Assigning the whole mask closes the other drawers. From 0b001, index 1 gives 0b010, and
    // index 1 again gives 0.
    drawerMask = drawerMask == alone ? 0 : alone;
    return true;
}

bool BStageProgress::RemoveSinkScrew(std::int32_t index) {
    if (!HasSelected(BItem::Screwdriver) || index < 0 || index >= ScrewCount || sinkOpen ||
        (sinkScrews & (1 << index)) != 0) {
        return false;
    }
    // Each screw sets its own bit, in either order: 0b01, then index 1 gives 0b11 and the sink
    // opens.
    sinkScrews |= 1 << index;
    sinkOpen = (sinkScrews & BothScrews) == BothScrews;
    return true;
}

bool BStageProgress::ToggleSinkDoor(std::int32_t index) {
    if (index < 0 || index > 1 || !sinkOpen) {
        return false;
    }
    bool& door = index == 0 ? sinkLeftOpen : sinkRightOpen;
    door = !door;
    return true;
}

// Works only while the kettle is at stage 0, so one filling must cover both pours, at stages 0 and
// 2.
bool BStageProgress::FillPitcher() {
    if (!HasSelected(BItem::Pitcher) || pitcherFill != 0 || kettleStage != 0) {
        return false;
    }
    pitcherFill = 2;
    return true;
}

bool BStageProgress::PourPitcher() {
    if (!HasSelected(BItem::Pitcher)) {
        return false;
    }
    if (kettleStage == 0 && pitcherFill == 2) {
        pitcherFill = 1;
        kettleStage = 1;
        return true;
    }
    if (kettleStage == 2 && pitcherFill == 1) {
        pitcherFill = 0;
        kettleStage = 3;
        return true;
    }
    return false;
}

bool BStageProgress::TurnHeat(std::int32_t direction) {
    if (kettleStage != 1 || direction < 0 || direction > 3) {
        return false;
    }
    // heatStep indexes the next expected direction; its range is tested before the array is read.
    const bool expected = heatStep >= 0 && std::cmp_less(heatStep, HeatSequence.size()) &&
                          HeatSequence[static_cast<std::size_t>(heatStep)] == direction;
    // A wrong direction restarts the sequence but is still an accepted move, so the method returns
    // true. Turns 0, 1, 3 leave heatStep at 0.
    heatStep = expected ? heatStep + 1 : 0;
    if (std::cmp_equal(heatStep, HeatSequence.size())) {
        kettleStage = 2;
        heatStep = 0;
    }
    return true;
}

bool BStageProgress::DrawWarmWater() {
    if (kettleStage != 3 || !HasSelected(BItem::Syringe) || syringeFull) {
        return false;
    }
    kettleStage = 4;
    syringeFull = true;
    return true;
}

bool BStageProgress::TurnSideboardDigit(std::int32_t index) {
    if (!TurnDigit(sideboardDigits, index, 3)) {
        return false;
    }
    // The unlock is only ever set here, so turning the digits away from the answer does not lock
    // it again.
    if (sideboardDigits == SideboardAnswer) {
        sideboardLeftUnlocked = true;
    }
    return true;
}

// Nothing is latched here: CanEscape compares the digits as they currently stand.
bool BStageProgress::TurnMothDigit(std::int32_t index) {
    return TurnDigit(mothDigits, index, 4);
}

// The size check keeps the index inside the string even when the stored digits have the wrong
// length.
bool BStageProgress::TurnDigit(std::string& digits, std::int32_t index, std::size_t length) {
    if (index < 0 || std::cmp_greater_equal(index, length) || digits.size() != length) {
        return false;
    }
    char& digit = digits[static_cast<std::size_t>(index)];
    // Wraps after nine: '9' gives (9 + 1) % 10 = 0, so '0'.
    digit = static_cast<char>('0' + (digit - '0' + 1) % 10);
    return true;
}

void BStageProgress::Normalize() {
    // Must come first: an unknown version throws here before any field changes, and the clamps
    // below then also cover migrated values.
    Migrate();
    if (!IsScreen(screen)) {
        screen = BScreen::Cabinet;
    }
    if (!IsScreen(returnScreen)) {
        returnScreen = BScreen::Bedroom;
    }
    // A door already open counts as unlocked, whatever the stored flag says.
    sideboardLeftUnlocked = sideboardLeftUnlocked || sideboardLeftOpen;
    drawerMask &= 0b111;
    if (std::bitset<DrawerCount>(static_cast<unsigned>(drawerMask)).count() > 1) {
        // Keeps the highest open drawer: 0b111 becomes 0b100 and 0b011 becomes 0b010.
        drawerMask = (drawerMask & 0b100) != 0 ? 0b100 : 0b010;
    }
    sinkScrews &= BothScrews;
    heatStep = std::clamp(heatStep, 0, 3);
    pitcherFill = std::clamp(pitcherFill, 0, 2);
    kettleStage = std::clamp(kettleStage, 0, 4);
    if (!ValidDigits(sideboardDigits, 3)) {
        sideboardDigits = "000";
    }
    if (!ValidDigits(mothDigits, 4)) {
        mothDigits = "0000";
    }
    // Runs before the selection and page checks, since both depend on the final inventory.
    NormalizeInventory();
    if (!IsItem(selectedItem) || !Own(static_cast<BItem>(selectedItem))) {
        selectedItem = -1;
    }
    ClampInventoryPage();
    endingPage = std::clamp(endingPage, 0, LastEndingPage);
}

void BStageProgress::Migrate() {
    switch (schemaVersion) {
        case 1:
            // Turns a drawer index into its bit: 2 becomes 0b100, and -1 becomes an empty mask.
            drawerMask = openDrawer >= 0 && openDrawer < DrawerCount ? 1 << openDrawer : 0;
            openDrawer = -1;
            [[fallthrough]];
        case 2:
            sideboardLeftUnlocked = sideboardLeftOpen || sideboardDigits == SideboardAnswer;
            [[fallthrough]];
        case 3:
            // Version 3 records skip version 4's page renumbering.
            break;
        case 4:
            // Shifts old pages into the current numbering: page 2 becomes 9. The min bounds the
            // value before the addition, and Normalize clamps the sum to LastEndingPage. Outside
            // the ending the page goes back to 0.
            endingPage = endingReached || screen == BScreen::Ending
                             ? std::min(endingPage, LastEndingPage) + VersionFourEndingOffset
                             : 0;
            break;
        case CurrentVersion:
            break;
        default:
            throw InvalidDataError("Unsupported B-stage save version.");
    }
    schemaVersion = CurrentVersion;
}

void BStageProgress::ClampInventoryPage() {
    inventoryPage = std::clamp(inventoryPage, 0, LastInventoryPage());
}

std::int32_t BStageProgress::LastInventoryPage() const {
    const auto count = static_cast<std::int32_t>(inventory.size());
    // Rounds down from the last item's index: 6 items give 5 / 6 = 0, and 7 give 6 / 6 = 1.
    return std::max(0, (count - 1) / ItemsPerPage);
}

// Drops unknown numbers and repeats, keeping the first occurrence so the collected order survives:
// 2, 0, 2 becomes 2, 0.
void BStageProgress::NormalizeInventory() {
    std::vector<std::int32_t> kept;
    for (const std::int32_t item : inventory) {
        if (IsItem(item) && std::find(kept.begin(), kept.end(), item) == kept.end()) {
            kept.push_back(item);
        }
    }
    inventory = std::move(kept);
}

}  // namespace qm
