/*
 * Puts stage B screens on show in a launched test game and checks which named elements each one
 * builds, where they lie and what a tap on them does. A test writes a screen and a state into the
 * progress record, calls Changed(), and then looks elements up by name in the UI's content. The
 * table-driven part compares the layout for one screen and state at a time. The tests after it
 * send taps through the input driver and step the game until the record, the screen or the sounds
 * have followed. Launch() comes first in each test, because the helpers reach the controller and
 * its record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "stage_b/BStageControllerTestGame.h"

namespace qm {
namespace {

// A corner and a size in the units BStageUI::P takes. The frame they refer to is 1920 by 1080, the
// rectangle the Ending case expects of its blackout.
struct Pixels {
    float x;
    float y;
    float w;
    float h;
};

class BStageUIScreensTest : public test::BStageTestGame {
protected:
    // Dereferenced without a check, so this is usable only once the controller has its UI.
    BStageUI& UI() { return *Controller().UI(); }
    // Null means the current screen did not build the element, which the tests use as a result in
    // itself. Look an element up again after Changed() rather than keeping the pointer, since the
    // content may have been rebuilt. A slash reaches a child, as in "Close/Close artwork".
    Element* Find(const std::string& name) { return UI().Content()->FindElement(name); }

    // Jumps to a screen by writing the record, with no tap and no transition to wait for. Nothing
    // is reset, so within one test whatever an earlier Show or tap left in the record is still
    // there. The arrangement runs after the screen is set and can therefore override both earlier
    // writes.
    void Show(BScreen screen, const std::function<void(BStageProgress&)>& arrange = {}) {
        Progress().introComplete = true;
        Progress().screen = screen;
        // The default argument is an empty function, and calling one throws
        // std::bad_function_call.
        if (arrange) {
            arrange(Progress());
        }
        // Comes last so that the elements are built from the finished record; a write made after
        // it would not show until the next Changed().
        Controller().Changed();
    }

    // The element exists and covers the reference-frame rectangle.
    void ExpectAt(const std::string& name, const Pixels& at) {
        Element* element = Find(name);
        // A failed ASSERT returns from this helper only. The calling test carries on, so one
        // missing element does not hide the results for the ones after it.
        ASSERT_NE(element, nullptr) << name;
        // Going through the same conversion as the UI keeps the tables in readable frame pixels
        // while the comparison is made in anchor fractions.
        const qm::Rect area = BStageUI::P(at.x, at.y, at.w, at.h);
        const RectTransform& t = element->Transform();
        // The fractions are floats, so they are compared with a tolerance. 1e-5 of a 1920 pixel
        // width is about 0.02 pixel, far less than a one pixel slip in a table.
        EXPECT_NEAR(t.AnchorMin().x, area.x, 1e-5f) << name;
        EXPECT_NEAR(t.AnchorMin().y, area.y, 1e-5f) << name;
        // The far corner is the near one plus the size, so a wrong width or height fails here even
        // when the position is right.
        EXPECT_NEAR(t.AnchorMax().x, area.x + area.width, 1e-5f) << name;
        EXPECT_NEAR(t.AnchorMax().y, area.y + area.height, 1e-5f) << name;
    }

    // A press and release through the input queue and event system.
    void Tap(const std::string& name) {
        Element* element = Find(name);
        ASSERT_NE(element, nullptr) << name;
        // Does not wait for a screen change the tap may start; callers that expect one follow up
        // with SettlesOn.
        Driver().Click(*element);
    }

    // Waits for the record to name the screen and for the transition to end. The second condition
    // matters when taps are chained, because the next one should not be sent while the change is
    // still running. Returns false if both do not hold within the time limit.
    bool SettlesOn(BScreen screen) {
        return StepUntil(
            [&] { return Progress().screen == screen && !Controller().Transitioning(); }, 5.0);
    }
};

// One row of the layout table: a screen, a state, and what must and must not be found there. An
// element in neither list is not checked, so a row may name just the ones its state affects.
struct ScreenCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    BScreen screen;
    std::function<void(BStageProgress&)> arrange;
    std::vector<std::pair<const char*, Pixels>> present;
    // Mostly hotspots that belong to another state of the same screen or to another kind of
    // screen, such as an arrow on a close-up.
    std::vector<const char*> absent;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class BStageUIScreensHotspotTest : public BStageUIScreensTest,
                                   public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(BStageUIScreensHotspotTest, LaysTheScreensElementsAtTheirRectangles) {
    const ScreenCase& c = GetParam();
    // GoogleTest builds a new fixture for each row, so a row starts from a newly launched game and
    // its order in the table does not matter.
    Launch();
    Show(c.screen, c.arrange);
    for (const auto& [name, at] : c.present) {
        ExpectAt(name, at);
    }
    for (const char* name : c.absent) {
        EXPECT_EQ(Find(name), nullptr) << name;
    }
}

// Rectangles shared by several rows, so moving one of these controls means changing a single
// constant here.
constexpr Pixels CloseArea{1625, 80, 95, 95};
constexpr Pixels LeftArrow{15, 760, 96, 96};
constexpr Pixels RightArrow{1615, 760, 96, 96};

// Leaves the record as launched, for rows that describe a screen's starting state.
void Nothing(BStageProgress&) {}

// Rows for different states of one screen often swap names between present and absent:
// BedroomLocked expects doorA and BedroomUnlocked expects enterLiving at the same rectangle. This
// catches a hotspot that outlives its state. drawerMask holds one bit per drawer, so the value 4
// is bit 2, the bottom drawer.
INSTANTIATE_TEST_SUITE_P(
    Screens, BStageUIScreensHotspotTest,
    ::testing::Values(
        ScreenCase{"CabinetClosed",
                   BScreen::Cabinet,
                   Nothing,
                   {{"cabinet", {520, 340, 800, 740}},
                    {"drawer0", {535, 595, 755, 125}},
                    {"drawer1", {535, 720, 755, 130}},
                    {"drawer2", {535, 850, 755, 220}}},
                   {"book", "Close", "Left view"}},
        ScreenCase{"CabinetBottomDrawer",
                   BScreen::Cabinet,
                   [](auto& p) { p.drawerMask = 4; },
                   {{"book", {940, 902, 270, 135}}},
                   {}},
        ScreenCase{"BedroomLocked",
                   BScreen::Bedroom,
                   Nothing,
                   {{"floor", {1130, 355, 225, 370}},
                    {"sink", {680, 455, 320, 198}},
                    {"doorA", {318, 60, 304, 585}},
                    {"cups", {680, 95, 320, 392}}},
                   {"enterLiving", "Close"}},
        ScreenCase{"BedroomUnlocked",
                   BScreen::Bedroom,
                   [](auto& p) { p.doorAUnlocked = true; },
                   {{"floor", {1130, 355, 225, 370}},
                    {"sink", {680, 455, 320, 198}},
                    {"enterLiving", {318, 60, 304, 585}},
                    {"cups", {680, 95, 320, 392}}},
                   {"doorA"}},
        ScreenCase{"DoorAUnlocked",
                   BScreen::DoorA,
                   [](auto& p) { p.doorAUnlocked = true; },
                   {{"Close", CloseArea},
                    {"unlockA", {1110, 410, 350, 375}},
                    {"enterLiving", {240, 0, 1390, 1080}}},
                   {}},
        ScreenCase{"SinkOneScrewOut",
                   BScreen::Sink,
                   [](auto& p) { p.sinkScrews = 1; },
                   {{"Close", CloseArea}, {"screw1", {1067, 459, 56, 56}}},
                   {"screw0", "sinkLeftDoor", "Open right sink door"}},
        ScreenCase{"SinkClosedDoors",
                   BScreen::Sink,
                   [](auto& p) {
                       // One bit per screw: with the value 1 above, screw0 is gone and screw1
                       // remains, and 3 is 1 + 2, both screws out.
                       p.sinkScrews = 3;
                       // Set without either leaf being open, so both leaves are expected at their
                       // closed width of 505 and the key behind them is absent.
                       p.sinkOpen = true;
                   },
                   {{"sinkLeftDoor", {490, 425, 505, 655}},
                    {"sinkRightDoor", {1035, 425, 505, 655}}},
                   {"screw0", "screw1", "takeBedroomKey"}},
        ScreenCase{"SinkBothDoorsOpen",
                   BScreen::Sink,
                   [](auto& p) {
                       p.sinkScrews = 3;
                       p.sinkOpen = true;
                       // With both leaves open their hotspots shrink to 225 and 210 wide and the
                       // key's hotspot appears between them: it spans 760 to 965, while the left
                       // leaf ends at 730 and the right one starts at 1330.
                       p.sinkLeftOpen = true;
                       p.sinkRightOpen = true;
                   },
                   {{"Open right sink door", {1012, 402, 535, 678}},
                    {"sinkLeftDoor", {505, 425, 225, 655}},
                    {"sinkRightDoor", {1330, 425, 210, 655}},
                    {"takeBedroomKey", {760, 790, 205, 180}}},
                   {}},
        ScreenCase{"Living1",
                   BScreen::Living1,
                   Nothing,
                   {{"desk", {890, 292, 720, 578}},
                    {"Desk painting overview", {1125, 109, 120, 142}},
                    {"workPainting", {160, 60, 320, 318}},
                    {"specimen", {115, 430, 470, 302}},
                    {"Original left arrow repair", {8, 480, 57, 120}},
                    {"Original right arrow repair", {1640, 500, 65, 120}},
                    {"Left view", LeftArrow},
                    {"Right view", RightArrow}},
                   {"Close"}},
        ScreenCase{"Living2",
                   BScreen::Living2,
                   Nothing,
                   {{"doorB", {115, 22, 356, 683}},
                    {"bedroom", {1265, 22, 356, 683}},
                    {"holder", {670, 260, 370, 495}},
                    {"firePainting", {769, 120, 170, 228}},
                    {"Right view", RightArrow}},
                   {"Original left arrow repair"}},
        ScreenCase{"Living4Dark",
                   BScreen::Living4,
                   [](auto& p) { p.curtainClosed = true; },
                   {{"curtain", {205, 30, 815, 740}},
                    {"sideboard", {1045, 460, 510, 258}},
                    {"matchesFloor", {590, 695, 300, 130}},
                    {"Left view", LeftArrow}},
                   {}},
        ScreenCase{"Study",
                   BScreen::Study,
                   Nothing,
                   {{"leaveStudy", {130, 75, 430, 815}},
                    {"greenMoth", {1040, 830, 220, 190}},
                    {"studyShelf", {545, 560, 590, 330}},
                    {"studyPainting", {730, 50, 293, 390}},
                    {"doorC", {1300, 368, 267, 100}}},
                   {"Left view", "Right view", "Close"}},
        ScreenCase{"BookshelfHidden",
                   BScreen::Bookshelf,
                   Nothing,
                   {{"bookSyringe", {730, 170, 390, 430}}},
                   {"takeSyringe"}},
        ScreenCase{"BookshelfRevealed",
                   BScreen::Bookshelf,
                   [](auto& p) { p.syringeRevealed = true; },
                   {{"takeSyringe", {730, 170, 390, 430}}},
                   {"bookSyringe"}},
        ScreenCase{"SideboardOpen",
                   BScreen::Sideboard,
                   [](auto& p) {
                       // Both doors are needed for this row, as it expects the key and the wrench
                       // together. The closed row below expects neither.
                       p.sideboardLeftOpen = true;
                       p.sideboardRightOpen = true;
                   },
                   {{"rightDoor", {905, 635, 575, 445}},
                    {"leftDoor", {430, 655, 460, 425}},
                    {"takeStudyKey", {1065, 755, 160, 100}},
                    {"takeWrench", {550, 660, 290, 210}}},
                   {}},
        ScreenCase{"SideboardClosed",
                   BScreen::Sideboard,
                   Nothing,
                   {{"leftDoor", {455, 640, 430, 275}}},
                   {"takeStudyKey", "takeWrench"}},
        ScreenCase{"HolderEmpty",
                   BScreen::Holder,
                   Nothing,
                   {{"firePainting", {1135, 0, 360, 410}}, {"placeCandle", {1130, 340, 370, 565}}},
                   {"lightCandle", "takeMoth"}},
        ScreenCase{"HolderCandlePlaced",
                   BScreen::Holder,
                   [](auto& p) { p.candlePlaced = true; },
                   {{"lightCandle", {1130, 220, 375, 650}}},
                   {"placeCandle", "takeMoth"}},
        ScreenCase{"HolderMothFallen",
                   BScreen::Holder,
                   [](auto& p) {
                       // The record carries the whole chain of placed, lit and fallen. The last
                       // step decides: takeMoth is offered and the candle's hotspots are gone.
                       p.candlePlaced = true;
                       p.candleLit = true;
                       p.mothFallen = true;
                   },
                   {{"takeMoth", {1410, 800, 150, 100}}},
                   {"placeCandle", "lightCandle"}},
        ScreenCase{"HolderMothTaken",
                   BScreen::Holder,
                   [](auto& p) {
                       p.candlePlaced = true;
                       p.candleLit = true;
                       p.mothFallen = true;
                       // The one difference from the row above. It removes takeMoth without
                       // bringing a candle hotspot back.
                       p.mothTaken = true;
                   },
                   {{"Close", CloseArea}},
                   {"placeCandle", "lightCandle", "takeMoth"}},
        ScreenCase{"CurtainBolted",
                   BScreen::Curtain,
                   Nothing,
                   {{"curtainBolt", {190, 340, 330, 420}}},
                   {"closeCurtain"}},
        ScreenCase{"CurtainLoose",
                   BScreen::Curtain,
                   [](auto& p) { p.curtainBoltLoose = true; },
                   {{"closeCurtain", {400, 500, 740, 580}}},
                   {"curtainBolt"}},
        ScreenCase{"MatchesFloor",
                   BScreen::MatchesFloor,
                   Nothing,
                   {{"Floor matchbox", {465, 470, 200, 155}},
                    {"matchesPickup", {465, 470, 200, 155}},
                    {"Matches caption", {105, 960, 650, 70}}},
                   {}},
        ScreenCase{"MatchesFloorTaken",
                   BScreen::MatchesFloor,
                   [](auto& p) { p.matchesTaken = true; },
                   {{"Close", CloseArea}},
                   {"Floor matchbox", "matchesPickup", "Matches caption"}},
        ScreenCase{"SpecimenPlaced",
                   BScreen::Specimen,
                   [](auto& p) { p.mothPlaced = true; },
                   {{"injectMoth", {735, 420, 370, 345}}},
                   {"placeMoth"}},
        ScreenCase{"DoorCLocked",
                   BScreen::DoorC,
                   Nothing,
                   {{"moth digit 0", {541, 547, 61, 59}},
                    {"moth digit 3", {987, 547, 61, 59}},
                    {"moth0", {524, 531, 95, 95}},
                    {"moth1", {666, 531, 95, 95}},
                    {"moth2", {817, 531, 95, 95}},
                    {"moth3", {970, 531, 95, 95}}},
                   {"escape"}},
        ScreenCase{"SideboardLock",
                   BScreen::SideboardLock,
                   Nothing,
                   {{"side digit 0", {661, 518, 108, 110}},
                    {"side0", {661, 518, 108, 110}},
                    {"side1", {878, 518, 108, 110}},
                    {"side2", {1086, 518, 108, 110}}},
                   {"Lock released"}},
        ScreenCase{"Desk",
                   BScreen::Desk,
                   Nothing,
                   {{"kettle", {340, 425, 270, 240}},
                    {"takePitcher", {660, 495, 175, 180}},
                    {"pitcherPainting", {705, 45, 225, 275}}},
                   {}},
        ScreenCase{"Ending", BScreen::Ending, Nothing, {{"Ending blackout", {0, 0, 1920, 1080}}},
                   {"Close", "Left view"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Follows real taps in and back out again. Each step waits for the screen to settle, because the
// element tapped next exists only on the screen just reached.
TEST_F(BStageUIScreensTest, TappedHotspotsSendTheirKeys) {
    Launch();
    Show(BScreen::Bedroom);
    Tap("floor");
    EXPECT_TRUE(SettlesOn(BScreen::Floor));
    Tap("Close");
    EXPECT_TRUE(SettlesOn(BScreen::Bedroom));

    // Jumps straight to another room, so the second chain does not depend on a walk there from the
    // bedroom.
    Show(BScreen::Living1);
    Tap("Desk painting overview");
    EXPECT_TRUE(SettlesOn(BScreen::Desk));
    Tap("Close");
    EXPECT_TRUE(SettlesOn(BScreen::Living1));
    Tap("Right view");
    EXPECT_TRUE(SettlesOn(BScreen::Living2));
    Tap("Left view");
    EXPECT_TRUE(SettlesOn(BScreen::Living1));
}

// The starting screens are put up by Show and not entered from the screens they return to, so the
// destination cannot come from a path the player walked.
TEST_F(BStageUIScreensTest, CloseButtonsReturnToTheirScreens) {
    Launch();
    for (const auto& [from, to] : {std::pair{BScreen::Portrait, BScreen::Living3},
                                   std::pair{BScreen::MatchesPickup, BScreen::MatchesFloor},
                                   std::pair{BScreen::MothScene, BScreen::Holder},
                                   std::pair{BScreen::PitcherPainting, BScreen::Desk}}) {
        Show(from);
        Tap("Close");
        // The enum is printed as a number, because a scoped enum has no stream operator of its
        // own.
        EXPECT_TRUE(SettlesOn(to)) << static_cast<int>(from);
    }
}

// Waits for bookRead instead of a screen: closing this page has to record the book as read, which
// a plain return would not do.
TEST_F(BStageUIScreensTest, TheBookPageClosesByFinishingTheBook) {
    Launch();
    Show(BScreen::BookPage);
    Tap("Close");
    EXPECT_TRUE(StepUntil([&] { return Progress().bookRead; }, 5.0));
}

TEST_F(BStageUIScreensTest, CloseButtonHidesBehindOverlaysButTheBakedMarkStaysCovered) {
    BStageController& c = Launch();
    Show(BScreen::PitcherPainting);
    ASSERT_NE(Find("Close"), nullptr);
    ASSERT_NE(Find("Close/Close artwork"), nullptr);
    ExpectAt("Cover baked close", {1684, 73, 58, 91});
    // From here an overlay is up. The button must go, but the patch over the mark painted into the
    // page must stay, or that mark would show through.
    c.Inspect(73);
    EXPECT_EQ(Find("Close"), nullptr);
    EXPECT_NE(Find("Cover baked close"), nullptr);

    // The patch belongs to the painting's screen, so it must not be carried over to another
    // close-up.
    Show(BScreen::Portrait);
    EXPECT_EQ(Find("Cover baked close"), nullptr);
}

TEST_F(BStageUIScreensTest, LockDigitsTurnWithoutTheGenericClick) {
    Launch();
    for (const auto& [screen, key, digit] :
         {std::tuple{BScreen::DoorC, "moth2", "moth digit 2"},
          std::tuple{BScreen::SideboardLock, "side1", "side digit 1"}}) {
        Show(screen);
        // Joining both locks' digits lets one comparison serve either screen. It is read anew on
        // each pass, so the digit turned on the first lock does not disturb the check of the
        // second.
        const std::string before = Progress().mothDigits + Progress().sideboardDigits;
        const std::size_t clicks = Playing("MouseClick");
        Tap(key);
        EXPECT_NE(Progress().mothDigits + Progress().sideboardDigits, before) << key;
        EXPECT_EQ(Playing("MouseClick"), clicks) << key;
        Element* label = Find(digit);
        ASSERT_NE(label, nullptr) << digit;
        // One tap adds one, so a digit that starts at 0 reads 1. This checks the drawn label as
        // well as the record.
        EXPECT_EQ(label->GetBehaviour<Text>()->GetText(), "1") << digit;
    }
}

// The counterpart of the lock test above: these controls have no sound of their own and must play
// the generic click.
TEST_F(BStageUIScreensTest, ArrowsAndCloseButtonsClick) {
    Launch();
    for (const auto& [screen, key] :
         {std::pair{BScreen::Living3, "Left view"}, std::pair{BScreen::Cups, "Close"}}) {
        Show(screen);
        // One click voice at a time, so the last one has to end first.
        ASSERT_TRUE(StepUntil([&] { return Playing("MouseClick") == 0; }, 3.0));
        Tap(key);
        // Read right after the tap with no further stepping, while the click is still sounding.
        EXPECT_EQ(Playing("MouseClick"), 1u) << key;
    }
}

TEST_F(BStageUIScreensTest, SolvedMothLockShowsTheEscapeOnlyOnceTheExitHasOpened) {
    BStageController& c = Launch();
    // One turn short of the solution: tapping moth3 takes the last digit from 7 to 8 and gives
    // "0328".
    Show(BScreen::DoorC, [](auto& p) { p.mothDigits = "0327"; });
    Tap("moth3");
    ASSERT_TRUE(Progress().CanEscape());
    ASSERT_TRUE(c.Actions().ExitOpening());
    // While the exit opens the digits stay drawn, but neither escape nor Close is offered, so the
    // player can neither leave early nor back out of the solved lock.
    EXPECT_NE(Find("moth3"), nullptr);
    EXPECT_EQ(Find("escape"), nullptr);
    EXPECT_EQ(Find("Close"), nullptr);
    // The escape hotspot replaces the digits only when the opening has run its course, hence the
    // wait before looking again.
    ASSERT_TRUE(StepUntil([&] { return !c.Actions().ExitOpening(); }, 10.0));
    ExpectAt("escape", {345, 0, 630, 1080});
    EXPECT_EQ(Find("moth3"), nullptr);
}

// A kettle state and what its four heater buttons must show. The stage and the step go into the
// record as they are.
struct HeaterCase {
    std::int32_t stage;
    std::int32_t step;
    // Read at indices 0 to 3 without a bounds check, so each row needs four entries.
    std::vector<bool> pressed;
    // One flag for all four buttons: during heating even the buttons already pressed keep their
    // hotspot.
    bool clickable;
};

TEST_F(BStageUIScreensTest, HeaterButtonsShowPressedStepsAndTakeTapsOnlyWhileHeating) {
    Launch();
    // The stage decides before the step does. In stage 1 a step of 2 shows buttons 0 and 1
    // pressed, while in stage 2 all four show pressed although the step is 0.
    const std::vector<HeaterCase> cases{
        {0, 0, {false, false, false, false}, false},
        {1, 2, {true, true, false, false}, true},
        {2, 0, {true, true, true, true}, false},
    };
    for (const HeaterCase& heater : cases) {
        Show(BScreen::Kettle, [&](auto& p) {
            p.kettleStage = heater.stage;
            p.heatStep = heater.step;
        });
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string index = std::to_string(i);
            EXPECT_EQ(Find("Pressed heater button " + index) != nullptr, heater.pressed[i])
                << heater.stage << " " << i;
            EXPECT_EQ(Find("heat" + index) != nullptr, heater.clickable)
                << heater.stage << " " << i;
        }
    }
    // Relies on the last row of the loop, stage 2, still being on show. A row added at the end
    // would change what is checked here.
    ExpectAt("pour", {605, 65, 820, 685});
    // Step 1 means that button 0 is done and button 1 is next, so the tap on heat1 below is the
    // one that moves the step to 2.
    Show(BScreen::Kettle, [](auto& p) {
        p.kettleStage = 1;
        p.heatStep = 1;
    });
    ExpectAt("heat1", {969, 915, 42, 44});
    ExpectAt("heat3", {922, 876, 42, 44});
    Tap("heat1");
    EXPECT_EQ(Progress().heatStep, 2);
    EXPECT_NE(Find("Pressed heater button 1"), nullptr);
}

}  // namespace
}  // namespace qm
