/*
 * Checks how command-line arguments become engine settings or an error text, by calling
 * CommandLine::Parse directly without starting the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace qm {
namespace {

// The two flags are separate because a run can save its window for next time without starting from
// the saved one, as --fullscreen does.
struct WindowMemoryCase {
    std::vector<std::string> arguments;
    bool remember;
    bool restore;
};

// A player's window is remembered and restored; a chosen size or mode overrides the memory,
// and scripted or counted runs leave it alone.
TEST(CommandLineTest, OnlyAPlayersRunRemembersTheWindow) {
    const std::vector<WindowMemoryCase> cases = {
        {{}, true, true},
        {{"--window", "800x600"}, true, false},
        {{"--fullscreen"}, true, false},
        {{"--frames", "5"}, false, false},
        {{"--screenshot", "shot.png", "--frames", "1"}, false, false},
        {{"--play-script", "walk.play"}, false, false},
        {{"--headless"}, false, false},
        {{"-aStageVerify"}, false, false},
        {{"-bStageVerify"}, false, false},
    };
    for (const WindowMemoryCase& c : cases) {
        const CommandLine parsed = CommandLine::Parse(c.arguments);
        // Names the failing case by its first argument; the check for an empty list is needed
        // because front() on it is undefined.
        const std::string name = c.arguments.empty() ? "no options" : c.arguments.front();
        EXPECT_EQ(parsed.engine.rememberWindow, c.remember) << name;
        EXPECT_EQ(parsed.engine.restoreWindow, c.restore) << name;
    }
}

// An unsupported value and a missing value give different errors, so both texts are compared
// exactly.
TEST(CommandLineTest, LanguageTakesOnlyALanguageTheGameOffers) {
    EXPECT_EQ(CommandLine::Parse({"--language", "en"}).engine.language, "en");
    EXPECT_EQ(CommandLine::Parse({"--language", "zh"}).engine.language, "zh");
    EXPECT_EQ(CommandLine::Parse({"--language", "fr"}).error, "--language needs zh or en");
    EXPECT_EQ(CommandLine::Parse({"--language"}).error, "--language needs a value");
}

}  // namespace
}  // namespace qm
