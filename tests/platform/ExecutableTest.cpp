/*
 * Runs the game as a command with given arguments and checks its exit status and printed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

namespace qm {
namespace {

TEST(ExecutableTest, HelpListsEveryOption) {
    std::string output;
    ASSERT_EQ(test::RunGame("--help", &output), 0);
    for (const char* option :
         {"--help", "--version", "--headless", "--frames", "--fixed-step", "--data-dir", "--assets",
          "--window", "--fullscreen", "--screenshot"}) {
        EXPECT_NE(output.find(option), std::string::npos) << option;
    }
}

// The frame limit is what ends this run, and the temporary data folder keeps it away from the
// user's own.
TEST(ExecutableTest, HeadlessRunOfTenFramesExitsCleanly) {
    test::TemporaryDirectory data;
    EXPECT_EQ(test::RunGame("--headless --frames 10 --fixed-step 0.0166 --data-dir " +
                            data.Path().string()),
              0);
}

// A missing assets folder ends with status 1 and that message as the entire output, while a
// malformed option value ends with status 2. For the latter only part of the text is compared.
TEST(ExecutableTest, StartUpProblemsEndWithOneClearLine) {
    test::TemporaryDirectory data;
    std::string output;
    EXPECT_EQ(test::RunGame("--headless --frames 1 --assets /nonexistent/assets --data-dir " +
                                data.Path().string(),
                            &output),
              1);
    EXPECT_EQ(output, "quillmere: Assets folder not found: /nonexistent/assets\n");
    EXPECT_EQ(test::RunGame("--frames banana", &output), 2);
    EXPECT_NE(output.find("--frames needs a whole number"), std::string::npos);
}

}  // namespace
}  // namespace qm
