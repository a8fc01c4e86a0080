#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

namespace qm {
namespace {

const std::string Scripts = std::string(QUILLMERE_TEST_FIXTURES) + "/../e2e/";

TEST(PlayScriptRunTest, WholeGameFromTitleThroughTheEndingBackToTitle) {
    test::TemporaryDirectory data;
    std::string output;
    const int exitCode = test::RunGame("--headless --play-script " + Scripts +
                                           "whole-game.play --data-dir " + data.Path().string(),
                                       &output);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_EQ(output.find("Unknown scene"), std::string::npos) << output;
    EXPECT_EQ(output.find("quillmere error: "), std::string::npos) << output;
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
