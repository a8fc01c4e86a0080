/*
 * Checks how PlayScript::Parse turns script text into numbered commands with their arguments, and
 * what it says about text it cannot accept. Good input yields a script; bad input yields an empty
 * result and fills the error string passed in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PlayScript.h"

namespace qm {
namespace {

TEST(PlayScriptTest, ParsesCommandsQuotesAndComments) {
    std::string error;
    const auto script = PlayScript::Parse(
        "# a walk through the room\n"
        "\n"
        "click NewGame\n"
        "drag \"Letter B\" 0.5 0.75 in \"Letter Board\"   # into the column\n"
        "expect-text \"Current Frame/Save Result\" \"进度已保存 # 不是注释\"\n"
        "wait 0.5\n",
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Lines().size(), 4U);
    EXPECT_EQ(script->Lines()[0].number, 3);
    EXPECT_EQ(script->Lines()[0].command, "click");
    EXPECT_EQ(script->Lines()[1].arguments,
              (std::vector<std::string>{"Letter B", "0.5", "0.75", "in", "Letter Board"}));
    // A # inside quotes is plain text, while the one after the drag line's arguments starts a
    // comment and adds nothing to them.
    EXPECT_EQ(script->Lines()[2].arguments[1], "进度已保存 # 不是注释");
}

TEST(PlayScriptTest, MalformedLinesNameTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"click NewGame\njump Somewhere\n", "line 2: jump Somewhere: unknown command 'jump'"},
        {"click\n", "line 1: click: wrong number of arguments for 'click'"},
        {"drag A 0.5 0.5 on B\n", "line 1: drag A 0.5 0.5 on B: drag takes PATH X Y [in OTHER]"},
        {"key f5\n",
         "line 1: key f5: keys are escape, enter, tab, space, up, down, left and right"},
        {"pad z\n", "line 1: pad z: pad buttons are a, b, x, y, start, up, down, left and right"},
        {"stick middle 0 1\n", "line 1: stick middle 0 1: stick takes [left|right] X Y"},
        {"pad-drag A 0.5 0.5 on B\n",
         "line 1: pad-drag A 0.5 0.5 on B: pad-drag takes PATH X Y [in OTHER]"},
        {"click \"Letter B\n", "line 1: click \"Letter B: unterminated quote"},
    };
    for (const Case& testCase : cases) {
        std::string error;
        EXPECT_FALSE(PlayScript::Parse(testCase.text, error)) << testCase.text;
        EXPECT_EQ(error, testCase.error);
    }
}

}  // namespace
}  // namespace qm
