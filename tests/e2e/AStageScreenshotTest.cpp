// The first stage's screens rendered in a real (offscreen) 1280x720 window: each shot must show
// its screen's own words in their colours where the screen lays them out, and a frame that
// redraws only what changed must be the picture the whole screen drawn anew is. The shots are
// kept for people to look at in build/dev/test-artifacts/AStage/; scripts/contact-sheet
// photographs every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "menus/MenuPainter.h"
#include "platform/Color.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/render/UIRenderer.h"
#include "platform/ui/Element.h"
#include "stage_a/AStageControllerTestGame.h"

namespace qm {
namespace {

using test::AStageTestGame;

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int ColourTolerance = 40;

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
        setup.width = Width;
        setup.height = Height;
        return setup;
    }
};

class AStageScreenshotTest : public ::testing::Test {
protected:
    static std::filesystem::path Folder() {
        return std::filesystem::path(QUILLMERE_BINARY).parent_path().parent_path() /
               "test-artifacts" / "AStage";
    }

    // Draws the current screen into NAME.png.
    static std::shared_ptr<Texture> Shoot(AStageTestGame& game, const std::string& name) {
        std::filesystem::create_directories(Folder());
        const std::filesystem::path file = Folder() / (name + ".png");
        std::filesystem::remove(file);
        game.GetEngine().RequestScreenshot(file);
        // A frame of no time, so that two shots in a row show the same moment.
        game.GetEngine().Step(0.0);
        return Resources::DecodeImage(file, name);
    }

    // The same screen drawn whole is the picture the frame drew in part, pixel for pixel.
    static void ExpectRedrawnInPartAsWhole(AStageTestGame& game, const Texture& shot,
                                           const std::string& name) {
        game.Renderer()->ForgetScreen();
        const std::shared_ptr<Texture> whole = Shoot(game, name + "-whole");
        ASSERT_NE(whole, nullptr) << name;
        std::filesystem::remove(Folder() / (name + "-whole.png"));
        ASSERT_EQ(shot.Pixels().size(), whole->Pixels().size()) << name;
        std::size_t different = 0;
        for (std::size_t index = 0; index < shot.Pixels().size(); index += 4) {
            different += std::memcmp(&shot.Pixels()[index], &whole->Pixels()[index], 4) != 0;
        }
        EXPECT_EQ(different, 0U) << name << " redrawn in part";
    }

    // Where an element lies in a shot, in pixels from the shot's top-left.
    struct Area {
        int left, top, right, bottom;
    };
    static Area AreaOf(AStageTestGame& game, std::string_view element) {
        Element* found = game.Find(element);
        EXPECT_NE(found, nullptr) << element;
        if (found == nullptr) {
            return {};
        }
        // World space is window pixels from the bottom-left; a shot's rows run from the top.
        const auto corners = found->Transform().WorldCorners();
        return {std::max(0, static_cast<int>(corners[0].x)),
                std::max(0, Height - static_cast<int>(corners[2].y)),
                std::min(Width, static_cast<int>(corners[2].x)),
                std::min(Height, Height - static_cast<int>(corners[0].y))};
    }

    // The share of the area's pixels that are near the colour.
    static double ShareOf(const Texture& shot, const Area& area, const Color& colour) {
        const std::vector<std::uint8_t>& pixels = shot.Pixels();
        std::size_t near = 0;
        std::size_t count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            const std::uint8_t* pixel =
                &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.Width()) +
                         static_cast<std::size_t>(area.left)) *
                        4U];
            for (int x = area.left; x < area.right; ++x, pixel += 4, ++count) {
                near += std::abs(pixel[0] - colour.r * 255.0f) < ColourTolerance &&
                        std::abs(pixel[1] - colour.g * 255.0f) < ColourTolerance &&
                        std::abs(pixel[2] - colour.b * 255.0f) < ColourTolerance;
            }
        }
        return count == 0 ? 0.0 : static_cast<double>(near) / static_cast<double>(count);
    }

    // The element's words in their colour: more of it in its area than the screen before
    // showed there.
    static void ExpectWords(AStageTestGame& game, const Texture& before, const Texture& shot,
                            std::string_view element, const Color& colour) {
        const Area area = AreaOf(game, element);
        EXPECT_GT(ShareOf(shot, area, colour), ShareOf(before, area, colour) + 0.002) << element;
    }
};

TEST_F(AStageScreenshotTest, ScreensShowTheirWordsAndRedrawInPartAsWhole) {
    const Color paper = MenuPainter::Hex("#E9DFC8");
    const Color quote = MenuPainter::Hex("#91D4DB");
    const Color ink = MenuPainter::Hex("#332C25");
    const Color black{0.0f, 0.0f, 0.0f, 1.0f};
    WindowedGame game;
    game.WaitForTheMoth();
    const auto title = Shoot(game, "01-title");
    ASSERT_NE(title, nullptr);
    EXPECT_LT(ShareOf(*title, AreaOf(game, "Title Background"), black), 0.9) << "painted";

    game.Click("Settings");
    const auto settings = Shoot(game, "02-settings");
    ASSERT_NE(settings, nullptr);
    ExpectWords(game, *title, *settings, "Settings Title", paper);
    // Over the panel's dark scrim nothing but its words is near paper (the label now stands
    // where a title entry's light caption is).
    EXPECT_GT(ShareOf(*settings, AreaOf(game, "Volume Label"), paper), 0.002) << "音乐";
    ExpectRedrawnInPartAsWhole(game, *settings, "02-settings");
    game.Click("CloseSettings");

    game.Click("NewGame");
    ASSERT_TRUE(
        game.StepUntil([&] { return game.Controller().Title().QuoteNarration().End() >= 30; }));
    const auto half = Shoot(game, "03-quote-half");
    ASSERT_NE(half, nullptr);
    ExpectWords(game, *title, *half, "Opening Quote", quote);
    ExpectRedrawnInPartAsWhole(game, *half, "03-quote-half");

    game.PassQuote();
    game.FinishNarration();
    game.FinishNarration();
    for (const char digit : std::string("188101")) {
        game.Click(std::string("Digit") + digit);
    }
    const auto lock = Shoot(game, "05-number-lock");
    ASSERT_NE(lock, nullptr);
    ExpectRedrawnInPartAsWhole(game, *lock, "05-number-lock");

    game.Click("MenuButton");
    game.Click("ReturnHome");
    game.Controller().Title().SaveManualProgress();
    game.Click("SaveList");
    const auto memories = Shoot(game, "14-memories");
    ASSERT_NE(memories, nullptr);
    // Over the panel's dark scrim nothing but its words is near paper.
    EXPECT_GT(ShareOf(*memories, AreaOf(game, "Menu Title"), paper), 0.002) << "回放存档";
    const Area slot = AreaOf(game, "LoadSave0");
    EXPECT_GT(ShareOf(*memories, slot, paper), 0.5) << "the slot's button";
    EXPECT_GT(ShareOf(*memories, slot, ink), 0.002) << "the slot's label in ink";
    ExpectRedrawnInPartAsWhole(game, *memories, "14-memories");
}

}  // namespace
}  // namespace qm
