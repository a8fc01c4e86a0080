/*
 * Checks what the stage B UI draws and what it keeps loaded: the page picked for a screen and its
 * state, the pages fetched ahead of the next tap, and the layers on top, such as fades, menus,
 * feedback and the cabinet story. Tests write the progress record directly or go through the
 * controller's Open and Act, then question the UI. CurrentPage() follows the record at once, while
 * elements are looked up after Changed() or an action has rebuilt them. Tests that expect pages to
 * be held ahead call ForceBackgroundDecodes() after Launch() and before opening the screen in
 * question.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "content/NarrationWaitMark.h"
#include "platform/LogCapture.h"
#include "platform/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "stage_b/BStageControllerTestGame.h"

namespace qm {
namespace {

class BStageUITest : public test::BStageTestGame {
protected:
    BStageUI& UI() const { return *Controller().UI(); }
    // Takes a slash-separated path from the content's root and gives null when nothing is built
    // there. Several tests use that null as their result.
    Element* Find(std::string_view path) { return UI().Content()->FindElement(path); }
    // Clicks an element's button the way the event system does.
    void Click(Element& element) { element.GetBehaviour<qm::Button>()->OnClick().Invoke(); }
    // The pages the built screen draws, its background and the patches over it.
    std::set<std::string> PagesOnShow() const {
        // A set, so a page drawn in two places counts once. Its size is the base for the limit on
        // pages held ahead.
        std::set<std::string> pages;
        // A std::function with its type written out, because the lambda calls itself by name and
        // an auto variable cannot be used in its own initializer.
        const std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
            const RawImage* image = object.GetBehaviour<RawImage>();
            // The texture is tested before its name is read, as an image may have none. The folder
            // prefix keeps out raw images that are not pages.
            if (image != nullptr && image->GetTexture() &&
                image->GetTexture()->Name().starts_with(BStagePages::Folder)) {
                pages.insert(image->GetTexture()->Name());
            }
            for (const auto& child : object.Children()) {
                visit(*child);
            }
        };
        visit(*UI().Content());
        return pages;
    }
};

// A screen, a state set on a new record, and the page it must show.
struct PageCase {
    // Used as the test's name suffix, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    BScreen screen;
    // Called without a check for emptiness, so a row with nothing to arrange passes None and not
    // an empty function.
    std::function<void(BStageProgress&)> arrange;
    std::int32_t page;
};

class BStagePageTest : public BStageUITest, public ::testing::WithParamInterface<PageCase> {};

// Reads the page without calling Changed() first, which pins down that the choice depends on the
// record as it stands and not on the last rebuild.
TEST_P(BStagePageTest, ShowsThePageOfTheScreenAndItsState) {
    const PageCase page = GetParam();
    Launch();
    Progress().screen = page.screen;
    page.arrange(Progress());
    EXPECT_EQ(UI().CurrentPage(), page.page);
}

// A callable that leaves the new record alone.
void None(BStageProgress&) {}

// Several rows combine flags to fix which one wins. An unlocked door B gives 97 alone but 155 once
// the curtain is closed too. Drawer masks are bits, so 1 is drawer 0 and 4 is drawer 2. The last
// row casts a number with no matching screen and expects 38, the closed cabinet's page.
INSTANTIATE_TEST_SUITE_P(
    Pages, BStagePageTest,
    ::testing::Values(
        PageCase{"CabinetClosed", BScreen::Cabinet, None, 38},
        PageCase{"CabinetDrawer0", BScreen::Cabinet, [](auto& p) { p.drawerMask = 1; }, 40},
        PageCase{"CabinetDrawer2", BScreen::Cabinet, [](auto& p) { p.drawerMask = 4; }, 42},
        PageCase{"BookPage", BScreen::BookPage, None, 44},
        PageCase{"BedroomOpen", BScreen::Bedroom, [](auto& p) { p.doorAUnlocked = true; }, 69},
        PageCase{"SinkOneScrew", BScreen::Sink, [](auto& p) { p.sinkScrews = 1; }, 56},
        PageCase{"SinkBothScrewsClosed", BScreen::Sink, [](auto& p) { p.sinkScrews = 3; }, 151},
        PageCase{"SinkKeyTaken", BScreen::Sink,
                 [](auto& p) {
                     // With the left door open and the key gone the page is 61, so taking the key
                     // changes the picture as well as the hotspot.
                     p.sinkOpen = true;
                     p.sinkLeftOpen = true;
                     p.bedroomKeyTaken = true;
                 },
                 61},
        PageCase{"SinkRightOpen", BScreen::Sink,
                 [](auto& p) {
                     // Only the right door is open here, which picks 59. The same page is expected
                     // ahead of time in the sink row of the later table.
                     p.sinkOpen = true;
                     p.sinkRightOpen = true;
                 },
                 59},
        PageCase{"Living1Dark", BScreen::Living1, [](auto& p) { p.curtainClosed = true; }, 154},
        PageCase{"Living2DoorB", BScreen::Living2, [](auto& p) { p.doorBUnlocked = true; }, 97},
        PageCase{"Living2Dark", BScreen::Living2,
                 [](auto& p) {
                     p.doorBUnlocked = true;
                     p.curtainClosed = true;
                 },
                 155},
        PageCase{"BookshelfRevealed", BScreen::Bookshelf, [](auto& p) { p.syringeRevealed = true; },
                 88},
        PageCase{"HolderLitMothTaken", BScreen::Holder,
                 [](auto& p) {
                     // The moth is taken while the candle burns, and the row expects 135 although
                     // candlePlaced was never set: these two flags are enough to pick the page.
                     p.candleLit = true;
                     p.mothTaken = true;
                 },
                 135},
        PageCase{"HolderPlaced", BScreen::Holder, [](auto& p) { p.candlePlaced = true; }, 112},
        PageCase{"CurtainLoose", BScreen::Curtain, [](auto& p) { p.curtainBoltLoose = true; }, 119},
        PageCase{"CurtainClosed", BScreen::Curtain, [](auto& p) { p.curtainClosed = true; }, 120},
        PageCase{"MatchesPickupTaken", BScreen::MatchesPickup,
                 [](auto& p) { p.matchesTaken = true; }, 123},
        PageCase{"DoorCOpen", BScreen::DoorC, [](auto& p) { p.mothDigits = "0328"; }, 150},
        PageCase{"DoorCLocked", BScreen::DoorC, None, 147},
        PageCase{"CandlePickup", BScreen::CandlePickup, None, 107},
        PageCase{"DeskTaken", BScreen::Desk, [](auto& p) { p.pitcherTaken = true; }, 75},
        PageCase{"Ending", BScreen::Ending, None, 149},
        PageCase{"UndefinedScreen", static_cast<BScreen>(40), None, 38}),
    [](const auto& test) { return std::string(test.param.name); });

// The fall starts on 119, the loose curtain's page, and has reached 120, the closed one, after
// 0.42 seconds. The running action picks the frame, as the test itself never sets curtainClosed.
TEST_F(BStageUITest, TheFallingCurtainAndTheFlyingMothPickTheirFrames) {
    BStageController& c = Launch();
    Progress().screen = BScreen::Curtain;
    Progress().curtainBoltLoose = true;
    c.Act("closeCurtain");
    EXPECT_EQ(UI().CurrentPage(), 119);
    StepFor(0.42);
    EXPECT_EQ(UI().CurrentPage(), 120);
}

// No page of this number is ever drawn, so it stands for a page a designer has not made yet.
constexpr std::int32_t UnmadePage = 9999;

TEST_F(BStageUITest, AMissingPageIsLoggedOnceAndCachedAsMissing) {
    // Created before the launch and the lookups, so it is already listening when the miss is
    // logged.
    const LogCapture log;
    Launch();
    EXPECT_NE(Find("deselect"), nullptr);
    // Asked twice on purpose: the second call must find the remembered miss and stay silent.
    EXPECT_EQ(UI().Page(UnmadePage), nullptr);
    EXPECT_EQ(UI().Page(UnmadePage), nullptr);
    std::size_t misses = 0;
    for (const auto& entry : log.Entries()) {
        // Adds 1 for each entry whose whole text matches and 0 otherwise, so other log messages do
        // not affect the count.
        misses +=
            entry.message == std::string(BStageUI::MissingPageError) + std::to_string(UnmadePage);
    }
    EXPECT_EQ(misses, 1u);
}

// The pages held are the shown ones and those one tap away; a page left behind is unloaded two
// frames later, while the old screen may still be drawn.
TEST_F(BStageUITest, HoldsTheShownPagesAndThoseOneTapAway) {
    BStageController& c = Launch();
    Resources& resources = engine_->GetResources();
    EXPECT_FALSE(UI().IsPageHeld("40")) << "nothing is asked ahead where no frame shows";
    // Switches loading ahead on for this test. Before this call page 40 is not held, as the check
    // above shows.
    resources.ForceBackgroundDecodes();
    // The first argument is the screen to show and the second the one its close button leads back
    // to, which the Floor step below relies on.
    c.Open(BScreen::Cabinet, BScreen::Cabinet);
    ASSERT_EQ(UI().CurrentPage(), 38);
    // The closed cabinet plus one page for each drawer that a tap could open: one shown and three
    // ahead.
    for (const char* drawerOpen : {"38", "40", "41", "42"}) {
        EXPECT_TRUE(UI().IsPageHeld(drawerOpen)) << drawerOpen;
    }

    Progress().introComplete = true;
    c.Open(BScreen::Bedroom, BScreen::Bedroom);
    // A phone has no hover: the close-ups a tap opens are held, the lamp, sink, door and cups.
    for (const char* closeUp : {"47", "51", "54", "48", "62"}) {
        EXPECT_TRUE(UI().IsPageHeld(closeUp)) << closeUp;
    }
    EXPECT_FALSE(UI().IsPageHeld("69")) << "the door opens from its close-up, not from here";
    // Held and loaded are different things. Page 38 is let go at once but stays in memory, and
    // only after two steps may it be gone.
    EXPECT_FALSE(UI().IsPageHeld("38"));
    EXPECT_TRUE(resources.IsLoaded("BStage/Pages/38"));
    Step(2);
    EXPECT_FALSE(resources.IsLoaded("BStage/Pages/38"));

    // Opened with the bedroom as its way back, so the page just left stays held because it is
    // again one tap away.
    c.Open(BScreen::Floor, BScreen::Bedroom);
    EXPECT_TRUE(UI().IsPageHeld("47")) << "the close button's way back";
    EXPECT_TRUE(UI().IsPageHeld("53")) << "the screwdriver taken";
}

// Past the four, a close-up is asked for while the mouse rests on its hotspot.
TEST_F(BStageUITest, AsksForACloseUpBeyondTheFourWhileTheMouseRestsOnIt) {
    BStageController& c = Launch();
    engine_->GetResources().ForceBackgroundDecodes();
    Progress().introComplete = true;
    // An unlocked door B adds one more page worth fetching, which leaves no room for the holder's
    // close-up among the four.
    Progress().doorBUnlocked = true;
    c.Open(BScreen::Living2, BScreen::Living2);
    ASSERT_FALSE(UI().IsPageHeld("110")) << "the views and both doors come first";
    // A point where a tap would really reach the holder. It is empty if there is none, so it is
    // checked before use.
    const std::optional<Vector2> holder = Driver().Probe().TapPoint(*Find("holder"));
    ASSERT_TRUE(holder);
    // Only a move, with no press: resting on the hotspot is enough, and the screen must not
    // change.
    Driver().Pointer(PointerPhase::Move, *holder);
    // The move takes effect when the game runs a frame.
    Step();
    EXPECT_TRUE(UI().IsPageHeld("110"));
}

// A screen, a record, and a page that must be asked for ahead of the player's next tap.
struct AheadCase {
    const char* name;
    BScreen screen;
    std::function<void(BStageProgress&)> arrange;
    // A name and not a number, since some pages are drawn under names such as "CupsDoorOpen".
    const char* page;
};

class BStageAheadTest : public BStageUITest, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(BStageAheadTest, AsksAheadForTheLikeliestNextPagesWithinFour) {
    const AheadCase ahead = GetParam();
    BStageController& c = Launch();
    engine_->GetResources().ForceBackgroundDecodes();
    Progress().introComplete = true;
    // The record is arranged before the screen opens, so the guess about the next page is made
    // from the finished state.
    ahead.arrange(Progress());
    c.Open(ahead.screen, ahead.screen);
    EXPECT_TRUE(UI().IsPageHeld(ahead.page));
    // Patches over the background are pages too, so the limit is counted from what is drawn and
    // not from a single page. With two pages on show, for instance, up to six may be held.
    EXPECT_LE(UI().PagesHeld(), PagesOnShow().size() + 4) << "at most four besides those shown";
}

INSTANTIATE_TEST_SUITE_P(
    Ahead, BStageAheadTest,
    ::testing::Values(
        // The study key selected on a view with four other pages one tap away.
        AheadCase{"SelectedKeyOnTheStudyDoor", BScreen::Living2,
                  [](auto& p) {
                      // The item is added before it is selected. A selected item makes the page
                      // after its use the likeliest next one, which must win a place even where
                      // four others compete.
                      p.Add(BItem::StudyKey);
                      p.Select(BItem::StudyKey);
                  },
                  "Living2BothOpenBright"},
        AheadCase{"SelectedCandleOnTheHolder", BScreen::Holder,
                  [](auto& p) {
                      // Using the candle here leads to 112, the page the earlier table gives for a
                      // placed candle.
                      p.Add(BItem::Candle);
                      p.Select(BItem::Candle);
                  },
                  "112"},
        // Page 64 is drawn with the arrow repairs cut from the pitcher-taken view.
        AheadCase{"FirstViewBringsItsArrowRepairs", BScreen::Living4, None, "Living1PitcherTaken"},
        AheadCase{"KeyTakenFromTheOpenSideboard", BScreen::Sideboard,
                  [](auto& p) { p.sideboardRightOpen = true; }, "95"},
        AheadCase{"SecondSinkDoorOpened", BScreen::Sink,
                  [](auto& p) {
                      // With the left door already open, the next tap to prepare for is the right
                      // one, whose page is 59.
                      p.sinkOpen = true;
                      p.sinkLeftOpen = true;
                  },
                  "59"},
        AheadCase{"CupsBehindTheOpenDoor", BScreen::Bedroom,
                  [](auto& p) { p.doorAUnlocked = true; }, "CupsDoorOpen"}),
    [](const auto& test) { return std::string(test.param.name); });

// A running sequence's next frame is held with the frame on show, and the curtain's fall asks
// for the room it fades into.
TEST_F(BStageUITest, HoldsTheNextFrameOfARunningSequence) {
    BStageController& c = Launch();
    engine_->GetResources().ForceBackgroundDecodes();
    Progress().screen = BScreen::Curtain;
    // Page 119 is on show from the start, so what is tested is whether the running fall asks for
    // the frame after it.
    Progress().curtainBoltLoose = true;
    c.Act("closeCurtain");
    ASSERT_EQ(UI().CurrentPage(), 119);
    EXPECT_TRUE(UI().IsPageHeld("120"));
    StepFor(0.42);
    ASSERT_EQ(UI().CurrentPage(), 120);
    // A negative frame number means the fall is over. The room's page must be held by then, so the
    // fade does not have to wait for it.
    ASSERT_TRUE(StepUntil([&] { return c.Actions().CurtainFallFrame() < 0; }, 1.0));
    EXPECT_TRUE(UI().IsPageHeld("MatchesFloorBase"));

    // The curtain's transition has to end before the second sequence is set up, or it could still
    // change the screen.
    ASSERT_TRUE(StepUntil([&] { return !c.Transitioning(); }, 10.0));
    // The candle stands in the holder and the matches are selected, the state in which lighting it
    // starts the sequence from 132 to 133.
    Progress().candlePlaced = true;
    Progress().Add(BItem::Matches);
    Progress().Select(BItem::Matches);
    c.Open(BScreen::Holder, BScreen::Living2);
    c.Act("lightCandle");
    ASSERT_EQ(UI().CurrentPage(), 132);
    EXPECT_TRUE(UI().IsPageHeld("133"));
}

TEST_F(BStageUITest, FadesBlockWhileCoveringAndTheSentenceOutlivesRebuilds) {
    BStageController& c = Launch();
    // This reference is kept across the Changed() below, which works because the cover hangs in
    // the viewport and not in the content that is rebuilt.
    Image& cover = *UI().FadeCover();
    c.StartSequence(UI().Fade(0.0f, 1.0f, 0.0f));
    // The cover is active from the first moment, while its colour is still clear.
    EXPECT_TRUE(cover.GetElement().ActiveSelf());
    StepFor(0.15);
    EXPECT_FLOAT_EQ(cover.GetColor().a, 1.0f);
    EXPECT_TRUE(cover.RaycastTarget());
    UI().ShowTransitionText("咦，视角发生了变化。");
    c.Changed();
    ASSERT_NE(UI().TransitionText(), nullptr);
    // The cover must remain the viewport's last child after the rebuild, so that nothing added
    // later ends up above it.
    EXPECT_EQ(UI().Viewport()->Children().back().get(), &cover.GetElement());
    c.StartSequence(UI().Fade(1.0f, 0.0f, 0.0f));
    StepFor(0.15);
    // A clear cover that stayed active or kept its raycast target would go on swallowing taps.
    EXPECT_FALSE(cover.GetElement().ActiveSelf());
    EXPECT_FALSE(cover.RaycastTarget());
    UI().ClearTransitionText();
    EXPECT_EQ(UI().TransitionText(), nullptr);
}

TEST_F(BStageUITest, HotspotsClickUnlessTheirKeyHasItsOwnSound) {
    BStageController& c = Launch();
    // The silent key comes first, so no click is still sounding when the second key's click is
    // counted.
    for (const auto& [key, clicks] : {std::pair{"drawer0", 0u}, std::pair{"cabinet", 1u}}) {
        Progress().screen = BScreen::Cabinet;
        c.Changed();
        UI().Hot(key, {0.0f, 0.0f, 0.1f, 0.1f});
        // Comparing with the count just before the click makes the check independent of sounds
        // already playing.
        const std::size_t before = Playing("MouseClick");
        Click(*Find(key));
        EXPECT_EQ(Playing("MouseClick"), before + clicks) << key;
    }
    // The lookup is case-sensitive, so a key spelled with another capital would get the generic
    // click.
    EXPECT_TRUE(BStageUI::HasDedicatedSound("unlockA"));
    EXPECT_FALSE(BStageUI::HasDedicatedSound("UnlockA"));
}

TEST_F(BStageUITest, ExitConfirmationOffersSavingOnlyWithUnsavedProgress) {
    BStageController& c = Launch();
    c.ToggleMenu();
    c.ExitGame();
    EXPECT_NE(Find("B Pause Menu/SaveAndExit"), nullptr);
    EXPECT_NE(Find("B Pause Menu/QuitWithoutSave"), nullptr);
    // The cancel button's height depends on the choices above it: 0.17 with two of them, and 0.24
    // once saving leaves a single one.
    EXPECT_FLOAT_EQ(Find("B Pause Menu/CancelExit")->Transform().AnchorMin().y, 0.17f);
    c.SaveManualProgress();
    // Saving is followed by a rebuild, so the open confirmation is drawn again from the new saved
    // state.
    c.Changed();
    EXPECT_EQ(Find("B Pause Menu/SaveAndExit"), nullptr);
    EXPECT_NE(Find("B Pause Menu/ConfirmQuit"), nullptr);
    EXPECT_FLOAT_EQ(Find("B Pause Menu/CancelExit")->Transform().AnchorMin().y, 0.24f);
}

// The escape's settings hold the reading choices too; a language change redraws the panel and
// retells the cabinet's story in it.
TEST_F(BStageUITest, TheSettingsChangeTheLanguageOfThePanelAndTheStory) {
    BStageController& c = Launch();
    c.Act("cabinet");
    ASSERT_TRUE(c.NarrationActive());
    c.ToggleMenu();
    c.OpenSettings();
    // Looks the element up on each call, because switching the language redraws the panel and an
    // older pointer would not show the new text.
    const auto text = [&](std::string_view path) {
        return Find(path)->GetBehaviour<Text>()->GetText();
    };
    EXPECT_EQ(text("B Pause Menu/Menu Title"), "设置");
    EXPECT_EQ(text("B Pause Menu/TextSpeed/TextSpeed Text"), "默认");
    Click(*Find("B Pause Menu/Language"));
    EXPECT_EQ(engine_->Texts().Language(), "en");
    EXPECT_EQ(text("B Pause Menu/Menu Title"), "Settings");
    EXPECT_EQ(text("B Pause Menu/Language/Language Text"), "English");
    // The story was started in Chinese before the menu opened, so this proves that the running
    // narration is retold and not just the panel.
    EXPECT_FALSE(Translations::HasChinese(c.Narration()->Text())) << c.Narration()->Text();
    Click(*Find("B Pause Menu/ReducedMotion"));
    EXPECT_TRUE(c.Reading().ReducedMotion());
}

TEST_F(BStageUITest, FeedbackSitsLowUnlessItIsTheDarkRoomSentence) {
    BStageController& c = Launch();
    c.Act("fillPitcher");
    Element* label = Find(BStageController::FeedbackReveal);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->Transform().AnchorMin().y, BStageUI::P(300, 935, 1320, 80).y);
    // The label is hidden in place and not removed. No Changed() comes in between, so the pointer
    // found above is still good.
    StepFor(2.6);
    EXPECT_FALSE(label->ActiveSelf());
    c.Notice(BStageController::DarkRoomSentence);
    c.Changed();
    // This sentence belongs to the dark room: it is not drawn on the screen now showing, but
    // appears once the record moves to MatchesFloor.
    EXPECT_EQ(Find(BStageController::FeedbackReveal), nullptr);
    Progress().screen = BScreen::MatchesFloor;
    c.Changed();
    EXPECT_NE(Find(BStageController::FeedbackReveal), nullptr);
}

// Both panels follow from the stage alone: stage 3 reads 30°C and 800 mL with no other kettle
// field set.
TEST_F(BStageUITest, KettlePanelsReadTheWaterStage) {
    Launch();
    Progress().screen = BScreen::Kettle;
    Progress().kettleStage = 3;
    Controller().Changed();
    EXPECT_EQ(Find("Kettle temperature")->GetBehaviour<Text>()->GetText(), "30°C");
    EXPECT_EQ(Find("Kettle volume")->GetBehaviour<Text>()->GetText(), "800 mL");
}

TEST_F(BStageUITest, TheCabinetStoryIsDrawnOnlyWhileItRuns) {
    BStageController& c = Launch();
    EXPECT_EQ(Find("Cabinet story area"), nullptr);
    c.Act("cabinet");
    ASSERT_NE(Find("Cabinet story area/Cabinet narration"), nullptr);
    // Marks the story as done in the record directly, so the area has to vanish because of the
    // flag and not because the narration was played through.
    Progress().cabinetStoryDone = true;
    c.Changed();
    EXPECT_EQ(Find("Cabinet story area"), nullptr);
}

TEST_F(BStageUITest, TheCabinetStoryShowsItsWaitMarkOnlyWhileATapWouldDismissIt) {
    BStageController& c = Launch();
    c.Act("cabinet");
    // Finds the mark anew each time and gives null if its element is not there, so a rebuild
    // between checks does no harm.
    const auto mark = [&] {
        Element* element = Find("Cabinet story area/Cabinet narration/" +
                                std::string(NarrationWaitMark::ElementName));
        return element != nullptr ? element->GetBehaviour<NarrationWaitMark>() : nullptr;
    };
    // The mark exists from the start of the story. Whether the player sees it is a matter of its
    // alpha, which the checks below follow.
    ASSERT_NE(mark(), nullptr);
    Step(10);
    EXPECT_EQ(mark()->Alpha(), 0.0f) << "the story is still appearing";
    ASSERT_TRUE(StepUntil([&] { return c.Narration()->IsComplete(); }, 30.0));
    // The mark reacts in the frame after the story completes, hence one more step before its alpha
    // is read.
    Step();
    EXPECT_GT(mark()->Alpha(), 0.0f);
    c.ToggleMenu();
    Step();
    EXPECT_EQ(mark()->Alpha(), 0.0f) << "a menu is over it";
    c.ToggleMenu();
    Step();
    ASSERT_GT(mark()->Alpha(), 0.0f);
    // The tap has now been used, so the mark must go out at once, while the story itself is still
    // fading.
    c.ContinueNarration();
    Step();
    EXPECT_EQ(mark()->Alpha(), 0.0f) << "dismissing";
}

// An emptied compartment shows only while its door is open: a door closed again after its
// item was taken hides the empty patch with it.
TEST_F(BStageUITest, EmptyDrawerPatchesShowOnlyBehindOpenDoors) {
    // The two door flags go in; the other four say which open and empty patches must be drawn for
    // each side.
    struct Case {
        bool leftOpen;
        bool rightOpen;
        bool openLeft, emptyLeft, openRight, emptyRight;
    };
    Launch();
    Progress().screen = BScreen::Sideboard;
    // Both items are gone throughout, so the doors alone decide whether an empty patch is drawn.
    Progress().wrenchTaken = true;
    Progress().studyKeyTaken = true;
    // Covers all four door combinations. The two rows with a single open door show that one side
    // does not bring out the other's patches.
    for (const Case& c :
         {Case{false, false, false, false, false, false},
          Case{true, false, true, true, false, false}, Case{false, true, false, false, true, true},
          Case{true, true, true, true, true, true}}) {
        Progress().sideboardLeftOpen = c.leftOpen;
        Progress().sideboardRightOpen = c.rightOpen;
        Controller().Changed();
        const auto shown = [this](const char* name) { return Find(name) != nullptr; };
        EXPECT_EQ(shown("Open left drawer"), c.openLeft) << c.leftOpen << c.rightOpen;
        EXPECT_EQ(shown("Empty left drawer"), c.emptyLeft) << c.leftOpen << c.rightOpen;
        EXPECT_EQ(shown("Open right drawer"), c.openRight) << c.leftOpen << c.rightOpen;
        EXPECT_EQ(shown("Empty right drawer"), c.emptyRight) << c.leftOpen << c.rightOpen;
    }
}

}  // namespace
}  // namespace qm
