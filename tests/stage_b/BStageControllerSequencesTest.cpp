/*
 * Plays the stage's timed sequences, ending, menus, saves and moves to and from the title in a
 * running game, and checks them at set moments. A test usually hands a prepared record to a
 * launched controller, or launches afresh and edits the live record, then sends keys and steps the
 * clock. The controller, the engine and the session's hand-off are shared through the fixture, so
 * whatever the start is meant to read, such as hand-off, volumes or short films, has to be in
 * place before the launch. Durations are tested just short of and just past their end, so a
 * changed time shows up here.
 */
#include <gtest/gtest.h>

#include "content/RecordJson.h"
#include "persistence/AStageManualSaveStore.h"
#include "platform/Input.h"
#include "platform/LogCapture.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiProbe.h"
#include "platform/video/VideoPlayer.h"
#include "stage_a/AStageController.h"
#include "stage_a/AStageScene.h"
#include "stage_b/BStageControllerTestGame.h"
#include "stage_b/BStageUI.h"
#include "stage_b/EndingVideoPlayer.h"
#include "stage_b/PictureCarrier.h"
#include "support/ClipFolder.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

// Adds two things to the shared test game: a launch on a handed-over record, and a look at the
// save slots on disk.
class BStageSequenceTest : public test::BStageTestGame {
protected:
    // Starts the stage on a record handed over as the title does.
    BStageController& LaunchWith(BStageProgress record) {
        // Has to be set before Launch, because the stage looks for a returning record while it
        // starts. The hand-off holds a shared pointer, so the very same record object can pass
        // between title and stage.
        session_.handOff.ReturningProgress = std::make_shared<BStageProgress>(std::move(record));
        return Launch();
    }
    // Reads the file through a store of its own, so a test sees what was really written and not
    // what the controller remembers. It needs a launched stage, whose definition the loader takes.
    std::vector<AStageManualSave> Slots() {
        return AStageManualSaveStore(AStageManualSaveStore::DefaultPath(data_.Path()))
            .Load(Controller().Definition());
    }
};

// The checks fall at 0.42, 0.82 and 1.22 seconds, each 0.02 past a picture's end at 0.4, 0.8 and
// 1.2. That margin is a little more than one frame of 1/60 second, so rounding can't tip a check
// to the wrong side.
TEST_F(BStageSequenceTest, MothFlightTakesThreeFramesOfFourTenthsAndEndsOnTheHolder) {
    BStageProgress record;
    record.candleLit = true;  // lit but never landed: the flight replays at start-up
    record.screen = BScreen::Living2;
    BStageController& c = LaunchWith(record);
    // The record was left in Living2, but the replay has already turned the view to the holder
    // when the launch returns.
    EXPECT_EQ(Progress().screen, BScreen::Holder);
    EXPECT_EQ(c.Actions().MothFlightFrame(), 0);
    EXPECT_EQ(Playing("MothFire"), 1u);
    StepFor(0.42);
    EXPECT_EQ(c.Actions().MothFlightFrame(), 1);
    StepFor(0.4);
    EXPECT_EQ(c.Actions().MothFlightFrame(), 2);
    EXPECT_TRUE(c.Transitioning());
    StepFor(0.4);
    // Minus one means that no flight is running; the pictures themselves count from 0 to 2.
    EXPECT_EQ(c.Actions().MothFlightFrame(), -1);
    EXPECT_FALSE(c.Transitioning());
    EXPECT_TRUE(Progress().mothFallen);
}

TEST_F(BStageSequenceTest, LockReleaseShowsTheLockThenSwingsTheLeftDoorOpen) {
    BStageProgress record;
    record.screen = BScreen::SideboardLock;
    // Unlocked but not yet open is the state a game has if it stops during the release, so the
    // start picks the sequence up from there.
    record.sideboardLeftUnlocked = true;
    BStageController& c = LaunchWith(record);
    StepFor(0.4);
    EXPECT_EQ(Progress().screen, BScreen::SideboardLock);
    EXPECT_TRUE(c.Transitioning());
    // The lock is still shown after 0.4 seconds and gone after 0.5, which pins the hold between
    // the two.
    StepFor(0.1);
    EXPECT_EQ(Progress().screen, BScreen::Sideboard);
    EXPECT_TRUE(c.Actions().DrawerAnimating());
    EXPECT_TRUE(c.Actions().AnimatingLeftDrawer());
    // The record already says open while the door is still swinging, so a game left in mid-swing
    // comes back with the door open.
    EXPECT_TRUE(Progress().sideboardLeftOpen);
    StepFor(0.35);
    EXPECT_FALSE(c.Transitioning());
    EXPECT_FLOAT_EQ(c.Actions().DrawerReveal(), 1.0f);
}

// Smoothstep eases both ends: t of 0 gives 0, 0.5 gives 0.25 * 2 = 0.5, and 1 gives 1. Opening
// runs up this curve and closing runs down it.
TEST_F(BStageSequenceTest, DoorSwingFollowsTheSmoothstepBothWays) {
    BStageController& c = Launch();
    Progress().screen = BScreen::Sideboard;
    c.Act("rightDoor");
    EXPECT_TRUE(c.Actions().DrawerAnimating());
    EXPECT_LT(c.Actions().DrawerReveal(), 0.1f);
    for (int frame = 0; frame < 9; ++frame) {
        Step();
    }
    // The first pass already counted one frame, so ten frames have passed.
    const float t = (10.0f / 60.0f) / BStageController::DoorSwingSeconds;
    EXPECT_NEAR(c.Actions().DrawerReveal(), t * t * (3.0f - 2.0f * t), 1e-4f);
    StepFor(0.2);
    EXPECT_FALSE(c.Actions().DrawerAnimating());
    EXPECT_TRUE(Progress().sideboardRightOpen);
    c.Act("rightDoor");
    // Closing starts from the fully open picture, so just after the key the reveal is still close
    // to 1.
    EXPECT_GT(c.Actions().DrawerReveal(), 0.9f);
    StepFor(0.34);
    EXPECT_FALSE(Progress().sideboardRightOpen);
    // At rest the reveal reads 1 after closing as well as after opening, so the open flag, not the
    // reveal, tells which way the door stands.
    EXPECT_FLOAT_EQ(c.Actions().DrawerReveal(), 1.0f);
}

TEST_F(BStageSequenceTest, CurtainFallDarkensTheRoomAndLandsOnTheMatches) {
    BStageController& c = Launch();
    Progress().screen = BScreen::Curtain;
    // The cloth comes down only once its bolt is loose; setting the flag here spares the test the
    // wrench.
    Progress().curtainBoltLoose = true;
    c.Act("closeCurtain");
    EXPECT_EQ(c.Actions().CurtainFallFrame(), 0);
    EXPECT_EQ(Playing("CurtainFall"), 1u) << "the cloth is heard coming down";
    EXPECT_EQ(c.UI()->CurrentPage(), 119);
    // The record changes with the second picture, not with the key. From then on a game that stops
    // resumes on the matches floor, as the interrupted dark room test shows.
    EXPECT_FALSE(Progress().curtainClosed);
    StepFor(0.42);
    EXPECT_EQ(c.Actions().CurtainFallFrame(), 1);
    EXPECT_TRUE(Progress().curtainClosed);
    // Waits for the sentence instead of a fixed time, up to two seconds. It is an ASSERT because
    // the next line reads through the pointer.
    ASSERT_TRUE(StepUntil([&] { return c.UI()->TransitionText() != nullptr; }, 2.0));
    EXPECT_EQ(c.UI()->TransitionText()->GetText(), BStageController::DarkRoomSentence);
    ASSERT_TRUE(StepUntil([&] { return !c.Transitioning(); }, 10.0));
    EXPECT_EQ(Progress().screen, BScreen::MatchesFloor);
    EXPECT_EQ(Progress().returnScreen, BScreen::Living4);
    EXPECT_EQ(c.UI()->TransitionText(), nullptr);
    // The cover has to be switched off at the end, or the room would stay hidden behind it.
    EXPECT_FALSE(c.UI()->FadeCover()->Object().ActiveSelf());
}

TEST_F(BStageSequenceTest, ExitRevealTakesAFrameAndASecondWithTheLockStillShown) {
    BStageController& c = Launch();
    Progress().screen = BScreen::DoorC;
    // One press of the last dial turns 0327 into 0328, the same number the whole escape dials with
    // three, two and eight presses.
    Progress().mothDigits = "0327";
    c.Act("moth3");
    EXPECT_TRUE(c.Actions().ExitOpening());
    EXPECT_EQ(c.UI()->CurrentPage(), 147);
    // A second after the key the reveal is still running, because one frame comes on top of that
    // second; 0.05 more, three frames, takes it past the end.
    StepFor(1.0);
    EXPECT_TRUE(c.Actions().ExitOpening());
    StepFor(0.05);
    EXPECT_FALSE(c.Actions().ExitOpening());
    EXPECT_EQ(c.UI()->CurrentPage(), 150);
}

TEST_F(BStageSequenceTest, ViewChangeHoldsItsSentenceUnderTheCoverBetweenTwoFades) {
    BStageController& c = Launch();
    Progress().screen = BScreen::BookPage;
    c.Act("finishBook");
    const float fade = c.Definition().fadeSeconds;
    // Just past the first fade, when the sentence has to be up.
    StepFor(fade + 0.02);
    ASSERT_NE(c.UI()->TransitionText(), nullptr);
    EXPECT_EQ(c.UI()->TransitionText()->GetText(), BStageController::ViewChangeSentence);
    // This brings the total to two fades and the sentence less 0.08 seconds, so the sequence must
    // still run. The next 0.15 takes it 0.07 past the end.
    StepFor(BStageController::ViewChangeSentenceSeconds + fade - 0.1);
    EXPECT_TRUE(c.Transitioning());
    StepFor(0.15);
    EXPECT_FALSE(c.Transitioning());
    EXPECT_EQ(c.UI()->TransitionText(), nullptr);
    EXPECT_EQ(Progress().screen, BScreen::Bedroom);
}

TEST_F(BStageSequenceTest, StartsTheStageMusicAndTheStoredVolumes) {
    // The engine is started by hand so that the stored volumes can be written before the stage
    // launches and reads them.
    StartEngine();
    engine_->Prefs().SetFloat(BStageController::MusicVolumeKey, 1.7f);
    engine_->Prefs().SetFloat(BStageController::EffectsVolumeKey, 0.25f);
    BStageController& c = Launch();
    // The stored 1.7 is out of range and is cut to 1, while 0.25 is kept as it is.
    EXPECT_FLOAT_EQ(c.MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(c.EffectsVolume(), 0.25f);
    EXPECT_TRUE(session_.music.IsPlaying());
    EXPECT_EQ(session_.music.CurrentEventId(), AudioEventReference::IdOf("AfterFirstDoorMusic"));
    c.SetEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(engine_->Prefs().GetFloat(BStageController::EffectsVolumeKey, 0.0f), 0.5f);
    // The audio parameter runs on a scale of a hundred: a volume of 0.5 arrives there as 50. The
    // setting is also stored at once, without waiting for the stage to end.
    EXPECT_FLOAT_EQ(*engine_->Audio().GlobalParameter("SFXVolume"), 50.0f);
}

TEST_F(BStageSequenceTest, InterruptedDarkRoomResumesOnTheMatchesFloor) {
    // Both screens can be on record while the curtain is already down. Neither may be resumed as
    // it stands, so each launch has to move the view to the floor and set the way back to Living4.
    for (const BScreen screen : {BScreen::MatchesPickup, BScreen::Curtain}) {
        BStageProgress record;
        record.screen = screen;
        record.curtainClosed = true;
        LaunchWith(record);
        EXPECT_EQ(Progress().screen, BScreen::MatchesFloor);
        EXPECT_EQ(Progress().returnScreen, BScreen::Living4);
    }
}

TEST_F(BStageSequenceTest, ResumedEndingPlaysWithoutDoorOrStageMusicAndReturnsToTitle) {
    // Comes before the launch, since the record sends the stage straight into its ending film.
    UseShortFilm();
    BStageProgress record;
    record.endingReached = true;
    BStageController& c = LaunchWith(record);
    EXPECT_EQ(Progress().screen, BScreen::Ending);
    EXPECT_TRUE(c.Transitioning());
    // The creak belongs to the tap on the way out, which a resumed ending doesn't have. The stage
    // music stays off so that it can't sound over the film.
    EXPECT_EQ(Playing("DoorCreak"), 0u);
    EXPECT_FALSE(session_.music.IsPlaying());
    ASSERT_NE(c.EndingVideo(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return LeftForTitle(); }, 30.0));
    // A finished game isn't handed back, so the title has nothing to continue.
    EXPECT_EQ(session_.handOff.ReturningProgress, nullptr);
}

// The game's own assets with short films in place of the ending's: three seconds each, their
// credits from the first second on, played on frames that wait for them.
class ShortFilmTest : public BStageSequenceTest {
protected:
    // Builds a private copy of the assets and changes only that, then starts the engine on it. The
    // films and their credits file have to be there before any stage looks for them.
    void SetUp() override {
        const std::filesystem::path shipped =
            std::filesystem::path(QUILLMERE_TEST_FIXTURES) / ".." / ".." / "assets";
        std::filesystem::copy(shipped, assets_.Path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path films = assets_.Path() / "Resources" / "BStage";
        std::filesystem::create_directories(films);
        // The same clip stands under both names, so the tests tell the two endings apart by the
        // clip's path and not by its pictures.
        std::filesystem::copy_file(clips_.Path("sound.mp4"), films / "Ending.mp4");
        std::filesystem::copy_file(clips_.Path("sound.mp4"), films / "EndingWings.mp4");
        // Has to fit the clip: credits from second 1 of 3 leave one second of story, in which a
        // tap must do nothing, and two in which it ends the film.
        test::WriteFileText(films / "EndingCredits.json",
                            R"({"creditsStartSeconds": 1.0, "filmSeconds": 3.0})");
        // Set before the engine starts. It makes frames wait for the workers, so that film time
        // keeps up with stepped time on a slow machine.
        framesAwaitWorkers_ = true;
        StartEngine({}, assets_.Path());
    }

    // The open moth in the record is what picks the second film; everything else is the same for
    // both endings.
    BStageController& EndingWith(bool wingsSpread) {
        BStageProgress record;
        record.endingReached = true;
        record.mothOpen = wingsSpread;
        return LaunchWith(record);
    }

    // Reads through the player without a check, so ask FilmPlaying first: it allows for a player
    // that isn't there yet.
    double FilmTime() const { return Controller().EndingVideo()->Player()->Time(); }
    bool FilmPlaying() const {
        const VideoPlayer* player = Controller().EndingVideo()->Player();
        return player != nullptr && player->IsPlaying();
    }

    test::TemporaryDirectory assets_;
    const test::ClipFolder clips_{"three-seconds"};
};

TEST_F(ShortFilmTest, TheEndingScreenHoldsTheFilmAloneAndATapInTheCreditsEndsIt) {
    BStageController& c = EndingWith(false);
    const UiProbe& ui = Driver().Probe();
    EXPECT_EQ(ui.Find("Menu"), nullptr) << "the journal icon goes";
    EXPECT_EQ(ui.Find("deselect"), nullptr);
    Element* tap = ui.Find(BStageUI::EndingTapName);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(c.EndingVideo()->Clip(), EndingVideoPlayer::DefaultClip);

    // At 0.3 seconds the film is running but its credits, at 1.0, are still ahead, so the tap
    // below has to be ignored.
    ASSERT_TRUE(StepUntil([&] { return FilmPlaying() && FilmTime() > 0.3; }, 10.0));
    Driver().Click(*tap);
    EXPECT_FALSE(c.EndingVideo()->EndingEarly()) << "the story is watched to its credits";
    ASSERT_TRUE(StepUntil([&] { return FilmTime() >= 1.2; }, 10.0));
    // Looked up afresh, so the test doesn't rely on the first element having outlived the frames
    // since.
    Driver().Click(*ui.Find(BStageUI::EndingTapName));
    EXPECT_TRUE(c.EndingVideo()->EndingEarly());
    ASSERT_TRUE(
        StepUntil([&] { return LeftForTitle(); }, EndingVideoPlayer::CreditsFadeSeconds + 0.2));
    EXPECT_EQ(session_.handOff.ReturningProgress, nullptr);
}

TEST_F(ShortFilmTest, SpreadWingsChooseTheSecondEnding) {
    EXPECT_EQ(EndingWith(true).EndingVideo()->Clip(), EndingVideoPlayer::WingsClip);
}

// The title's painting decodes while the film plays and is held across the title's load,
// which lets go of every picture nothing holds; once the title has had its frames, the
// ending lets go of it too.
TEST_F(BStageSequenceTest, TheTitlesBackgroundDecodesDuringTheFilmAndOutlivesTheLoad) {
    UseShortFilm();
    StartEngine();
    // Makes pictures decode on the workers as they do in play, so that a load can really overtake
    // a decode.
    engine_->GetResources().ForceBackgroundDecodes();
    BStageProgress record;
    record.endingReached = true;
    LaunchWith(record);
    const std::string background = BStageController::TitleBackground;
    // Not there right after the launch, which shows that the later hit comes from the decode
    // during the film.
    EXPECT_FALSE(engine_->GetResources().IsLoaded(background));
    ASSERT_TRUE(StepUntil([&] { return LeftForTitle(); }, 30.0));
    ASSERT_EQ(engine_->Scenes().ActiveScene(), BStageController::TitleScene);
    EXPECT_TRUE(engine_->GetResources().IsLoaded(background));
    // The carrier object is what keeps the picture held over the load. Two frames later it is
    // gone, and the cache alone has the picture.
    EXPECT_NE(engine_->FindObject(PictureCarrier::ObjectName), nullptr);
    Step(2);
    EXPECT_EQ(engine_->FindObject(PictureCarrier::ObjectName), nullptr);
    EXPECT_TRUE(engine_->GetResources().IsLoaded(background)) << "cached for the title to take";
}

// Asked for ahead by the finished first stage, the pages the stage opens on decode before its
// load and are carried across it, so the stage draws the very pictures asked for.
TEST_F(BStageSequenceTest, TheOpeningPagesAskedAheadOutliveTheStagesLoad) {
    StartEngine();
    Resources& resources = engine_->GetResources();
    resources.ForceBackgroundDecodes();
    engine_->Scenes().LoadNow(BStageController::TitleScene);
    engine_->Scenes().Prefetch(BStageScene::Name);
    const std::vector<std::string> opening = BStageUI::PagePathsAtRest(BStageProgress{});
    ASSERT_EQ(opening, std::vector<std::string>{"BStage/Pages/38"});
    // A weak pointer on purpose: a shared one would keep the picture alive by itself and hide a
    // carrier that had dropped it.
    const std::weak_ptr<Texture> asked = resources.Prefetch(opening).at(0);
    // The decode has to be finished before the launch, since the test is about a finished picture
    // crossing the load.
    resources.AwaitPicture(opening[0]);
    Launch();
    ASSERT_FALSE(asked.expired()) << "let go at the load";
    Step(3);
    EXPECT_EQ(engine_->FindObject(PictureCarrier::ObjectName), nullptr);
    EXPECT_FALSE(asked.expired()) << "the stage shows it";
    // Compares the objects, not the paths, so a second decode of the same page would fail here.
    EXPECT_EQ(resources.LoadTexture(opening[0]), asked.lock());
}

TEST_F(BStageSequenceTest, TheWayOutStartsTheEndingOnceWithTheDoorsSound) {
    BStageController& c = Launch();
    Progress().screen = BScreen::DoorC;
    // The digits are set directly, without dialling, so no reveal runs and the door can be taken
    // at once.
    Progress().mothDigits = BStageProgress::MothAnswer;
    c.Act("escape");
    EXPECT_EQ(Playing("DoorCreak"), 1u);
    EXPECT_TRUE(Progress().endingReached);
    EXPECT_EQ(Progress().screen, BScreen::Ending);
    EXPECT_FALSE(session_.music.IsPlaying());
    const EndingVideoPlayer* player = c.EndingVideo();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(c.UI()->EndingVideoSurface().Get(), nullptr);
    c.Act("escape");  // refused while the ending runs
    // The same player object and a single creak show that the second key neither restarts the film
    // nor repeats the sound.
    EXPECT_EQ(c.EndingVideo(), player);
    EXPECT_EQ(Playing("DoorCreak"), 1u);
}

// One press closes one layer: the whole menu even from its settings, then the showcase, then an
// inspection. With nothing open it brings up the pause menu, and during a door swing it does
// nothing.
TEST_F(BStageSequenceTest, EscapeClosesOverlaysFrontToBackAndNeverDuringASequence) {
    BStageController& c = Launch();
    Progress().screen = BScreen::Floor;
    c.Act("takeScrewdriver");
    c.Inspect(64);  // refused behind the showcase
    EXPECT_FALSE(c.InspectionOpen());
    c.ToggleMenu();
    c.OpenSettings();
    Driver().PressEscape();
    EXPECT_EQ(c.Panel(), MenuPanel::None);
    EXPECT_TRUE(c.ShowcasedItem().has_value());
    Driver().PressEscape();
    EXPECT_FALSE(c.ShowcasedItem().has_value());
    c.Inspect(64);
    Driver().PressEscape();
    EXPECT_FALSE(c.InspectionOpen());
    Driver().PressEscape();
    EXPECT_EQ(c.Panel(), MenuPanel::Pause);
    // Closes the pause menu that the last press opened, because keys are refused behind it.
    c.ToggleMenu();
    Progress().screen = BScreen::Sideboard;
    c.Act("rightDoor");
    Driver().PressEscape();
    EXPECT_EQ(c.Panel(), MenuPanel::None);
}

// Start opens the pause menu over whatever is open, and never closes a menu.
TEST_F(BStageSequenceTest, ThePadsStartOnlyOpensThePauseMenu) {
    BStageController& c = Launch();
    Progress().screen = BScreen::Floor;
    c.Act("takeScrewdriver");
    // Holds the key for one frame and releases it for another, so that each call counts as a new
    // press.
    const auto start = [&] {
        engine_->GetInput().InjectKeyDown(Key::Pause);
        Driver().Step();
        engine_->GetInput().InjectKeyUp(Key::Pause);
        Driver().Step();
    };
    start();
    EXPECT_EQ(c.Panel(), MenuPanel::Pause);
    EXPECT_TRUE(c.ShowcasedItem().has_value()) << "the showcase waits under the menu";
    start();
    EXPECT_EQ(c.Panel(), MenuPanel::Pause);
    c.OpenSettings();
    start();
    EXPECT_EQ(c.Panel(), MenuPanel::Settings);
}

// A showcase or an inspection already stops play, so an app pause adds no menu over it. The first
// two rounds end with the app running again, so each later call is a real change to paused.
TEST_F(BStageSequenceTest, AppPauseOpensTheMenuOnlyDuringPlainPlay) {
    BStageController& c = Launch();
    Progress().screen = BScreen::Floor;
    c.Act("takeScrewdriver");
    engine_->SetApplicationPaused(true);
    engine_->SetApplicationPaused(false);
    EXPECT_EQ(c.Panel(), MenuPanel::None);
    c.CloseShowcase();
    c.Inspect(71);
    engine_->SetApplicationPaused(true);
    engine_->SetApplicationPaused(false);
    EXPECT_EQ(c.Panel(), MenuPanel::None);
    c.CloseInspection();
    engine_->SetApplicationPaused(true);
    EXPECT_EQ(c.Panel(), MenuPanel::Pause);
}

TEST_F(BStageSequenceTest, SavesWriteNewestFirstAndClearTheUnsavedMark) {
    BStageController& c = Launch();
    EXPECT_TRUE(c.HasUnsavedProgress());
    c.SaveFromMenu();
    EXPECT_EQ(c.Panel(), MenuPanel::Notice);
    EXPECT_EQ(c.MenuNotice(), BStageController::SavedNotice);
    EXPECT_FALSE(c.HasUnsavedProgress());
    c.DismissNotice();
    EXPECT_EQ(c.Panel(), MenuPanel::Pause);
    // The menu has to be closed first, or the cabinet key would be refused and the second save
    // would equal the first.
    c.ToggleMenu();
    c.Act("cabinet");
    EXPECT_TRUE(c.HasUnsavedProgress());
    c.SaveFromMenu();
    const auto slots = Slots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_NE(slots[0].id, slots[1].id);
    EXPECT_TRUE(slots[0].isBStage);
    // A slot of this stage also carries a first-stage record, which has to read as finished.
    EXPECT_EQ(slots[0].progress.beat, StoryBeat::Complete);
    ASSERT_TRUE(slots[0].bProgress.has_value());
    // The cabinet key came between the two saves, so the flag tells them apart and proves that the
    // newer one comes first.
    EXPECT_TRUE(slots[0].bProgress->cabinetStoryStarted);
    EXPECT_FALSE(slots[1].bProgress->cabinetStoryStarted);
}

TEST_F(BStageSequenceTest, AFailedSaveAndExitWarnsAndReturnsToTheConfirmation) {
    BStageController& c = Launch();
    // A folder now has the name of the temporary file that the store writes to, so it can't be
    // opened as a file and the save fails on any system.
    std::filesystem::create_directories(AStageManualSaveStore::DefaultPath(data_.Path()).string() +
                                        ".tmp");  // blocks writing
    const LogCapture log;
    c.ExitGame();
    c.SaveAndExit();
    EXPECT_FALSE(engine_->QuitRequested());
    EXPECT_EQ(c.MenuNotice(), "保存失败，请检查设备存储空间后重试");
    EXPECT_TRUE(c.HasUnsavedProgress());
    ASSERT_FALSE(log.Entries().empty());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the prefix.
    EXPECT_EQ(log.Entries().back().message.rfind(BStageController::SaveWarningPrefix, 0), 0u);
    c.DismissNotice();
    // The player is back at the question and can try again or leave without saving; the game must
    // not quit on a failed save.
    EXPECT_EQ(c.Panel(), MenuPanel::ConfirmExit);
}

TEST_F(BStageSequenceTest, BackToTheTitleAndContinueKeepsTheSameGame) {
    BStageController& first = Launch();
    first.Act("cabinet");
    StepFor(0.5);
    first.SaveFromMenu();
    first.DismissNotice();
    first.ToggleMenu();
    first.Act("drawer0");
    // Both addresses are taken before leaving, so that nothing is read through the first
    // controller once its scene has gone.
    const BStageProgress* record = first.Progress();
    const SentenceNarration* narration = first.Narration().get();
    first.Act("title");
    ASSERT_TRUE(LeftForTitle());
    Step();
    BStageController& second = Launch();
    // Equal addresses prove that the game itself went over and back, not a copy. Drawer0 came
    // after the save, so the unsaved mark has to survive the trip too.
    EXPECT_EQ(second.Progress(), record);
    EXPECT_EQ(second.Narration().get(), narration);
    EXPECT_TRUE(second.HasUnsavedProgress());
    EXPECT_EQ(session_.handOff.ReturningProgress, nullptr);
}

// The real title scene this time: back to it, then its continue brings the same game back.
TEST_F(BStageSequenceTest, TheTitlesContinueResumesTheHeldGame) {
    StartEngine();
    // Needs the started engine, and has to come before the way back, which loads this scene.
    AStageScene::Register(*engine_, session_);
    BStageController& first = Launch();
    first.Act("cabinet");
    const BStageProgress* record = first.Progress();
    first.ReturnToTitle();
    Step();
    auto* title = engine_->FindObject("AStage Controller")->GetBehaviour<AStageController>();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->Title().HasMemoryGame());
    title->Title().ContinueGame();
    // The continue only asks for the scene; the stage stands after these frames.
    Step();
    Step();
    ASSERT_NE(engine_->FindObject(BStageScene::ControllerObject), nullptr);
    EXPECT_EQ(Controller().Progress(), record);
    EXPECT_TRUE(Controller().NarrationActive());
}

TEST_F(BStageSequenceTest, ASlotLoadedOnTheTitleStartsSavedWithANewFullNarration) {
    BStageProgress record;
    record.screen = BScreen::Study;
    record.cabinetStoryStarted = true;
    record.cabinetStoryDone = true;
    // Hands over the record's own text as its last saved state. The two match, so the stage starts
    // with nothing unsaved.
    session_.handOff.ReturningSavedProgressState = RecordJson::Text(record);
    BStageController& c = LaunchWith(record);
    EXPECT_EQ(Progress().screen, BScreen::Study);
    // No narration was handed over, so the stage makes one, and as the cabinet story is done it
    // begins with all its sentences shown.
    EXPECT_TRUE(c.Narration()->IsComplete());
    EXPECT_FALSE(c.HasUnsavedProgress());
}

TEST_F(BStageSequenceTest, VerifyModeIgnoresTheHandOffAndNeverWrites) {
    BStageProgress record;
    record.screen = BScreen::Study;
    session_.handOff.ReturningProgress = std::make_shared<BStageProgress>(record);
    BStageController& c = Launch({BStageController::VerifySwitch});
    // Cabinet is where a new game starts, so Study from the handed-over record was passed over,
    // and the hand-off is left untouched.
    EXPECT_EQ(Progress().screen, BScreen::Cabinet);
    EXPECT_NE(session_.handOff.ReturningProgress, nullptr);
    c.SaveFromMenu();
    EXPECT_EQ(c.MenuNotice(), BStageController::VerifyNotice);
    EXPECT_TRUE(Slots().empty());
    c.SetVolume(0.3f);
    EXPECT_FALSE(engine_->Prefs().HasKey(BStageController::MusicVolumeKey));
    // Emptied first, because the record put there above is still in it. Null afterwards then means
    // that leaving in this mode hands nothing over.
    session_.handOff.ClearReturningProgress();
    c.ReturnToTitle();
    EXPECT_EQ(session_.handOff.ReturningProgress, nullptr);
}

}  // namespace
}  // namespace qm
