/*
 * Runs the whole game for a few frames with a statistics file asked for, then reads the JSON back
 * and checks how its figures relate to each other. Exact times differ from run to run, so the
 * checks use order and bounds, while the frame counts are fixed by the options. Two further tests
 * cover a path that cannot be written and the parsing of the options.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/CommandLine.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

struct ShortRun {
    const char* options;
    bool windowed;
};

// The game's own figures for a short run: every key there, the counts exact, the times sane.
TEST(StatsFileTest, AShortRunWritesItsFigures) {
    // The first run has no window and a fixed step, the second has a window and real time. The
    // figures that depend on drawing must be zero or absent in the first and present in the
    // second.
    for (const ShortRun& run :
         {ShortRun{"--headless --fixed-step 0.0166667", false}, ShortRun{"", true}}) {
        SCOPED_TRACE(run.options);
        TemporaryDirectory directory;
        const auto file = directory.Path() / "stats.json";
        std::string output;
        // Exit status 0 comes first, since the file is worth reading only after a run that
        // succeeded; the game's output explains a failure.
        ASSERT_EQ(RunGame(std::string(run.options) + " --frames 30 --data-dir " +
                              directory.Path().string() + " --stats " + file.string(),
                          &output),
                  0)
            << output;
        const auto stats = nlohmann::json::parse(ReadFileText(file));
        EXPECT_EQ(stats.at("frames_stepped"), 30);
        const int presented = stats.at("frames_presented");
        // Both sides are booleans: a windowed run must present at least one frame and a headless
        // run none.
        EXPECT_EQ(presented > 0, run.windowed);
        EXPECT_LE(presented, 30);
        const auto& times = stats.at("frame_milliseconds");
        EXPECT_GT(times.at("max").get<double>(), 0.0);
        EXPECT_LE(times.at("p50").get<double>(), times.at("p99").get<double>());
        EXPECT_LE(times.at("p99").get<double>(), times.at("max").get<double>());
        EXPECT_LE(times.at("over_33").get<int>(), 30);
        const auto& longest = stats.at("longest_frames");
        // The list stops at ten entries although thirty frames were stepped.
        ASSERT_EQ(longest.size(), 10U);
        // The list is sorted longest first, so its front must be the very frame that set the
        // maximum.
        EXPECT_EQ(longest.front().at("milliseconds"), times.at("max"));
        for (std::size_t index = 1; index < longest.size(); ++index) {
            EXPECT_GE(longest[index - 1].at("milliseconds"), longest[index].at("milliseconds"));
        }
        EXPECT_TRUE(longest.front().at("waited_on").contains("update"));
        // The game's share leaves the graphics driver out, so it is never the larger.
        const auto& game = stats.at("game_milliseconds");
        EXPECT_LE(game.at("max").get<double>(), times.at("max").get<double>());
        EXPECT_LE(game.at("p99").get<double>(), times.at("p99").get<double>());
        const auto& longestGame = stats.at("longest_game_frames");
        ASSERT_EQ(longestGame.size(), 10U);
        EXPECT_EQ(longestGame.front().at("game_milliseconds"), game.at("max"));
        const double firstFrame = stats.at("first_frame_seconds");
        EXPECT_GT(firstFrame, 0.0);
        EXPECT_LT(firstFrame, 60.0);
        // A frame that leaves out a picture still decoding is not yet the whole first frame.
        const double firstWhole = stats.at("first_whole_frame_seconds");
        EXPECT_GE(firstWhole, firstFrame);
        // Frames with missing pictures are a subset of those presented, so a headless run must
        // give 0 here.
        EXPECT_LE(stats.at("frames_presented_with_pictures_missing").get<int>(), presented);
        const auto& startUp = stats.at("start_up_seconds");
        // The first scene has to be up before a frame can be shown, so its time cannot exceed the
        // first frame's.
        EXPECT_LE(startUp.at("first scene").get<double>(), firstFrame);
        EXPECT_EQ(startUp.contains("window"), run.windowed);
        EXPECT_GT(stats.at("peak_rss_mib").get<double>(), 1.0);
        EXPECT_EQ(stats.at("peak_texture_bytes").get<long long>() > 0, run.windowed);
    }
}

TEST(StatsFileTest, AFileThatCannotBeWrittenIsSaidAndFailsTheRun) {
    TemporaryDirectory directory;
    std::string output;
    // The "missing" folder is never created, so the file cannot be opened there, and the run must
    // end with a non-zero status.
    EXPECT_NE(RunGame("--headless --frames 2 --data-dir " + directory.Path().string() +
                          " --stats " + (directory.Path() / "missing" / "stats.json").string(),
                      &output),
              0);
    EXPECT_NE(output.find("Could not write the run's figures"), std::string::npos) << output;
}

TEST(StatsFileTest, OptionsAreParsed) {
    const CommandLine parsed = CommandLine::Parse({"--stats", "out.json", "--paced"});
    EXPECT_EQ(parsed.statsPath, "out.json");
    EXPECT_TRUE(parsed.engine.paced);
    // With nothing after it, --stats reports an error instead of taking an empty path.
    EXPECT_EQ(CommandLine::Parse({"--stats"}).error, "--stats needs a value");
}

}  // namespace
}  // namespace qm::test
