// Title choices, the in-game menu, memories, exit, volumes and the app going to the background.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/RecordJson.h"
#include "content/StoryCards.h"
#include "persistence/AStageManualSaveList.h"
#include "persistence/AStageManualSaveStore.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectoryLock.h"
#include "platform/LogCapture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "stage_a/AStageControllerTestGame.h"
#include "support/SaveFiles.h"

namespace qm {
namespace {

using test::AStageTestGame;

// Buttons carry their words on a child named "Label", while plain texts carry them on the element
// itself, so the child is tried first. An absent element or text gives an empty string, which
// makes a comparison fail instead of crashing the test.
std::string LabelOf(AStageTestGame& game, std::string_view name) {
    Element* element = game.Find(name);
    if (element == nullptr) {
        return {};
    }
    Element* label = element->FindElement("Label");
    Text* text = (label != nullptr ? label : element)->GetBehaviour<Text>();
    return text != nullptr ? text->GetText() : std::string();
}

// A save file made before the game starts, as an earlier run would have left it.
void WriteSaves(const std::filesystem::path& dataDirectory,
                const std::vector<AStageManualSave>& saves) {
    AStageManualSaveStore(AStageManualSaveStore::DefaultPath(dataDirectory)).Save(saves);
}

// The slots share one saving time, so tests have to tell them apart by id or by beat.
AStageManualSave Slot(const std::string& id, StoryBeat beat) {
    AStageManualSave slot;
    slot.id = id;
    slot.savedAt = "2026-12-01 20:00:00";
    slot.progress.quoteSeen = true;
    slot.progress.beat = beat;
    return slot;
}

// The title's buttons do not react while the moth still plays, so the wait has to come before the
// click. A failed ASSERT in a helper ends only the helper; the calling test runs on.
void OpenMemories(AStageTestGame& game) {
    game.WaitForTheMoth();
    game.Click("SaveList");
    ASSERT_TRUE(game.Has("Save Menu"));
}

// A game started on a data directory holding only `slot`, loaded from the title.
std::unique_ptr<AStageTestGame> LoadOnlySlot(const std::filesystem::path& dataDirectory,
                                             const AStageManualSave& slot) {
    // The file has to exist before the game is built, because the title's list is already filled
    // when construction ends.
    WriteSaves(dataDirectory, {slot});
    AStageTestGame::Setup setup;
    setup.dataDirectory = dataDirectory;
    auto game = std::make_unique<AStageTestGame>(setup);
    OpenMemories(*game);
    game->Click("LoadSave0");
    return game;
}

TEST(AStageControllerMenusTest, FreshStartNeedsNoConfirmations) {
    AStageTestGame game;
    game.WaitForTheMoth();
    game.Click("ExitGame");
    EXPECT_TRUE(game.GetEngine().QuitRequested());
    // No panel is open after the click, so the exit went through without a question.
    EXPECT_EQ(game.Controller().Panel(), MenuPanel::None);
}

TEST(AStageControllerMenusTest, ExitOffersToSaveOnlyWhileSomethingIsUnsaved) {
    AStageTestGame game;
    game.EnterRoom();
    game.Click("MenuButton");
    ASSERT_EQ(game.Controller().Panel(), MenuPanel::Pause);
    game.Click("ExitGame");
    EXPECT_TRUE(game.Has("SaveAndExit"));
    EXPECT_TRUE(game.Has("QuitWithoutSave"));
    game.Click("CancelExit");
    EXPECT_EQ(game.Controller().Panel(), MenuPanel::Pause);

    // Saving is what changes the exit question. Before it, the room counts as unsaved and the
    // player may save, quit anyway or cancel; after it, only a plain confirmation remains.
    game.Click("SaveProgress");
    EXPECT_EQ(LabelOf(game, "Save Result"), "进度已保存，可在主页的回放存档中读取");
    game.Click("DismissNotice");
    game.Click("ExitGame");
    EXPECT_FALSE(game.Has("SaveAndExit"));
    EXPECT_EQ(LabelOf(game, "Confirmation Detail"), "当前进度已保存");
    game.Click("ConfirmQuit");
    EXPECT_TRUE(game.GetEngine().QuitRequested());
}

// The title holding a second-stage game asks about that game, not about the room behind it.
TEST(AStageControllerMenusTest, TheTitlesExitAsksAboutTheHeldSecondStageGame) {
    AStageTestGame game;
    StageHandOff& handOff = game.Session().handOff;
    handOff.ReturningProgress = std::make_shared<BStageProgress>();
    handOff.ReturningProgress->screen = BScreen::Study;
    // The saved state is the JSON text of the held progress. Taken right here, it equals the
    // progress, so the game counts as saved until one of the two changes.
    handOff.ReturningSavedProgressState = RecordJson::Text(*handOff.ReturningProgress);
    // The hand-off is filled before the scene loads, so that the title finds the second-stage game
    // when it starts.
    game.GetEngine().Scenes().LoadNow(AStageScene::Name);
    game.StepSeconds(1.0);
    ASSERT_TRUE(game.Title().HasMemoryGame());

    game.Click("ExitGame");
    EXPECT_FALSE(game.Has("SaveAndExit")) << "the held game is as it was saved";
    EXPECT_EQ(LabelOf(game, "Confirmation Detail"), "当前进度已保存");
    game.Click("CancelExit");

    // This changes the progress in place, while the text taken above stays as it was. The next
    // click on the exit has to compare the two afresh to notice the wrench.
    handOff.ReturningProgress->Add(BItem::Wrench);
    game.Click("ExitGame");
    EXPECT_TRUE(game.Has("SaveAndExit")) << "the held game changed since its save";
    EXPECT_EQ(LabelOf(game, "Confirmation Detail"), "不保存退出会丢失当前未保存的进度");
}

TEST(AStageControllerMenusTest, SavingTwiceKeepsTheNewestFirstAndSurvivesARestart) {
    test::TemporaryDirectory directory;
    std::vector<std::string> ids;
    {
        AStageTestGame::Setup setup;
        setup.dataDirectory = directory.Path();
        AStageTestGame game(setup);
        game.EnterRoom();
        ASSERT_TRUE(game.Controller().Title().SaveManualProgress());
        game.FinishNarration();
        ASSERT_TRUE(game.Controller().Title().SaveManualProgress());
        // This is a reference to the title's own list, which goes with the game at the end of the
        // block; the ids are therefore copied out for the comparison after the restart.
        const auto& saves = game.Controller().Title().ManualSaves();
        ASSERT_EQ(saves.size(), 2U);
        // Both saves can fall within the same second, so the saving time would not tell them
        // apart.
        EXPECT_NE(saves[0].id, saves[1].id);
        EXPECT_EQ(saves[0].progress.beat, StoryBeat::Numbers);
        // Labels count from 1 while the list counts from 0, so the newest save at index 0 reads
        // 存档1.
        EXPECT_TRUE(game.Controller().Title().GetSaveLabel(0).ends_with("  ·  存档1"));
        ids = {saves[0].id, saves[1].id};
    }
    AStageTestGame::Setup setup;
    setup.dataDirectory = directory.Path();
    AStageTestGame game(setup);
    ASSERT_EQ(game.Controller().Title().ManualSaves().size(), 2U);
    EXPECT_EQ(game.Controller().Title().ManualSaves()[0].id, ids[0]);
    OpenMemories(game);
    game.Click("LoadSave0");
    EXPECT_FALSE(game.Controller().Title().TitleOpen()) << "no game in memory: loads at once";
    EXPECT_EQ(game.Progress().beat, StoryBeat::Numbers);
    // A game just loaded equals its slot, so leaving it at once loses nothing.
    EXPECT_FALSE(game.Controller().Title().HasUnsavedProgress());
}

TEST(AStageControllerMenusTest, PagingAndDeletingTheLastSlotOfAPage) {
    test::TemporaryDirectory directory;
    std::vector<AStageManualSave> saves;
    // Nine slots fill three pages of four: 0 to 3, 4 to 7, and slot 8 alone on the last.
    for (int index = 0; index < 9; ++index) {
        saves.push_back(Slot("slot" + std::to_string(index), StoryBeat::Opening));
    }
    WriteSaves(directory.Path(), saves);
    AStageTestGame::Setup setup;
    setup.dataDirectory = directory.Path();
    AStageTestGame game(setup);
    OpenMemories(game);
    EXPECT_EQ(LabelOf(game, "Save Page"), "1 / 3");
    EXPECT_FALSE(game.Find("PreviousSavePage")->GetBehaviour<Button>()->Interactable());
    game.Click("NextSavePage");
    game.Click("NextSavePage");
    EXPECT_EQ(game.Controller().Title().SavePage(), 2);
    EXPECT_FALSE(game.Find("NextSavePage")->GetBehaviour<Button>()->Interactable());
    // The button is disabled on the last page, so the title is called directly to show that the
    // page index itself stops at 2.
    game.Controller().Title().ChangeSavePage(1);
    EXPECT_EQ(game.Controller().Title().SavePage(), 2);
    EXPECT_TRUE(game.Has("LoadSave8"));
    EXPECT_FALSE(game.Has("LoadSave7"));

    // Deleting slot 8 leaves eight slots on two pages. The page index has to fall from 2 to 1, or
    // the player would be left on a page that no longer exists.
    game.Click("DeleteSave8");
    EXPECT_NE(LabelOf(game, "Delete Detail").find("存档9"), std::string::npos);
    game.Click("ConfirmDelete");
    EXPECT_EQ(game.Controller().Title().ManualSaves().size(), 8U);
    EXPECT_EQ(game.Controller().Title().SavePage(), 1);
    EXPECT_EQ(game.Controller().Panel(), MenuPanel::Saves);
    // A new store reads the file again, so the deletion is checked on disk and not only in the
    // title's list.
    EXPECT_EQ(AStageManualSaveStore(AStageManualSaveStore::DefaultPath(directory.Path()))
                  .Load(game.Controller().Definition())
                  .size(),
              8U);
}

TEST(AStageControllerMenusTest, LoadedSlotsRestoreOnlyTheCloseUpOfTheirBeat) {
    struct Case {
        StoryBeat beat;
        bool rugOpen;
        std::int32_t viewIndex;
        bool expectRugOpen;
        std::int32_t expectView;
    };
    // The rug's close-up opens again only when the slot is at the Rug beat; the same flag at
    // Bedside is dropped. A stored view of 5 comes back as 2 and not as it was saved.
    const Case cases[] = {
        {StoryBeat::Rug, true, 0, true, 0},
        {StoryBeat::Bedside, true, 0, false, 0},
        {StoryBeat::Rug, false, 5, false, 2},
    };
    for (const Case& entry : cases) {
        test::TemporaryDirectory directory;
        AStageManualSave slot = Slot("only", entry.beat);
        slot.rugOpen = entry.rugOpen;
        slot.viewIndex = entry.viewIndex;
        const std::unique_ptr<AStageTestGame> game = LoadOnlySlot(directory.Path(), slot);
        EXPECT_EQ(game->Controller().RugOpen(), entry.expectRugOpen);
        EXPECT_EQ(game->Controller().ViewIndex(), entry.expectView);
        EXPECT_EQ(game->Has("Rug Puzzle"), entry.expectRugOpen);
    }
}

TEST(AStageControllerMenusTest, ASlotWithItsPuzzleSolvedFinishesTheBeatOnLoad) {
    test::TemporaryDirectory directory;
    AStageManualSave slot = Slot("solved", StoryBeat::Numbers);
    // With the narration finished and the digits filled in, nothing is left for the player to do
    // in this beat. Loading has to start the transition itself, since no further input would set
    // it off.
    slot.progress.narrationFinished = true;
    slot.progress.digits = "18810125";
    WriteSaves(directory.Path(), {slot});
    AStageTestGame::Setup setup;
    setup.dataDirectory = directory.Path();
    AStageTestGame game(setup);
    // A game is started and left for the title first, so that loading has something to replace and
    // asks for confirmation.
    game.StartNewGame();
    game.Click("MenuButton");
    game.Click("ReturnHome");
    OpenMemories(game);
    game.Click("LoadSave0");
    ASSERT_TRUE(game.Has("ConfirmLoad")) << "a game in memory asks first";
    game.Click("ConfirmLoad");
    EXPECT_TRUE(game.Controller().IsTransitioning());
    game.WaitForTransition();
    EXPECT_EQ(game.Progress().beat, StoryBeat::Bookcase);
    EXPECT_TRUE(game.Has("BookcaseHotspot"));
}

TEST(AStageControllerMenusTest, ASlotSolvedBeforeItsNarrationEndedLoadsPlayable) {
    test::TemporaryDirectory directory;
    // The narration is not marked as finished although the digits already hold the answer. The
    // load clears the digits, so the player can enter them again once the beat is playable.
    AStageManualSave slot = Slot("inconsistent", StoryBeat::Numbers);
    slot.progress.digits = AStageProgress::NumberAnswer;
    const std::unique_ptr<AStageTestGame> game = LoadOnlySlot(directory.Path(), slot);
    // Three seconds pass so that a transition which starts late would show as well.
    game->StepSeconds(3.0);
    EXPECT_FALSE(game->Controller().IsTransitioning());
    EXPECT_EQ(game->Progress().beat, StoryBeat::Numbers);
    EXPECT_TRUE(game->Progress().digits.empty());
    // Escape opening the pause menu shows that the loaded game takes input.
    game->PressEscape();
    EXPECT_EQ(game->Controller().Panel(), MenuPanel::Pause);
}

TEST(AStageControllerMenusTest, EscapeAndTheAppGoingToTheBackground) {
    AStageTestGame game;
    game.WaitForTheMoth();
    game.GetEngine().SetApplicationPaused(true);
    game.Step();
    EXPECT_EQ(game.Controller().Panel(), MenuPanel::None) << "the title has no pause menu";
    game.GetEngine().SetApplicationPaused(false);

    game.Click("NewGame");
    game.PassQuote();
    game.GetEngine().SetApplicationPaused(true);
    game.Step();
    EXPECT_EQ(game.Controller().Panel(), MenuPanel::Pause);
    game.GetEngine().SetApplicationPaused(false);
    game.Click("Settings");
    // The closing button names where it leads: 返回菜单, back to the menu, when the settings were
    // opened from the pause menu, and 返回主页, back to the title, when they were opened there.
    EXPECT_EQ(LabelOf(game, "CloseSettings"), "返回菜单");
    game.PressEscape();
    EXPECT_EQ(game.Controller().Panel(), MenuPanel::None) << "Escape closes the menu entirely";
    game.PressEscape();
    EXPECT_EQ(game.Controller().Panel(), MenuPanel::Pause);
    game.PressEscape();
    EXPECT_EQ(game.Controller().Panel(), MenuPanel::None);
}

TEST(AStageControllerMenusTest, TitleAndStageMusicReplaceEachOther) {
    AStageTestGame game;
    if (!game.GetEngine().Audio().IsInitialized()) {
        GTEST_SKIP() << "no audio device";
    }
    // The event is asked for anew at each check, through the session's music, which serves the
    // title and the room alike. After each switch it has to name the new place's music.
    const auto playing = [&game] { return game.Session().music.CurrentEventId(); };
    EXPECT_EQ(playing(), AudioEventReference::IdOf("TitleMusic"));
    game.EnterRoom();
    EXPECT_EQ(playing(), AudioEventReference::IdOf("OpeningMusic"));
    game.Click("MenuButton");
    game.Click("ReturnHome");
    EXPECT_EQ(playing(), AudioEventReference::IdOf("TitleMusic"));
    game.Click("ContinueGame");
    EXPECT_EQ(playing(), AudioEventReference::IdOf("OpeningMusic"));
}

// The hook is a plain function without an object to count in, so the count lives out here.
int preferenceWrites = 0;

// An atomic write reports several steps, and the rename puts the finished file in place, so
// counting renames counts a write once. Returning 0 lets the step go ahead.
int CountPreferenceWrites(const char* step, const std::filesystem::path& path) {
    if (std::string(step) == "rename" && path.filename() == "preferences.json") {
        ++preferenceWrites;
    }
    return 0;
}

TEST(AStageControllerMenusTest, VolumesAreClampedAndStoredOnceTheSliderIsLeft) {
    test::TemporaryDirectory directory;
    AtomicFile::SetStepHook(CountPreferenceWrites);
    {
        AStageTestGame::Setup setup;
        setup.dataDirectory = directory.Path();
        AStageTestGame game(setup);
        game.WaitForTheMoth();
        game.Click("Settings");
        EXPECT_EQ(LabelOf(game, "CloseSettings"), "返回主页");
        // Thirteen values run from 0.97 down to 0.37, as a dragged slider would send them. Only
        // the last one may reach the file.
        for (int step = 12; step >= 0; --step) {
            game.Controller().Menu().SetVolume(0.37f + static_cast<float>(step) * 0.05f);
        }
        EXPECT_EQ(preferenceWrites, 0) << "a drag writes nothing until it is over";
        game.Click("CloseSettings");
        EXPECT_EQ(preferenceWrites, 1);
        game.GetEngine().SetApplicationPaused(true);
        EXPECT_EQ(preferenceWrites, 1) << "nothing changed since";
        game.Click("Settings");
        // The effects volume is set past its range and held at 1.0. The settings panel is still
        // open when the block ends, so this change is not yet written and leaves the stage's end
        // something to store.
        game.Controller().Menu().SetEffectsVolume(1.5f);
        EXPECT_FLOAT_EQ(game.Controller().Menu().EffectsVolume(), 1.0f);
    }
    EXPECT_EQ(preferenceWrites, 2) << "the stage's end writes what the player left";
    // The hook applies to the whole process, so it is taken out before other games write their
    // files.
    AtomicFile::SetStepHook(nullptr);
    AStageTestGame::Setup setup;
    setup.dataDirectory = directory.Path();
    AStageTestGame game(setup);
    EXPECT_FLOAT_EQ(game.Controller().Menu().MusicVolume(), 0.37f);
    EXPECT_FLOAT_EQ(game.Controller().Menu().EffectsVolume(), 1.0f);
}

// The language, the text speed and reduced motion change at once where the player is, are
// stored, and the next start follows them; a verification run changes them without storing.
TEST(AStageControllerMenusTest, TheReadingSettingsTakeHoldAtOnceAndAreRemembered) {
    test::TemporaryDirectory directory;
    {
        AStageTestGame::Setup setup;
        setup.dataDirectory = directory.Path();
        AStageTestGame game(setup);
        game.StepSeconds(8.0);
        game.Click("Settings");
        EXPECT_EQ(LabelOf(game, "Language"), "中文");
        EXPECT_EQ(LabelOf(game, "TextSpeed"), "默认");
        // Two clicks go from the default past the doubled speed to the instant one, whose rate is
        // 0 characters per second.
        game.Click("TextSpeed");
        game.Click("TextSpeed");
        EXPECT_EQ(LabelOf(game, "TextSpeed"), "即时");
        game.Click("ReducedMotion");
        EXPECT_EQ(LabelOf(game, "ReducedMotion"), "开");
        game.Click("Language");
        EXPECT_EQ(LabelOf(game, "Language"), "English");
        EXPECT_EQ(LabelOf(game, "Settings Title"), "Settings") << "drawn again in English";
        // The choice made before the language change is still held; only its wording differs.
        EXPECT_EQ(LabelOf(game, "TextSpeed"), "Instant");
        game.Click("CloseSettings");
        game.Click("NewGame");
        game.Step();
        EXPECT_TRUE(game.Controller().Title().QuoteNarration().IsComplete())
            << "instant: the quote shows whole at once";
        EXPECT_EQ(game.Controller().Title().QuoteNarration().Text(), StoryCards::OpeningEnglish);
    }
    AStageTestGame::Setup setup;
    setup.dataDirectory = directory.Path();
    {
        AStageTestGame next(setup);
        EXPECT_EQ(next.GetEngine().Texts().Language(), "en");
        EXPECT_EQ(next.Controller().Reading().Speed(), ReadingSettings::TextSpeed::Instant);
        EXPECT_TRUE(next.Controller().Reading().ReducedMotion());
        // Reduced motion reaches the title as well: the moth stays still from the start.
        EXPECT_FALSE(next.Controller().Title().MothFlies());
    }
    // The verification run gets a directory of its own. In the first one the keys are already
    // stored, and their presence would say nothing about this run.
    setup.arguments = {"-aStageVerify"};
    test::TemporaryDirectory verifying;
    setup.dataDirectory = verifying.Path();
    AStageTestGame verify(setup);
    verify.StepSeconds(8.0);
    verify.Click("Settings");
    verify.Click("TextSpeed");
    verify.Click("Language");
    EXPECT_EQ(verify.GetEngine().Texts().Language(), "en");
    EXPECT_FALSE(verify.GetEngine().Prefs().HasKey(ReadingSettings::TextSpeedKey));
    EXPECT_FALSE(verify.GetEngine().Prefs().HasKey(Translations::PreferenceKey));
}

TEST(AStageControllerMenusTest, VerificationModeWritesNothing) {
    test::TemporaryDirectory directory;
    WriteSaves(directory.Path(), {Slot("kept", StoryBeat::Rug)});
    AStageTestGame::Setup setup;
    setup.dataDirectory = directory.Path();
    setup.arguments = {"-aStageVerify"};
    AStageTestGame game(setup);
    EXPECT_FALSE(game.Controller().Menu().PersistenceEnabled());
    // The file holds one slot, but a run without persistence does not list it, so the player's
    // saves stay out of it altogether.
    EXPECT_TRUE(game.Controller().Title().ManualSaves().empty());
    game.Controller().Menu().SetVolume(0.2f);
    // The volume still changes for this run; only the stored key is absent.
    EXPECT_FLOAT_EQ(game.Controller().Menu().MusicVolume(), 0.2f);
    EXPECT_FALSE(game.GetEngine().Prefs().HasKey(AStageController::MusicVolumeKey));

    game.EnterRoom();
    game.Click("MenuButton");
    game.Click("SaveProgress");
    // The notice says that verification mode does not write the player's saves. The count read
    // back from disk below is still the one slot written at the start.
    EXPECT_EQ(LabelOf(game, "Save Result"), "验证模式不会写入玩家存档");
    EXPECT_EQ(AStageManualSaveStore(AStageManualSaveStore::DefaultPath(directory.Path()))
                  .Load(game.Controller().Definition())
                  .size(),
              1U);
}

TEST(AStageControllerMenusTest, AFailedSaveKeepsTheListAndSaysSo) {
    AStageTestGame game;
    game.EnterRoom();
    const std::filesystem::path file = AStageManualSaveStore::DefaultPath(game.DataDirectory());
    // A directory that is not empty now sits where the temporary file would go, so writing the
    // save fails for real. The save file itself does not exist yet.
    std::filesystem::create_directories(file.string() + ".tmp/blocked");
    LogCapture log;
    game.Click("MenuButton");
    game.Click("SaveProgress");
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, "Could not save progress: "));
    EXPECT_EQ(LabelOf(game, "Save Result"), "保存失败，请检查设备存储空间后重试");
    // The new slot may join the list only once it is on disk; otherwise the player would see a
    // memory that is gone after a restart.
    EXPECT_TRUE(game.Controller().Title().ManualSaves().empty());
    game.Click("DismissNotice");
    EXPECT_EQ(game.Controller().Panel(), MenuPanel::Pause);
}

// Another copy of the game, in a process of its own, that holds the data directory until this
// object goes, and then does `atQuit` before it ends.
class OtherCopy {
public:
    // Two pipes keep the processes in step. Over the first, the child sends one byte once it has
    // tried to take the directory, and the constructor waits for it, so the caller never runs
    // ahead. On the second, the child waits until the destructor closes the writing end.
    explicit OtherCopy(const std::filesystem::path& dataDirectory,
                       const std::function<void()>& atQuit = {}) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release_), 0);
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            // The child inherits the writing end too. If it kept that open, its own read below
            // would never see the end of the pipe and it would wait for ever.
            close(release_[1]);
            char byte = DataDirectoryLock::Hold(dataDirectory) ? 0 : 1;
            if (write(ready[1], &byte, 1) == 1) {
                [[maybe_unused]] const auto ended = read(release_[0], &byte, 1);
            }
            if (atQuit) {
                // This runs while the child process still lives, so the directory it took is still
                // its own when atQuit saves.
                atQuit();
            }
            // _exit ends the child without the exit handlers and static destructors copied from
            // the test process, which belong to the parent.
            _exit(0);
        }
        // With the parent's copy closed, the read below returns even if the child dies before it
        // writes its byte.
        close(ready[1]);
        close(release_[0]);
        char held = 0;
        EXPECT_EQ(read(ready[0], &held, 1), 1);
        EXPECT_EQ(held, 1) << "the other copy could not take the directory";
        close(ready[0]);
    }
    // Closing the pipe lets the child go on, and waiting for it means that atQuit is over and the
    // process gone once the destructor returns.
    ~OtherCopy() {
        close(release_[1]);
        waitpid(child_, nullptr, 0);
    }
    // A copy would close the same descriptors and wait for the same child a second time.
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

private:
    int release_[2]{};
    pid_t child_ = -1;
};

// The folder refuses every change, even root's (the immutable attribute), while this lives.
class ReadOnlyFolder {
public:
    // Setting the immutable attribute needs the matching Linux privilege and a file system that
    // supports it; the check fails where either is absent.
    explicit ReadOnlyFolder(const std::filesystem::path& folder)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
        EXPECT_TRUE(SetImmutable(true)) << "cannot make " << folder << " read-only";
    }
    ~ReadOnlyFolder() {
        // The attribute outlives the process, so it has to be cleared here or the temporary
        // directory could not be removed afterwards.
        SetImmutable(false);
        close(fd_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    bool SetImmutable(bool on) {
        // The current flags are read first and only one bit is changed, so the folder keeps its
        // other attributes.
        int flags = 0;
        if (ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) {
            return false;
        }
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        return ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }

    int fd_;
};

// The returned number stands for the error of that step: a write fails with ENOSPC, and the other
// steps go ahead on 0.
int FullDisk(const char* step, const std::filesystem::path&) {
    return std::string(step) == "write" ? ENOSPC : 0;
}

// One cause of a refused save and deletion, made for real on the game's data directory, and
// what the player reads then.
struct Refusal {
    const char* name;
    // The save file the game starts with, besides one slot to delete.
    std::function<void(const std::filesystem::path& data)> saveFiles;
    // What stops the writes from the start on; it lasts as long as what it returns.
    std::function<std::shared_ptr<void>(const std::filesystem::path& data)> stop;
    const char* saveNotice;
    // Null leaves the deletion out of the test for this cause.
    const char* deletionNotice;
};

std::vector<Refusal> Refusals() {
    // Written as text: a store would take the directory, and the other copy could not.
    const auto oneSlot = [](const std::filesystem::path& data) {
        test::WriteFileText(
            AStageManualSaveStore::DefaultPath(data),
            AStageManualSaveList::Text({RecordJson::Write(Slot("kept", StoryBeat::Numbers))}));
    };
    // For these causes the save file itself is the obstacle, so there is nothing to hold on to.
    const auto nothing = [](const std::filesystem::path&) { return std::shared_ptr<void>(); };
    return {
        {"AnotherCopy", oneSlot,
         [](const std::filesystem::path& data) { return std::make_shared<OtherCopy>(data); },
         "保存失败，游戏正在另一个窗口中运行，请关闭它后重试",
         "删除失败，游戏正在另一个窗口中运行，请关闭它后重试"},
        {"ReadOnlyFolder", oneSlot,
         [](const std::filesystem::path& data) { return std::make_shared<ReadOnlyFolder>(data); },
         "保存失败，存档文件夹是只读的，无法写入", "删除失败，存档文件夹是只读的，无法写入"},
        {"FullDisk", oneSlot,
         [](const std::filesystem::path&) {
             AtomicFile::SetStepHook(FullDisk);
             // A shared_ptr calls its deleter even when it holds null, so the hook is removed when
             // the last copy goes.
             return std::shared_ptr<void>(nullptr, [](void*) { AtomicFile::SetStepHook(nullptr); });
         },
         "保存失败，请检查设备存储空间后重试", "删除失败，请检查设备存储空间后重试"},
        {"TooManyMemories",
         [](const std::filesystem::path& data) {
             // The file is 100 bytes short of the limit: it can still be read, but another memory
             // does not fit. Deleting would make it smaller, so no refused deletion is expected
             // here.
             test::WriteFileText(AStageManualSaveStore::DefaultPath(data),
                                 test::SaveFileOfSize(AStageManualSaveStore::SizeLimit - 100,
                                                      {Slot("kept", StoryBeat::Numbers)}));
         },
         nothing, "保存失败，存档太多，请先在回放存档中删除一些", nullptr},
        {"SaveFileTooLargeToRead",
         [oneSlot](const std::filesystem::path& data) {
             // The one slot moves to the backup, and the main file becomes one byte too long to
             // read and holds no slots. The slot that the test tries to delete can therefore come
             // only from the backup.
             const auto main = AStageManualSaveStore::DefaultPath(data);
             oneSlot(data);
             std::filesystem::rename(main, main.string() + ".bak");
             test::WriteFileText(main,
                                 test::SaveFileOfSize(AStageManualSaveStore::SizeLimit + 1, {}));
         },
         nothing, "保存失败，存档文件太大，无法读取，已原样保留",
         "删除失败，存档文件太大，无法读取，已原样保留"},
    };
}

// A copy started while another runs saves once that one has quit, and its memories then show
// what the other saved meanwhile beside its own.
TEST(AStageControllerMenusTest, ASaveAfterTheOtherCopyQuitKeepsAndShowsItsMemories) {
    test::TemporaryDirectory data;
    const auto file = AStageManualSaveStore::DefaultPath(data.Path());
    test::WriteFileText(
        file, AStageManualSaveList::Text({RecordJson::Write(Slot("kept", StoryBeat::Numbers))}));
    // The other copy takes the directory before the game starts. When it quits it adds a slot at
    // the front, where the newest belongs, which the running game has not seen.
    auto other = std::make_unique<OtherCopy>(data.Path(), [file] {
        AStageManualSaveStore store(file);
        std::vector<AStageManualSave> saves = store.Load(AStageDefinition{});
        saves.insert(saves.begin(), Slot("elsewhere", StoryBeat::Rug));
        store.Save(saves);
    });
    AStageTestGame::Setup setup;
    setup.dataDirectory = data.Path();
    AStageTestGame game(setup);
    const LogCapture log;
    game.EnterRoom();
    game.Click("MenuButton");
    game.Click("SaveProgress");
    EXPECT_EQ(LabelOf(game, "Save Result"), "保存失败，游戏正在另一个窗口中运行，请关闭它后重试");
    game.Click("DismissNotice");

    // The reset returns only after the other process has ended, so its slot is already in the file
    // when the next click saves.
    other.reset();
    game.Click("SaveProgress");
    EXPECT_EQ(LabelOf(game, "Save Result"), "进度已保存，可在主页的回放存档中读取");
    const std::vector<AStageManualSave>& saves = game.Controller().Title().ManualSaves();
    // The new save comes first, then the other copy's slot, then the one from the start. Saving
    // from the old list alone would have given two and lost "elsewhere".
    ASSERT_EQ(saves.size(), 3U);
    EXPECT_EQ(saves[1].id, "elsewhere");
    EXPECT_EQ(saves[2].id, "kept");
    EXPECT_EQ(AStageManualSaveStore(file).Load(game.Controller().Definition()).size(), 3U);
}

class RefusedSaveTest : public testing::TestWithParam<Refusal> {};

// Each refused save and deletion tells the player what stopped it, and the files keep what
// they held.
TEST_P(RefusedSaveTest, TheNoticeSaysWhy) {
    const Refusal& refusal = GetParam();
    test::TemporaryDirectory data;
    refusal.saveFiles(data.Path());
    // The text is read after the files are made and before anything is blocked or started, so it
    // is what the refused writes have to leave behind.
    const std::string before = test::ReadFileText(AStageManualSaveStore::DefaultPath(data.Path()));
    AStageTestGame::Setup setup;
    setup.dataDirectory = data.Path();
    // The obstacle is declared between the directory and the game. It is in place before the game
    // starts, still there while the game shuts down, and gone before the directory is removed.
    const std::shared_ptr<void> stopped = refusal.stop(data.Path());
    AStageTestGame game(setup);
    const LogCapture log;
    game.EnterRoom();
    game.Click("MenuButton");
    game.Click("SaveProgress");
    EXPECT_EQ(LabelOf(game, "Save Result"), refusal.saveNotice);
    if (refusal.deletionNotice != nullptr) {
        game.Click("DismissNotice");
        game.Click("ReturnHome");
        game.Click("SaveList");
        game.Click("DeleteSave0");
        game.Click("ConfirmDelete");
        EXPECT_EQ(LabelOf(game, "Save Result"), refusal.deletionNotice);
    }
    // Compared this way, a mismatch does not print both texts, which for two of the causes are
    // about as long as the size limit.
    EXPECT_TRUE(test::ReadFileText(AStageManualSaveStore::DefaultPath(data.Path())) == before);
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores and no duplicates.
INSTANTIATE_TEST_SUITE_P(Causes, RefusedSaveTest, testing::ValuesIn(Refusals()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace qm
