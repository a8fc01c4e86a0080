// The first stage's screens rendered in a real (offscreen) window, kept as PNGs for people to
// look at: build/dev/test-artifacts/AStage/.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/render/UIRenderer.h"
#include "stage_a/AStageControllerTestGame.h"

namespace qm {
namespace {

using test::AStageTestGame;

// The first stage in a window that draws only the frames the test captures: software GL makes
// every other frame the bulk of the run.
class WindowedGame : public AStageTestGame {
public:
    WindowedGame() : AStageTestGame(Windowed()) { GetEngine().DrawOnlyScreenshots(true); }

private:
    static Setup Windowed() {
        Setup setup;
        setup.headless = false;
        setup.fixedStep = 1.0 / 60.0;  // each shot shows its pictures
        return setup;
    }
};

class AStageScreenshotTest : public ::testing::Test {
protected:
    static std::filesystem::path Folder() {
        return std::filesystem::path(QUILLMERE_BINARY).parent_path().parent_path() /
               "test-artifacts" / "AStage";
    }

    // Draws the current screen into NAME.png and checks the file came out. The frame redraws
    // only what changed since the last shot; the same screen drawn whole must be the same
    // picture, pixel for pixel.
    void Shoot(AStageTestGame& game, const std::string& name) {
        std::filesystem::create_directories(Folder());
        const std::shared_ptr<Texture> shot = Capture(game, name);
        ASSERT_NE(shot, nullptr) << name;
        EXPECT_GT(LitShare(*shot), 0.03) << name << " is mostly black";
        game.Renderer()->ForgetScreen();
        const std::shared_ptr<Texture> whole = Capture(game, name + "-whole");
        ASSERT_NE(whole, nullptr) << name;
        EXPECT_EQ(DifferentPixels(*shot, *whole), 0U) << name << " redrawn in part";
        std::filesystem::remove(Folder() / (name + "-whole.png"));
        game.Step(2);
    }

    // A frame of no time, so the two captures show the same moment.
    static std::shared_ptr<Texture> Capture(AStageTestGame& game, const std::string& name) {
        const std::filesystem::path file = Folder() / (name + ".png");
        std::filesystem::remove(file);
        game.GetEngine().RequestScreenshot(file);
        game.GetEngine().Step(0.0);
        return Resources::DecodeImage(file, name);
    }

    static std::size_t DifferentPixels(const Texture& first, const Texture& second) {
        if (first.Pixels().size() != second.Pixels().size()) {
            return first.Pixels().size() / 4;
        }
        std::size_t different = 0;
        for (std::size_t index = 0; index < first.Pixels().size(); index += 4) {
            different += std::memcmp(&first.Pixels()[index], &second.Pixels()[index], 4) != 0;
        }
        return different;
    }

    // The share of pixels that are not near black.
    static double LitShare(const Texture& shot) {
        const std::vector<std::uint8_t>& pixels = shot.Pixels();
        const std::size_t count = pixels.size() / 4;
        std::size_t lit = 0;
        // A pointer walk: in the debug build every indexed read is a call.
        for (const std::uint8_t* pixel = pixels.data(); pixel != pixels.data() + count * 4;
             pixel += 4) {
            lit += pixel[0] > 24 || pixel[1] > 24 || pixel[2] > 24 ? 1 : 0;
        }
        return static_cast<double>(lit) / static_cast<double>(count);
    }
};

TEST_F(AStageScreenshotTest, TitleQuoteAndNarration) {
    WindowedGame game;
    game.StepSeconds(8.0);
    Shoot(game, "01-title");
    game.Click("Settings");
    Shoot(game, "02-settings");
    game.Click("CloseSettings");
    game.Click("NewGame");
    ASSERT_TRUE(
        game.StepUntil([&] { return game.Controller().Title().QuoteNarration().End() >= 30; }));
    Shoot(game, "03-quote-half");
    game.PassQuote();
    game.StepSeconds(2.5);
    Shoot(game, "04-narration");
    game.FinishNarration();
    game.FinishNarration();
    for (const char digit : std::string("188101")) {
        game.Click(std::string("Digit") + digit);
    }
    Shoot(game, "05-number-lock");
}

TEST_F(AStageScreenshotTest, PuzzleCloseUps) {
    WindowedGame game;
    game.EnterRoom();
    game.JumpToBeat(StoryBeat::Bookcase);
    game.Click("BookcaseHotspot");
    game.StepSeconds(4.0);
    Shoot(game, "06-bookcase");
    game.JumpToBeat(StoryBeat::Rug);
    game.Click("RugHotspot");
    game.StepSeconds(4.0);
    Shoot(game, "07-rug");
    game.JumpToBeat(StoryBeat::Bedside);
    game.FinishNarration();
    Shoot(game, "08-bedside");
    game.JumpToBeat(StoryBeat::Lilies);
    game.Click("LiliesHotspot");
    game.Controller().GrayPetal(1);
    game.StepSeconds(4.0);
    Shoot(game, "09-lilies");
}

TEST_F(AStageScreenshotTest, FinishedRoomAndMemories) {
    WindowedGame game;
    game.EnterRoom();
    game.JumpToBeat(StoryBeat::Complete);
    game.Progress().bedsideAligned = true;
    game.Progress().grayPetals.assign(game.Progress().grayPetals.size(), true);
    game.FinishNarration();
    Shoot(game, "10-finished-room");
    game.Click("NextView");
    Shoot(game, "11-finished-window");
    game.Click("NextView");
    Shoot(game, "12-finished-desk");
    game.Controller().Title().SaveManualProgress();
    game.Controller().Title().SaveManualProgress();
    game.Click("MenuButton");
    Shoot(game, "13-pause");
    game.Click("ReturnHome");
    game.Click("SaveList");
    Shoot(game, "14-memories");
}

}  // namespace
}  // namespace qm
