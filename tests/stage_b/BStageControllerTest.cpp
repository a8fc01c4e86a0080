/*
 * Plays the stage through its action keys, from one whole escape to single rules for refusals,
 * sounds, overlays and the inventory. Keys go to the controller, which changes one shared progress
 * record; the tests read that record, the notices, the showcased item and the sounds that are
 * playing. Most of the smaller tests launch a new game and then set the record by hand to reach
 * their situation without playing up to it. Two parameter tables hold the refusals and the key
 * sounds, so a new case is one more row. Keys are refused while an overlay is open or a sequence
 * runs, so the helpers close and wait before the next key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "content/RecordJson.h"
#include "platform/LogCapture.h"
#include "platform/ui/Element.h"
#include "platform/ui/ProblemScreen.h"
#include "stage_b/BAction.h"
#include "stage_b/BStageControllerTestGame.h"

namespace qm {
namespace {

// Helpers that do what a player does, through the controller's own calls. An ASSERT that fails
// inside one returns from that helper alone, and the test goes on after it.
class BStageControllerTest : public test::BStageTestGame {
protected:
    // Taps the item's inventory slot, turning the inventory page to it first.
    void Select(BItem item) {
        BStageController& c = Controller();
        const auto& inventory = Progress().inventory;
        // Slots follow the order of the inventory, not the item numbers, so the position has to be
        // searched for.
        const auto found = std::find(inventory.begin(), inventory.end(), static_cast<int>(item));
        ASSERT_NE(found, inventory.end());
        const auto position = static_cast<std::int32_t>(found - inventory.begin());
        // With six items to a page, position 6 is page 1, and 6 - 1 * 6 = 0 is its slot there.
        const std::int32_t page = position / BStageProgress::ItemsPerPage;
        while (Progress().inventoryPage != page) {
            c.InventoryPage(Progress().inventoryPage < page ? 1 : -1);
        }
        // A tap on the selected item would deselect it, so it is left alone when it is already
        // chosen.
        if (Progress().selectedItem != static_cast<std::int32_t>(item)) {
            c.SelectItem(position - page * BStageProgress::ItemsPerPage);
        }
        ASSERT_TRUE(Progress().HasSelected(item));
    }
    // Takes an item and closes its showcase, because the next key would be refused while it is
    // open.
    void Collect(const char* key, BItem item) {
        Controller().Act(key);
        ASSERT_EQ(Controller().ShowcasedItem(), item) << key;
        Controller().CloseShowcase();
    }
    // Steps until the running sequence is over, for at most 20 seconds. Call it after any key that
    // starts one, or the keys that follow are lost.
    void Settle() {
        ASSERT_TRUE(StepUntil([&] { return !Controller().Transitioning(); }, 20.0));
    }
    // Goes to the screen the record names as the way back, and makes that screen its own return.
    void Back() { Controller().Open(Progress().returnScreen, Progress().returnScreen); }
    // For the dials, where each press moves a digit on by one.
    void Press(const char* key, int times) {
        for (int i = 0; i < times; ++i) {
            Controller().Act(key);
        }
    }
};

// The order matters throughout: each item opens the way to the next, and a skipped or refused step
// shows up as a failed check further on.
TEST_F(BStageControllerTest, TheWholeEscapeEndsOnTheTitleWithNothingHeld) {
    UseShortFilm();
    BStageController& c = Launch();
    ASSERT_EQ(Progress().screen, BScreen::Cabinet);

    c.Act("cabinet");
    ASSERT_TRUE(c.NarrationActive());
    c.Act("cabinet");  // sentences still appearing: no hurry
    EXPECT_FALSE(c.Transitioning());
    // The cabinet moves on only after the last sentence, so the narration has to run to its end
    // first.
    ASSERT_TRUE(StepUntil([&] { return c.Narration()->IsComplete(); }, 30.0));
    c.Act("cabinet");
    ASSERT_TRUE(c.Transitioning());
    Settle();
    EXPECT_TRUE(Progress().cabinetStoryDone);

    c.Act("drawer2");
    c.Act("book");
    EXPECT_EQ(Progress().screen, BScreen::BookCover);
    c.Act("openBook");
    c.Act("finishBook");
    EXPECT_TRUE(c.Transitioning());
    Settle();
    EXPECT_EQ(Progress().screen, BScreen::Bedroom);
    EXPECT_TRUE(Progress().introComplete);
    EXPECT_EQ(c.UI()->TransitionText(), nullptr);

    c.Act("floor");
    Collect("takeScrewdriver", BItem::Screwdriver);
    Back();
    c.Act("sink");
    // Tools act only while selected, so each use of one is preceded by a Select.
    Select(BItem::Screwdriver);
    c.Act("screw0");
    c.Act("screw1");
    c.Act("sinkLeftDoor");
    Collect("takeBedroomKey", BItem::BedroomKey);
    Back();

    c.Act("doorA");
    Select(BItem::BedroomKey);
    // The first press spends the key and stays at the door; the second walks through. Door B below
    // works the same way.
    c.Act("unlockA");
    EXPECT_EQ(Progress().screen, BScreen::DoorA);
    EXPECT_FALSE(Progress().Own(BItem::BedroomKey));
    c.Act("unlockA");
    EXPECT_EQ(Progress().screen, BScreen::Living2);
    EXPECT_TRUE(Progress().roomTurned);

    // The four living room views form a ring. From Living2 this turns to Living1 with the desk,
    // two steps the other way reach Living3 with the bookshelf, and one step back is Living2
    // again.
    c.MoveView(-1);
    c.Act("desk");
    Collect("takePitcher", BItem::Pitcher);
    Back();
    c.MoveView(1);
    c.MoveView(1);
    c.Act("bookshelf");
    c.Act("bookSyringe");
    Collect("takeSyringe", BItem::Syringe);
    Back();
    c.MoveView(-1);
    c.Act("bedroom");
    c.Act("cups");
    Select(BItem::Pitcher);
    c.Act("fillPitcher");
    // A filled pitcher holds two pours, just what the kettle needs: one before heating and one
    // after.
    EXPECT_EQ(Progress().pitcherFill, 2);
    Back();
    c.Act("enterLiving");

    c.MoveView(-1);
    c.Act("desk");
    // The kettle goes from stage 0 to 1 with the first pour, to 2 with the four heater buttons in
    // order, to 3 with the second pour, and to 4 when the syringe draws.
    c.Act("kettle");
    c.Act("pour");
    for (const char* key : {"heat0", "heat1", "heat2", "heat3"}) {
        c.Act(key);
    }
    c.Act("pour");
    Select(BItem::Syringe);
    // The same key draws water instead of pouring it when the syringe is selected.
    c.Act("pour");
    EXPECT_TRUE(Progress().syringeFull);
    EXPECT_EQ(Progress().kettleStage, 4);
    c.Open(BScreen::Living1, BScreen::Living1);

    c.MoveView(-1);
    ASSERT_EQ(Progress().screen, BScreen::Living4);
    c.Act("sideboard");
    c.Act("rightDoor");
    // The study key can't be taken while the door is still swinging.
    Settle();
    Collect("takeStudyKey", BItem::StudyKey);
    c.Act("leftDoor");
    ASSERT_EQ(Progress().screen, BScreen::SideboardLock);
    // The lock takes 2, 6 and 5 and lets go by itself on the last press. Settle then covers both
    // the hold on the lock and the swing of the door.
    Press("side0", 2);
    Press("side1", 6);
    Press("side2", 5);
    Settle();
    EXPECT_EQ(Progress().screen, BScreen::Sideboard);
    EXPECT_TRUE(Progress().sideboardLeftOpen);
    Collect("takeWrench", BItem::Wrench);
    Back();

    // Two steps back from Living4 pass Living3 and end on Living2, where door B is.
    c.MoveView(-1);
    c.MoveView(-1);
    Select(BItem::StudyKey);
    c.Act("doorB");
    c.Act("doorB");
    ASSERT_EQ(Progress().screen, BScreen::Study);
    c.Act("studyShelf");
    Collect("takeCandle", BItem::Candle);
    Back();
    c.Act("leaveStudy");

    c.MoveView(1);
    c.MoveView(1);
    c.Act("curtain");
    // The wrench loosens the bolt, without which the curtain can't be closed.
    Select(BItem::Wrench);
    c.Act("curtainBolt");
    c.Act("closeCurtain");
    // Runs through the fall, the dark room and its sentence, which end on the matches.
    Settle();
    ASSERT_EQ(Progress().screen, BScreen::MatchesFloor);
    c.Act("matchesPickup");
    EXPECT_EQ(c.ShowcasedItem(), BItem::Matches);
    c.CloseShowcase();
    // Putting the showcase away leaves the floor by itself, so no Back is needed here.
    EXPECT_EQ(Progress().screen, BScreen::Living4);

    c.MoveView(-1);
    c.MoveView(-1);
    c.Act("holder");
    Select(BItem::Candle);
    c.Act("placeCandle");
    Select(BItem::Matches);
    c.Act("lightCandle");
    // Lighting the candle starts the moth's flight, and the moth can be taken only once it has
    // landed.
    Settle();
    Collect("takeMoth", BItem::Moth);
    Back();

    c.MoveView(-1);
    c.Act("specimen");
    Select(BItem::Moth);
    c.Act("placeMoth");
    // This uses the water drawn at the kettle; an empty syringe would leave the moth closed.
    Select(BItem::Syringe);
    c.Act("injectMoth");
    EXPECT_TRUE(Progress().mothOpen);
    Back();

    c.MoveView(1);
    // Door B is already unlocked, so one press is enough this time.
    c.Act("doorB");
    c.Act("doorC");
    // The first dial stays at 0, so three, two and eight presses make 0328, and the last one
    // starts the reveal.
    Press("moth1", 3);
    Press("moth2", 2);
    Press("moth3", 8);
    EXPECT_TRUE(c.Actions().ExitOpening());
    Settle();
    c.Act("escape");
    EXPECT_FALSE(session_.music.IsPlaying());
    ASSERT_TRUE(StepUntil([&] { return LeftForTitle(); }, 30.0));
    // One more frame lets the title come up before the hand-off is checked.
    Step();
    EXPECT_EQ(session_.handOff.ReturningProgress, nullptr);
    EXPECT_EQ(session_.handOff.ReturningNarration, nullptr);
}

// A stage set just before the refusal, the key, and the notice it must show (or none).
struct Refusal {
    // Becomes the end of the test's name, so gtest needs it to be unique and made of letters,
    // digits and underscores.
    const char* name;
    // Runs on the live record after the launch, so it can set up states without passing the checks
    // of the keys.
    std::function<void(BStageProgress&)> arrange;
    const char* key;
    // Null means that the key is turned down in silence.
    const char* notice;
};

// Joins the stage fixture to gtest's parameters, so each row of the table runs in a game of its
// own.
class BStageRefusalTest : public BStageControllerTest,
                          public ::testing::WithParamInterface<Refusal> {};

TEST_P(BStageRefusalTest, TellsWhyOnlyWhereItShouldAndForTwoAndAHalfSeconds) {
    const Refusal refusal = GetParam();
    BStageController& c = Launch();
    refusal.arrange(Progress());
    c.Act(refusal.key);
    if (refusal.notice == nullptr) {
        EXPECT_FALSE(c.Feedback().has_value());
        return;
    }
    ASSERT_EQ(c.Feedback(), std::string(refusal.notice));
    // At 2.4 seconds the notice must still stand and at 2.6 be gone, which puts its life of 2.5
    // between the two.
    StepFor(2.4);
    EXPECT_TRUE(c.Feedback().has_value());
    StepFor(0.2);
    EXPECT_FALSE(c.Feedback().has_value());
}

// Selects a pitcher with the given number of pours left, at the kettle in the given stage. A fill
// and stage of 1 and 1 means one pour made and the water not yet heated.
void WithPitcher(BStageProgress& p, std::int32_t fill, std::int32_t kettle) {
    p.Add(BItem::Pitcher);
    p.selectedItem = static_cast<std::int32_t>(BItem::Pitcher);
    p.pitcherFill = fill;
    p.kettleStage = kettle;
    p.screen = BScreen::Kettle;
}

// Only mistakes that a player needs explained get a notice. The rows without one pin the silence,
// so that a new message can't slip in unseen.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BStageRefusalTest,
    ::testing::Values(Refusal{"FillWithNothingSelected", [](BStageProgress&) {}, "fillPitcher",
                              BStageController::FillRefusal},
                      Refusal{"FillAfterTheKettleWasUsed",
                              [](BStageProgress& p) { WithPitcher(p, 0, 1); }, "fillPitcher",
                              BStageController::FillRefusal},
                      Refusal{"PourWithNothingSelected", [](BStageProgress&) {}, "pour",
                              BStageController::PourRefusal},
                      Refusal{"PourBeforeTheHeaterSequence",
                              [](BStageProgress& p) { WithPitcher(p, 1, 1); }, "pour",
                              BStageController::PourRefusal},
                      Refusal{"SyringeBeforeTheWarmWater",
                              [](BStageProgress& p) {
                                  // The kettle is still at stage 0 here, with no warm water to
                                  // draw.
                                  p.Add(BItem::Syringe);
                                  p.selectedItem = static_cast<std::int32_t>(BItem::Syringe);
                              },
                              "pour", nullptr},
                      Refusal{"FirstWrongHeaterButton",
                              [](BStageProgress& p) { p.kettleStage = 1; }, "heat2", nullptr},
                      Refusal{"WrongHeaterButtonAfterARightOne",
                              [](BStageProgress& p) {
                                  // Step 1 says that heat0 was pressed, so heat1 is due and a
                                  // second heat0 throws the sequence back. The row before it has
                                  // no progress to lose and stays silent.
                                  p.kettleStage = 1;
                                  p.heatStep = 1;
                              },
                              "heat0", BStageController::HeatResetNotice}),
    [](const auto& test) { return std::string(test.param.name); });

// The second notice comes at 2.0 seconds and still stands at 4.4, long after the first would have
// ended at 2.5; at 4.6 it is gone.
TEST_F(BStageControllerTest, ASecondNoticeReplacesTheFirstForAFullLifeAndRevealsAnew) {
    BStageController& c = Launch();
    c.Act("fillPitcher");
    const auto first = c.TextReveal(BStageController::FeedbackReveal, c.Feedback().value());
    StepFor(2.0);
    c.Act("pour");
    EXPECT_EQ(c.Feedback(), std::string(BStageController::PourRefusal));
    // A different reveal means that the new text appears from its beginning and doesn't take over
    // how far the old one had got.
    EXPECT_NE(c.TextReveal(BStageController::FeedbackReveal, BStageController::PourRefusal), first);
    StepFor(2.4);
    EXPECT_TRUE(c.Feedback().has_value());
    StepFor(0.2);
    EXPECT_FALSE(c.Feedback().has_value());
}

// The event each key must post, from a stage where it is accepted.
struct KeySound {
    const char* key;
    // Puts the record in a state where the key is accepted, since a refused key wouldn't make the
    // sound.
    std::function<void(BStageProgress&)> arrange;
    const char* event;
};

class BStageKeySoundTest : public BStageControllerTest,
                           public ::testing::WithParamInterface<KeySound> {};

TEST_P(BStageKeySoundTest, PostsItsOwnEventOnTheControllersObject) {
    const KeySound sound = GetParam();
    BStageController& c = Launch();
    sound.arrange(Progress());
    // Counted before the key, so a sound that is already playing can't pass for the new one.
    const std::size_t before = Playing(sound.event);
    c.Act(sound.key);
    EXPECT_EQ(Playing(sound.event), before + 1) << sound.key;
}

// Adds the item and selects it, as the keys look at the selected item and not just at what is
// owned.
void Holding(BStageProgress& p, BItem item) {
    p.Add(item);
    p.selectedItem = static_cast<std::int32_t>(item);
}

// Some keys appear twice, because the sound depends on the state. The mask has one bit for each
// drawer: drawer1 is bit 1, so a mask of 2 means it stands open and the key closes it.
INSTANTIATE_TEST_SUITE_P(
    Sounds, BStageKeySoundTest,
    ::testing::Values(
        KeySound{"drawer1", [](BStageProgress&) {}, "DrawerOpen"},
        KeySound{"drawer1", [](BStageProgress& p) { p.drawerMask = 2; }, "DrawerClose"},
        KeySound{"openBook", [](BStageProgress&) {}, "Flip"},
        KeySound{"screw1", [](BStageProgress& p) { Holding(p, BItem::Screwdriver); }, "ScrewTurn"},
        KeySound{"sinkRightDoor", [](BStageProgress& p) { p.sinkOpen = true; }, "CabinetOpen"},
        KeySound{"sinkLeftDoor",
                 [](BStageProgress& p) {
                     p.sinkOpen = true;
                     p.sinkLeftOpen = true;
                 },
                 "CabinetClose"},
        KeySound{"fillPitcher", [](BStageProgress& p) { Holding(p, BItem::Pitcher); }, "WaterFill"},
        KeySound{"unlockA", [](BStageProgress& p) { Holding(p, BItem::BedroomKey); }, "Key"},
        KeySound{"unlockA", [](BStageProgress& p) { p.doorAUnlocked = true; }, "DoorCreak"},
        KeySound{"bedroom", [](BStageProgress&) {}, "DoorCreak"},
        KeySound{"leaveStudy", [](BStageProgress&) {}, "DoorCreak"},
        KeySound{"pour", [](BStageProgress& p) { WithPitcher(p, 2, 0); }, "WaterPour"},
        KeySound{"heat3",
                 [](BStageProgress& p) {
                     // Step 3 means that heat0 to heat2 are done, so heat3 completes the row and
                     // the water boils instead of the button just clicking.
                     p.kettleStage = 1;
                     p.heatStep = 3;
                 },
                 "WaterBoilReady"},
        KeySound{"heat0", [](BStageProgress&) {}, "MouseClick"},
        KeySound{"drawWater",
                 [](BStageProgress& p) {
                     // Stage 3 comes after the second pour, when there is water to draw.
                     Holding(p, BItem::Syringe);
                     p.kettleStage = 3;
                 },
                 "WaterDraw"},
        KeySound{"placeCandle", [](BStageProgress& p) { Holding(p, BItem::Candle); },
                 "CandlePlace"},
        KeySound{"lightCandle",
                 [](BStageProgress& p) {
                     Holding(p, BItem::Matches);
                     p.curtainClosed = true;
                     p.candlePlaced = true;
                 },
                 "CandleIgnite"},
        KeySound{"injectMoth",
                 [](BStageProgress& p) {
                     Holding(p, BItem::Syringe);
                     p.mothPlaced = true;
                     p.syringeFull = true;
                 },
                 "SpecimenInject"},
        KeySound{"bookSyringe", [](BStageProgress&) {}, "Flip"},
        KeySound{"curtainBolt", [](BStageProgress& p) { Holding(p, BItem::Wrench); }, "ScrewTurn"},
        KeySound{"side0", [](BStageProgress&) {}, "NumberClick"},
        KeySound{"moth2", [](BStageProgress&) {}, "NumberClick"},
        KeySound{"rightDoor", [](BStageProgress&) {}, "DrawerOpen"},
        KeySound{"rightDoor", [](BStageProgress& p) { p.sideboardRightOpen = true; },
                 "DrawerClose"}),
    [](const auto& test) {
        // A key alone can repeat, and the index makes each name unique: the first row becomes
        // drawer1_DrawerOpen_0.
        return std::string(test.param.key) + "_" + test.param.event + "_" +
               std::to_string(test.index);
    });

TEST_F(BStageControllerTest, KeysAreRefusedBehindEveryOverlayAndDuringSequences) {
    BStageController& c = Launch();
    // Compares the whole record as text, so a change in any stored field is caught. The text is
    // taken inside the call, after the overlay or swing has begun, so what that changed itself
    // doesn't count.
    const auto unchanged = [&](const char* state) {
        const std::string before = RecordJson::Text(Progress());
        c.Act("drawer0");
        c.Open(BScreen::Bedroom, BScreen::Bedroom);
        EXPECT_EQ(RecordJson::Text(Progress()), before) << state;
    };
    c.ToggleMenu();
    unchanged("pause menu");
    c.ToggleMenu();
    Progress().screen = BScreen::Living2;
    c.Act("firePainting");
    EXPECT_EQ(c.InspectionPage(), 113);
    unchanged("inspection");
    c.CloseInspection();
    Progress().screen = BScreen::Floor;
    c.Act("takeScrewdriver");
    unchanged("showcase");
    c.CloseShowcase();
    Progress().screen = BScreen::Sideboard;
    c.Act("rightDoor");
    unchanged("door swing");
}

TEST_F(BStageControllerTest, DrawersAfterTheBookOnlyMarkTheStoryAndStaySilent) {
    BStageController& c = Launch();
    // With the intro over, the drawers no longer open: the mask stays 0 and nothing is heard, but
    // the cabinet story is still marked as started.
    Progress().introComplete = true;
    c.Act("drawer0");
    EXPECT_TRUE(Progress().cabinetStoryStarted);
    EXPECT_EQ(Progress().drawerMask, 0);
    EXPECT_EQ(Playing("DrawerOpen"), 0u);
}

TEST_F(BStageControllerTest, PickupsLeaveTheViewOnTheirScreenEvenWhenNothingIsTaken) {
    BStageController& c = Launch();
    // The screen is set by hand, without the book key that leads here in the whole escape. Nothing
    // is given and no showcase opens, yet the view still returns to the shelf and can't get stuck.
    Progress().screen = BScreen::SyringePickup;
    c.Act("takeSyringe");
    EXPECT_EQ(Progress().screen, BScreen::Bookshelf);
    EXPECT_FALSE(Progress().Own(BItem::Syringe));
    EXPECT_FALSE(c.ShowcasedItem().has_value());
}

TEST_F(BStageControllerTest, InventorySlotsCountFromTheShownPage) {
    BStageController& c = Launch();
    // Seven items fill the first page of six and put one, number 6, on the second.
    for (int item = 0; item < 7; ++item) {
        Progress().Add(static_cast<BItem>(item));
    }
    c.InventoryPage(1);
    EXPECT_EQ(Progress().inventoryPage, 1);
    // There is no third page, so turning on from the last one changes nothing.
    c.InventoryPage(1);
    EXPECT_EQ(Progress().inventoryPage, 1);
    // Slot 2 of page 1 is position 8, past the seven held, so the tap selects nothing.
    c.SelectItem(2);
    EXPECT_EQ(Progress().selectedItem, -1);
    c.SelectItem(0);
    EXPECT_EQ(Progress().selectedItem, 6);
    c.SelectItem(0);
    EXPECT_EQ(Progress().selectedItem, -1);
}

// Tab and the pad's X step through the held items, then to none, turning the page to each.
TEST_F(BStageControllerTest, NextItemStepsThroughTheInventoryAndBackToNone) {
    BStageController& c = Launch();
    Input& input = engine_->GetInput();
    // Down for a frame and up for a frame, so that every call is a separate press.
    const auto next = [&] {
        input.InjectKeyDown(Key::NextItem);
        Step();
        input.InjectKeyUp(Key::NextItem);
        Step();
    };
    next();
    EXPECT_EQ(Progress().selectedItem, -1) << "nothing held, nothing to select";
    for (int item = 0; item < 7; ++item) {
        Progress().Add(static_cast<BItem>(item));
    }
    for (int item = 0; item < 7; ++item) {
        next();
        EXPECT_EQ(Progress().selectedItem, item);
        // Items 0 to 5 are on page 0 and item 6 on page 1; the page has to follow, or the selected
        // item would be out of sight.
        EXPECT_EQ(Progress().inventoryPage, item / BStageProgress::ItemsPerPage);
    }
    // After the last item comes none, and the press after that starts again at the first.
    next();
    EXPECT_EQ(Progress().selectedItem, -1);
    next();
    EXPECT_EQ(Progress().selectedItem, 0);

    c.ToggleMenu();
    next();
    EXPECT_EQ(Progress().selectedItem, 0) << "refused behind the menu";
}

// The cabinet isn't part of the ring, so turning there does nothing. In the ring, one step back
// from Living1 wraps to Living4 and two steps on reach Living2.
TEST_F(BStageControllerTest, ViewsTurnBothWaysOnlyInTheLivingRoom) {
    BStageController& c = Launch();
    c.MoveView(1);
    EXPECT_EQ(Progress().screen, BScreen::Cabinet);
    Progress().screen = BScreen::Living1;
    c.MoveView(-1);
    EXPECT_EQ(Progress().screen, BScreen::Living4);
    c.MoveView(1);
    c.MoveView(1);
    EXPECT_EQ(Progress().screen, BScreen::Living2);
}

TEST_F(BStageControllerTest, ShowcaseWaitsForTheMenuAndThenDismissesItself) {
    BStageController& c = Launch();
    Progress().screen = BScreen::Floor;
    c.Act("takeScrewdriver");
    StepFor(1.0);
    c.ToggleMenu();
    // These five seconds would outlast the showcase if its clock ran under the menu. One second
    // before it and 2.4 after leave the item up, and 0.2 more ends it.
    StepFor(5.0);
    EXPECT_EQ(c.ShowcasedItem(), BItem::Screwdriver);
    c.ToggleMenu();
    StepFor(2.4);
    EXPECT_TRUE(c.ShowcasedItem().has_value());
    StepFor(0.2);
    EXPECT_FALSE(c.ShowcasedItem().has_value());
}

TEST_F(BStageControllerTest, AnUnknownKeyOnlyRebuildsAndIsLogged) {
    BStageController& c = Launch();
    const std::string before = RecordJson::Text(Progress());
    Element* frame = c.UI()->Content();
    const LogCapture log;
    // Keys are matched with their case, so the capital makes this an unknown one.
    c.Act("Cabinet");
    EXPECT_EQ(RecordJson::Text(Progress()), before);
    // A new content element shows that the screen was rebuilt although the record stayed the same.
    EXPECT_NE(c.UI()->Content(), frame);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             std::string(BStageController::UnknownActionWarning) + "Cabinet"));
}

// The keys are the action table's own names, each once.
TEST(BActionTest, EveryKeyNamesItsOwnAction) {
    std::set<std::string_view> keys;
    for (std::size_t index = 0; index < BActionKeys.size(); ++index) {
        // Relies on the actions counting up from 0 in the order of the key table. One added in the
        // wrong place breaks the round trip.
        const auto action = static_cast<BAction>(index);
        EXPECT_EQ(BActionOf(KeyOf(action)), action) << KeyOf(action);
        // The set refuses a key it already has, which catches two actions sharing one name.
        EXPECT_TRUE(keys.insert(KeyOf(action)).second) << "twice: " << KeyOf(action);
    }
    EXPECT_EQ(BActionOf("takescrewdriver"), std::nullopt);
    EXPECT_EQ(BActionOf(""), std::nullopt);
}

TEST_F(BStageControllerTest, MissingTypographyDisablesTheStageBeforeBuildingAnything) {
    StartEngine();
    const LogCapture log;
    GameObject& object = engine_->CreateObject("Bare");
    // The scene references are left empty, so there is no typography, and the controller has
    // already switched itself off when this call returns.
    auto& controller = object.AddBehaviour<BStageController>(BStageSceneReferences{}, session_);
    EXPECT_FALSE(controller.Enabled());
    EXPECT_EQ(controller.UI(), nullptr);
    // Exactly one entry: the stage stops at the first problem and doesn't add errors that merely
    // follow from it.
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_EQ(log.Entries().front().message, std::string("Cannot go on: ") +
                                                 BStageScene::SceneFile + ": " +
                                                 BStageController::MissingTypographyError);
    EXPECT_NE(engine_->FindObject(ProblemScreen::ObjectName), nullptr);
    // Even a stage that cannot run counts as gameplay: the title skips its intro afterwards.
    EXPECT_TRUE(session_.moth.introComplete);
}

}  // namespace
}  // namespace qm
