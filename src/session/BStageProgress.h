/*
 * Holds the game's progress as plain public fields, with the queries and rule operations that act
 * on them. Fields lists each data member with its name, so one list serves any code that walks the
 * record. A record filled from outside should pass through Normalize before the rules are used,
 * because that is where old versions are converted and ranges restored. Callers can also write the
 * fields directly, in which case the rules' checks do not run.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session/BItem.h"
#include "session/BScreen.h"

namespace qm {

// The escape's whole saved state. Rule operations return true exactly when they were accepted
// and applied; a refused one changes nothing.
class BStageProgress {
public:
    // Raising this needs a case in Migrate for the previous number; otherwise records with that
    // number reach the default branch and throw.
    static constexpr std::int32_t CurrentVersion = 5;
    // Four digits, matching the length that TurnMothDigit and Normalize use.
    static constexpr const char* MothAnswer = "0328";
    // Three digits, matching the length used by TurnSideboardDigit and Normalize. Migrate also
    // compares against it to derive the unlocked flag for old records.
    static constexpr const char* SideboardAnswer = "265";
    // The directions TurnHeat expects, in order. Normalize limits heatStep to 3, the last index,
    // so a change of length must be carried over there.
    static constexpr std::array<std::int32_t, 4> HeatSequence{0, 1, 2, 3};
    static constexpr std::int32_t ItemsPerPage = 6;
    // Zero-based and inclusive, so valid pages run from 0 to 11.
    static constexpr std::int32_t LastEndingPage = 11;

    // A new record starts at the current version, so Migrate leaves its fields alone.
    std::int32_t schemaVersion = CurrentVersion;
    BScreen screen = BScreen::Cabinet;
    // Where the current close-up was opened from.
    BScreen returnScreen = BScreen::Bedroom;
    std::int32_t drawerMask = 0;   // bit i: drawer i is open; at most one
    // Reset to -1 once migrated. It stays in Fields so that a version 1 value can still be read.
    std::int32_t openDrawer = -1;  // version 1's drawer, replaced by drawerMask
    bool introComplete = false;
    bool bookRead = false;
    bool cabinetStoryStarted = false;
    bool cabinetStoryDone = false;
    bool viewChangeSeen = false;
    bool screwdriverTaken = false;
    // Set by RemoveSinkScrew once both screws are out; both doors stay fixed until then.
    bool sinkOpen = false;
    bool bedroomKeyTaken = false;
    bool sinkLeftOpen = false;
    bool sinkRightOpen = false;
    std::int32_t sinkScrews = 0;  // bit i: screw i is out
    bool doorAUnlocked = false;
    bool doorBUnlocked = false;
    bool studyKeyTaken = false;
    bool wrenchTaken = false;
    bool pitcherTaken = false;
    bool syringeTaken = false;
    bool candleTaken = false;
    bool matchesTaken = false;
    bool syringeRevealed = false;
    // Stays true once the answer has been dialled, whatever the digits show later.
    bool sideboardLeftUnlocked = false;
    bool sideboardLeftOpen = false;
    bool sideboardRightOpen = false;
    bool curtainBoltLoose = false;
    bool curtainClosed = false;
    bool candlePlaced = false;
    bool candleLit = false;
    bool mothFallen = false;
    bool mothTaken = false;
    bool mothPlaced = false;
    bool mothOpen = false;
    bool roomTurned = false;
    bool endingReached = false;
    // Zero-based, limited to LastEndingPage by Normalize.
    std::int32_t endingPage = 0;
    std::int32_t pitcherFill = 0;  // 0 empty, 1 one pour left, 2 full
    // 0 empty, 1 heater sequence active, 2 heated, 3 warm water ready, 4 warm water drawn.
    std::int32_t kettleStage = 0;
    // Index of the next expected entry in HeatSequence. It returns to 0 after a wrong turn and
    // when the sequence is finished.
    std::int32_t heatStep = 0;
    bool syringeFull = false;
    // One character per dial, '0' to '9'; Normalize resets the whole string if its length or a
    // character is wrong.
    std::string sideboardDigits = "000";
    std::string mothDigits = "0000";
    // The number of a BItem, or -1 for none. HasSelected also requires the item to be in the
    // inventory.
    std::int32_t selectedItem = -1;
    // Zero-based. Add leaves it where it is, while Remove pulls it back if its page no longer
    // exists.
    std::int32_t inventoryPage = 0;
    // Kept as plain numbers, so an unknown item can be held until Normalize drops it. No item
    // appears twice.
    std::vector<std::int32_t> inventory;  // in the order collected

    bool Own(BItem item) const;
    bool HasSelected(BItem item) const;
    bool IsDrawerOpen(std::int32_t index) const;
    // Needs the left door open, not just the sink unscrewed. It only answers; the caller has to
    // set bedroomKeyTaken.
    bool CanTakeBedroomKey() const { return sinkOpen && sinkLeftOpen && !bedroomKeyTaken; }
    bool CanEscape() const { return mothDigits == MothAnswer; }
    static bool ValidDigits(std::string_view text, std::int32_t length);

    bool Add(BItem item);
    bool Remove(BItem item);
    // A second tap on the selected item deselects it.
    void Select(BItem item);
    bool OpenDrawer(std::int32_t index);
    bool RemoveSinkScrew(std::int32_t index);
    bool ToggleSinkDoor(std::int32_t index);
    bool FillPitcher();
    bool PourPitcher();
    bool TurnHeat(std::int32_t direction);
    bool DrawWarmWater();
    bool TurnSideboardDigit(std::int32_t index);
    bool TurnMothDigit(std::int32_t index);

    // Migrates older versions and repairs every field; throws InvalidDataError for a version it
    // does not know, leaving the record untouched.
    void Normalize();

    // The inventory's last page, 0 when it is empty.
    std::int32_t LastInventoryPage() const;

    // Self is deduced as const or non-const, so the same list can read a record or fill one. The
    // visitor must accept each field type: integers, BScreen, bool, string and the integer vector.
    // A new data member has to be added here too, or no visitor will see it.
    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        // These strings are separate from the member names, so renaming a member does not change
        // the name a visitor receives.
        visit("schemaVersion", self.schemaVersion);
        visit("screen", self.screen);
        visit("returnScreen", self.returnScreen);
        visit("drawerMask", self.drawerMask);
        visit("openDrawer", self.openDrawer);
        visit("introComplete", self.introComplete);
        visit("bookRead", self.bookRead);
        visit("cabinetStoryStarted", self.cabinetStoryStarted);
        visit("cabinetStoryDone", self.cabinetStoryDone);
        visit("viewChangeSeen", self.viewChangeSeen);
        visit("screwdriverTaken", self.screwdriverTaken);
        visit("sinkOpen", self.sinkOpen);
        visit("bedroomKeyTaken", self.bedroomKeyTaken);
        visit("sinkLeftOpen", self.sinkLeftOpen);
        visit("sinkRightOpen", self.sinkRightOpen);
        visit("sinkScrews", self.sinkScrews);
        visit("doorAUnlocked", self.doorAUnlocked);
        visit("doorBUnlocked", self.doorBUnlocked);
        visit("studyKeyTaken", self.studyKeyTaken);
        visit("wrenchTaken", self.wrenchTaken);
        visit("pitcherTaken", self.pitcherTaken);
        visit("syringeTaken", self.syringeTaken);
        visit("candleTaken", self.candleTaken);
        visit("matchesTaken", self.matchesTaken);
        visit("syringeRevealed", self.syringeRevealed);
        visit("sideboardLeftUnlocked", self.sideboardLeftUnlocked);
        visit("sideboardLeftOpen", self.sideboardLeftOpen);
        visit("sideboardRightOpen", self.sideboardRightOpen);
        visit("curtainBoltLoose", self.curtainBoltLoose);
        visit("curtainClosed", self.curtainClosed);
        visit("candlePlaced", self.candlePlaced);
        visit("candleLit", self.candleLit);
        visit("mothFallen", self.mothFallen);
        visit("mothTaken", self.mothTaken);
        visit("mothPlaced", self.mothPlaced);
        visit("mothOpen", self.mothOpen);
        visit("roomTurned", self.roomTurned);
        visit("endingReached", self.endingReached);
        visit("endingPage", self.endingPage);
        visit("pitcherFill", self.pitcherFill);
        visit("kettleStage", self.kettleStage);
        visit("heatStep", self.heatStep);
        visit("syringeFull", self.syringeFull);
        visit("sideboardDigits", self.sideboardDigits);
        visit("mothDigits", self.mothDigits);
        visit("selectedItem", self.selectedItem);
        visit("inventoryPage", self.inventoryPage);
        visit("inventory", self.inventory);
    }

private:
    // Shared by both dials; advances one digit by one, and refuses a bad index or a string that is
    // not exactly `length` long.
    static bool TurnDigit(std::string& digits, std::int32_t index, std::size_t length);
    void Migrate();
    void ClampInventoryPage();
    void NormalizeInventory();
};

}  // namespace qm
