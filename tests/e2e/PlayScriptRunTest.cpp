#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/ClipFolder.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

const std::string Scripts = std::string(QUILLMERE_TEST_FIXTURES) + "/../e2e/";

// The game as main() composes it plays the whole script. Its assets are a copy of the shipped
// ones with a one-second clip for the ending film: WholeGameTest plays the real film.
TEST(PlayScriptRunTest, WholeGameFromTitleThroughTheEndingBackToTitle) {
    test::TemporaryDirectory data;
    const std::filesystem::path assets = data.Path() / "assets";
    std::filesystem::copy(QUILLMERE_DEFAULT_ASSETS_DIR, assets,
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(assets / "Resources" / "BStage");
    std::filesystem::copy_file(test::ClipFolder("one-second").Path("sound.mp4"),
                               assets / "Resources" / "BStage" / "Ending.mp4");
    std::string output;
    const int exitCode =
        test::RunGame("--headless --play-script " + Scripts + "whole-game.play --data-dir " +
                          (data.Path() / "data").string() + " --assets " + assets.string(),
                      &output);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_EQ(output.find("Unknown scene"), std::string::npos) << output;
    EXPECT_EQ(output.find("quillmere error: "), std::string::npos) << output;
}

// The same whole game with a gamepad alone: each tap the focus moved onto its element with the
// D-pad and A, each drag a letter lifted, carried with the stick and dropped; no pointer line.
TEST(PlayScriptRunTest, WholeGameWithTheGamepadAlone) {
    test::TemporaryDirectory data;
    std::istringstream taps(test::ReadFileText(Scripts + "whole-game.play"));
    std::string padOnly;
    for (std::string line; std::getline(taps, line);) {
        for (const char* pointer : {"click-until-gone ", "click-if ", "click ", "drag "}) {
            if (line.starts_with(pointer)) {
                line = "pad-" + line;
                break;
            }
        }
        EXPECT_FALSE(line.starts_with("click-at")) << "no pointer line: " << line;
        padOnly += line + "\n";
    }
    const auto script = data.Path() / "whole-game-pad.play";
    test::WriteFileText(script, padOnly);
    std::string output;
    const int exitCode = test::RunGame(
        "--headless --play-script " + script.string() + " --data-dir " + data.Path().string(),
        &output);
    EXPECT_EQ(exitCode, 0) << output;
}

TEST(PlayScriptRunTest, AFailingLineIsReportedWithItsNumber) {
    test::TemporaryDirectory data;
    const auto script = data.Path() / "broken.play";
    test::WriteFileText(
        script, "wait-for NewGame\n# nothing here\nexpect-text NewGame \"no such caption\"\n");
    std::string output;
    EXPECT_EQ(test::RunGame("--headless --play-script " + script.string() + " --data-dir " +
                                data.Path().string(),
                            &output),
              1);
    EXPECT_NE(output.find("line 3: expect-text NewGame \"no such caption\": "), std::string::npos)
        << output;
}

// "New game" sits at (117, 399, 250 x 59) from the bottom-left of the 1280x720 screen: its centre
// is (242, 291) from the top-left, and a point above it hits nothing.
TEST(PlayScriptRunTest, ClickAtCountsPixelsFromTheTopLeftAsAScreenshotDoes) {
    // The second point is 520 from the bottom, above the button's top edge at 399 + 59 = 458, so
    // the quote never opens, the three second wait runs out and the exit code is 1. Counting from
    // the bottom would put 291 below the button, and the first case would fail.
    for (const auto& [point, opensTheQuote] :
         {std::pair{"242 291", true}, std::pair{"242 200", false}}) {
        test::TemporaryDirectory data;
        const auto script = data.Path() / "click-at.play";
        test::WriteFileText(script, std::string("wait-for NewGame\nwait 4\nclick-at ") + point +
                                        "\nwait-for ContinueQuote 3\n");
        std::string output;
        EXPECT_EQ(test::RunGame("--headless --play-script " + script.string() + " --data-dir " +
                                    data.Path().string(),
                                &output),
                  opensTheQuote ? 0 : 1)
            << point << output;
    }
}

TEST(PlayScriptRunTest, DumpUiListsTheTitleElements) {
    test::TemporaryDirectory data;
    std::string output;
    EXPECT_EQ(test::RunGame("--headless --frames 3 --dump-ui --data-dir " + data.Path().string(),
                            &output),
              0);
    for (const char* name : {"GameCanvas", "16x9 Play Area", "Current Frame", "NewGame"}) {
        EXPECT_NE(output.find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace qm
