/*
 * Exercises the B-stage record, which holds the inventory, the screens and the state of each
 * puzzle. Items are added and then selected, and several puzzle steps work only with the right
 * item selected and in the right order, as with the sink and the kettle. Methods return false when
 * a step is refused. The last tests cover Normalize, which upgrades older saves to version 5,
 * repairs bad fields and throws on unknown versions, and the JSON form of the record.
 */
#include <gtest/gtest.h>

#include "content/InvalidDataError.h"
#include "content/RecordJson.h"
#include "session/BStageProgress.h"

namespace qm {
namespace {

// The selected item must be one of those added, because selecting an item that is not held has no
// effect on a new record. Select also toggles, so it is called just once.
BStageProgress Holding(std::initializer_list<BItem> items, BItem selected) {
    BStageProgress progress;
    for (const BItem item : items) {
        progress.Add(item);
    }
    progress.Select(selected);
    return progress;
}

BStageProgress Normalized(BStageProgress progress) {
    progress.Normalize();
    return progress;
}

TEST(BStageProgressTest, NewRecordStartsAtTheCabinet) {
    const BStageProgress progress;
    EXPECT_EQ(progress.screen, BScreen::Cabinet);
    EXPECT_EQ(progress.returnScreen, BScreen::Bedroom);
    EXPECT_EQ(progress.sideboardDigits, "000");
    EXPECT_EQ(progress.mothDigits, "0000");
    EXPECT_TRUE(progress.inventory.empty());
    EXPECT_EQ(progress.selectedItem, -1);
    EXPECT_FALSE(progress.CanEscape());
}

TEST(BStageProgressTest, InventoryAddsOnceSelectsTogglesAndRemoves) {
    BStageProgress progress;
    EXPECT_TRUE(progress.Add(BItem::Wrench));
    EXPECT_FALSE(progress.Add(BItem::Wrench));
    // Valid items are numbered 0 to 8, so 9 is refused.
    EXPECT_FALSE(progress.Add(static_cast<BItem>(9)));
    progress.Select(BItem::Candle);
    EXPECT_EQ(progress.selectedItem, -1);
    progress.Select(BItem::Wrench);
    EXPECT_TRUE(progress.HasSelected(BItem::Wrench));
    // Selecting the item that is already selected puts it away again.
    progress.Select(BItem::Wrench);
    EXPECT_EQ(progress.selectedItem, -1);

    progress.Select(BItem::Wrench);
    // Removing the selected item must clear the selection too, or it would name an item no longer
    // held.
    EXPECT_TRUE(progress.Remove(BItem::Wrench));
    EXPECT_EQ(progress.selectedItem, -1);
    EXPECT_FALSE(progress.Remove(BItem::Wrench));

    BStageProgress seven;
    for (std::int32_t item = 0; item < 7; ++item) {
        seven.Add(static_cast<BItem>(item));
    }
    // Seven items are held with page 1 showing. Once the Candle goes, six are left and the view
    // must fall back to page 0.
    seven.inventoryPage = 1;
    EXPECT_TRUE(seven.Remove(BItem::Candle));
    EXPECT_EQ(seven.inventoryPage, 0);
}

TEST(BStageProgressTest, OneDrawerOpensAtATimeUntilTheIntroEnds) {
    BStageProgress progress;
    EXPECT_TRUE(progress.OpenDrawer(0));
    EXPECT_TRUE(progress.OpenDrawer(1));
    EXPECT_FALSE(progress.IsDrawerOpen(0));
    EXPECT_TRUE(progress.IsDrawerOpen(1));
    // The same call closes a drawer that is already open and still returns true, so the result
    // means "accepted", not "open".
    EXPECT_TRUE(progress.OpenDrawer(1));
    EXPECT_EQ(progress.drawerMask, 0);
    EXPECT_FALSE(progress.OpenDrawer(3));
    EXPECT_FALSE(progress.IsDrawerOpen(-1));
    progress.introComplete = true;
    EXPECT_FALSE(progress.OpenDrawer(2));
}

TEST(BStageProgressTest, SinkOpensAfterBothScrewsWithTheScrewdriver) {
    BStageProgress progress = Holding({BItem::Screwdriver, BItem::Wrench}, BItem::Wrench);
    EXPECT_FALSE(progress.RemoveSinkScrew(0));
    // The doors stay shut while the screws are in, and the Wrench does not remove them.
    EXPECT_FALSE(progress.ToggleSinkDoor(0));
    progress.Select(BItem::Screwdriver);
    EXPECT_TRUE(progress.RemoveSinkScrew(0));
    // A screw comes out only once, and there are just two, numbered 0 and 1.
    EXPECT_FALSE(progress.RemoveSinkScrew(0));
    EXPECT_FALSE(progress.RemoveSinkScrew(2));
    EXPECT_FALSE(progress.sinkOpen);
    EXPECT_TRUE(progress.RemoveSinkScrew(1));
    EXPECT_TRUE(progress.sinkOpen);
    // Removing the screws is not enough for the key: door 0 must be opened as well.
    EXPECT_FALSE(progress.CanTakeBedroomKey());
    EXPECT_TRUE(progress.ToggleSinkDoor(0));
    EXPECT_TRUE(progress.CanTakeBedroomKey());
    EXPECT_TRUE(progress.ToggleSinkDoor(1));
    EXPECT_TRUE(progress.sinkRightOpen);
    EXPECT_FALSE(progress.ToggleSinkDoor(2));
}

TEST(BStageProgressTest, KettleTakesTwoPoursAroundTheHeaterSequence) {
    BStageProgress progress = Holding({BItem::Pitcher, BItem::Syringe}, BItem::Pitcher);
    EXPECT_FALSE(progress.PourPitcher());
    // One filling lasts for two pours: after the first the fill is 1, after the second 0.
    EXPECT_TRUE(progress.FillPitcher());
    EXPECT_FALSE(progress.FillPitcher());
    EXPECT_TRUE(progress.PourPitcher());
    EXPECT_EQ(progress.pitcherFill, 1);
    EXPECT_EQ(progress.kettleStage, 1);
    // Water is left in the pitcher, but the kettle takes the second pour only after the heater has
    // moved it to stage 2.
    EXPECT_FALSE(progress.PourPitcher());

    // The third press should be 2. The wrong press is accepted as input but sets the step back to
    // 0, and it does not count as the first press of a new try, though 0 is the right first
    // button.
    for (const std::int32_t press : {0, 1, 0}) {
        EXPECT_TRUE(progress.TurnHeat(press));
    }
    EXPECT_EQ(progress.heatStep, 0);
    EXPECT_FALSE(progress.TurnHeat(4));
    for (const std::int32_t press : {0, 1, 2, 3}) {
        EXPECT_TRUE(progress.TurnHeat(press));
    }
    // The full sequence 0, 1, 2, 3 moves the kettle on and clears the step. The heater then
    // refuses further presses.
    EXPECT_EQ(progress.kettleStage, 2);
    EXPECT_EQ(progress.heatStep, 0);
    EXPECT_FALSE(progress.TurnHeat(0));

    EXPECT_TRUE(progress.PourPitcher());
    EXPECT_EQ(progress.pitcherFill, 0);
    EXPECT_EQ(progress.kettleStage, 3);
    // The warm water is ready, but the Pitcher is still selected; drawing needs the Syringe, and
    // works once.
    EXPECT_FALSE(progress.DrawWarmWater());
    progress.Select(BItem::Syringe);
    EXPECT_TRUE(progress.DrawWarmWater());
    EXPECT_TRUE(progress.syringeFull);
    EXPECT_EQ(progress.kettleStage, 4);
    EXPECT_FALSE(progress.DrawWarmWater());
}

TEST(BStageProgressTest, HeaterRestartsOnAWrongFirstButton) {
    BStageProgress progress;
    progress.kettleStage = 1;
    progress.TurnHeat(1);
    EXPECT_EQ(progress.heatStep, 0);
}

TEST(BStageProgressTest, DigitLocksWrapAndTheSideboardStaysUnlocked) {
    BStageProgress progress;
    // Each turn adds one, so 2, 6 and 5 turns take the lock from 000 to 265. The lock is checked
    // before every turn, so no combination on the way may open it.
    const std::pair<std::int32_t, int> turns[] = {{0, 2}, {1, 6}, {2, 5}};
    for (const auto& [digit, count] : turns) {
        for (int turn = 0; turn < count; ++turn) {
            EXPECT_FALSE(progress.sideboardLeftUnlocked);
            EXPECT_TRUE(progress.TurnSideboardDigit(digit));
        }
    }
    EXPECT_EQ(progress.sideboardDigits, "265");
    EXPECT_TRUE(progress.sideboardLeftUnlocked);
    // The digits now read 266, yet the lock stays open: unlocking is remembered, not worked out
    // again from the digits.
    EXPECT_TRUE(progress.TurnSideboardDigit(2));
    EXPECT_TRUE(progress.sideboardLeftUnlocked);
    EXPECT_FALSE(progress.TurnSideboardDigit(3));

    // A 9 wraps to 0 without carrying into the next digit.
    progress.mothDigits = "0399";
    EXPECT_TRUE(progress.TurnMothDigit(3));
    EXPECT_EQ(progress.mothDigits, "0390");
    progress.mothDigits = BStageProgress::MothAnswer;
    EXPECT_TRUE(progress.CanEscape());
    // Digit 0 exists in this text, but an entry of the wrong length is refused as a whole.
    progress.mothDigits = "032";
    EXPECT_FALSE(progress.TurnMothDigit(0));
    EXPECT_FALSE(progress.CanEscape());
}

TEST(BStageProgressTest, NormalizeMigratesOlderVersions) {
    BStageProgress one;
    one.schemaVersion = 1;
    // Version 1 stored a single drawer number. Drawer 2 becomes bit 2 of the mask, 1 << 2 = 4, and
    // the old field is emptied to -1. The digits 265 also yield the unlocked flag, which is not
    // set here.
    one.openDrawer = 2;
    one.sideboardDigits = "265";
    one.endingReached = true;
    one.endingPage = 3;
    one.Normalize();
    EXPECT_EQ(one.schemaVersion, 5);
    EXPECT_EQ(one.drawerMask, 4);
    EXPECT_EQ(one.openDrawer, -1);
    EXPECT_TRUE(one.sideboardLeftUnlocked);
    EXPECT_EQ(one.endingPage, 3);  // the version-4 step is skipped

    BStageProgress two;
    // The flag is set but the digits are still 000, so the upgrade from version 2 does not keep
    // it.
    two.schemaVersion = 2;
    two.sideboardLeftUnlocked = true;
    EXPECT_FALSE(Normalized(two).sideboardLeftUnlocked);

    // Normalized takes a copy, so this record stays at version 4 and can be upgraded three times.
    // Page 3 becomes 10 and page 9 stops at the last page, 11. The shift applies if the ending was
    // reached or its screen is showing; otherwise the page goes to 0.
    BStageProgress four;
    four.schemaVersion = 4;
    four.endingReached = true;
    four.endingPage = 3;
    EXPECT_EQ(Normalized(four).endingPage, 10);
    four.endingReached = false;
    four.screen = BScreen::Ending;
    four.endingPage = 9;
    EXPECT_EQ(Normalized(four).endingPage, 11);
    four.screen = BScreen::Study;
    EXPECT_EQ(Normalized(four).endingPage, 0);

    BStageProgress three;
    three.schemaVersion = 3;
    three.endingPage = 14;
    EXPECT_EQ(Normalized(three).endingPage, 11);
}

TEST(BStageProgressTest, NormalizeRepairsFields) {
    struct MaskCase {
        std::int32_t stored;
        std::int32_t normalized;
    };
    // At most one drawer may be open, so the highest of the three valid bits wins: 7 (binary 111)
    // becomes 4 and 3 becomes 2. Bit 3 belongs to no drawer, so 8 becomes 0, while -1 has every
    // bit set and becomes 4.
    for (const MaskCase test :
         {MaskCase{7, 4}, MaskCase{3, 2}, MaskCase{8, 0}, MaskCase{-1, 4}, MaskCase{1, 1}}) {
        BStageProgress progress;
        progress.drawerMask = test.stored;
        EXPECT_EQ(Normalized(progress).drawerMask, test.normalized) << test.stored;
    }

    BStageProgress progress;
    // Repeats and numbers outside 0 to 8 are dropped, and the first occurrences keep their order.
    // Item 5 is then not held, so the selection is cleared, and two items leave no page 4.
    progress.inventory = {8, 3, 8, 12, -1, 3};
    progress.selectedItem = 5;
    progress.inventoryPage = 4;
    progress.sideboardDigits = "26";
    progress.mothDigits = "03a8";
    // 35 is still a valid screen, as Desk shows, but 36 is not. Each screen field falls back to
    // its own starting value, Cabinet or Bedroom.
    progress.screen = static_cast<BScreen>(36);
    progress.returnScreen = static_cast<BScreen>(-1);
    // An open door implies an unlocked one, so the flag is restored even though the digits are
    // reset to 000.
    progress.sideboardLeftOpen = true;
    // Only the bits of the two screws are kept: 6 & 3 = 2. The counters below are clamped to their
    // ranges instead.
    progress.sinkScrews = 6;
    progress.heatStep = 9;
    progress.pitcherFill = -1;
    progress.kettleStage = 5;
    progress.Normalize();
    EXPECT_EQ(progress.inventory, (std::vector<std::int32_t>{8, 3}));
    EXPECT_EQ(progress.selectedItem, -1);
    EXPECT_EQ(progress.inventoryPage, 0);
    EXPECT_EQ(progress.sideboardDigits, "000");
    EXPECT_EQ(progress.mothDigits, "0000");
    EXPECT_EQ(progress.screen, BScreen::Cabinet);
    EXPECT_EQ(progress.returnScreen, BScreen::Bedroom);
    EXPECT_TRUE(progress.sideboardLeftUnlocked);
    EXPECT_EQ(progress.sinkScrews, 2);
    EXPECT_EQ(progress.heatStep, 3);
    EXPECT_EQ(progress.pitcherFill, 0);
    EXPECT_EQ(progress.kettleStage, 4);
}

TEST(BStageProgressTest, NormalizeRefusesUnknownVersionsUntouched) {
    for (const std::int32_t version : {0, 6, -3}) {
        BStageProgress progress;
        progress.schemaVersion = version;
        // Repair would turn 7 into 4, so a mask that is still 7 shows that the version check came
        // before any change.
        progress.drawerMask = 7;
        try {
            progress.Normalize();
            ADD_FAILURE() << "version " << version << " was accepted";
        } catch (const InvalidDataError& error) {
            EXPECT_STREQ(error.what(), "Unsupported B-stage save version.");
        }
        EXPECT_EQ(progress.schemaVersion, version);
        EXPECT_EQ(progress.drawerMask, 7);
    }
}

TEST(BStageProgressTest, JsonRoundTripsEveryFieldInOrder) {
    BStageProgress progress = Holding({BItem::Moth, BItem::Candle}, BItem::Candle);
    progress.screen = BScreen::Desk;
    progress.curtainClosed = true;
    progress.mothDigits = "0328";
    // An ordered object keeps keys in the order written, while the plain json type would sort
    // them. The checks on the first and last key depend on that.
    const nlohmann::ordered_json json = RecordJson::Write(progress);
    // Adding or removing a saved field changes this count.
    ASSERT_EQ(json.size(), 48u);
    EXPECT_EQ(json.begin().key(), "schemaVersion");
    EXPECT_EQ(json.back(), nlohmann::ordered_json::parse("[8, 6]"));  // "inventory" comes last
    EXPECT_EQ(json["screen"], 35);
    const auto copy = RecordJson::Read<BStageProgress>(json);
    // Comparing the full texts covers every written field without listing them here.
    EXPECT_EQ(RecordJson::Text(copy), RecordJson::Text(progress));
}

}  // namespace
}  // namespace qm
