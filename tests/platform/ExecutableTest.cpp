/*
 * Runs the built game from a command line and judges it by exit status and captured output. Status
 * 0 means the command did its job, 1 a failed start, 2 an option whose value could not be read.
 * Runs that need a data folder are given a temporary one.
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

TEST(ExecutableTest, HeadlessRunOfTenFramesExitsCleanly) {
    test::TemporaryDirectory data;
    EXPECT_EQ(test::RunGame("--headless --frames 10 --fixed-step 0.0166 --data-dir " +
                            data.Path().string()),
              0);
}

TEST(ExecutableTest, StartUpProblemsEndWithOneClearLine) {
    test::TemporaryDirectory data;
    std::string output;
    EXPECT_EQ(test::RunGame("--headless --frames 1 --assets /nonexistent/assets --data-dir " +
                                data.Path().string(),
                            &output),
              1);
    // The whole output is compared, not searched, so one extra log line at start-up fails the
    // test.
    EXPECT_EQ(output, "quillmere: Assets folder not found: /nonexistent/assets\n");
    EXPECT_EQ(test::RunGame("--frames banana", &output), 2);
    EXPECT_NE(output.find("--frames needs a whole number"), std::string::npos);
}

// The sanitized game in a real window, started as a person would, without the tests'
// suppression file: the GL driver's and D-Bus's allocations fail nothing, and a leak planted
// anywhere else still fails the run.
TEST(ExecutableTest, AWindowedSanitizedRunFailsOnlyOnARealLeak) {
#if defined(__SANITIZE_ADDRESS__)
    test::TemporaryDirectory data;
    const std::string run = std::string(QUILLMERE_WITH_DISPLAY) + " " + QUILLMERE_BINARY +
                            " --frames 5 --data-dir " + data.Path().string();
    // env -u strips what the test runner may have set, so neither its video driver nor its leak
    // settings reach the game.
    const std::string byHand = "env -u LSAN_OPTIONS -u LD_PRELOAD -u SDL_VIDEODRIVER ";
    std::string output;
    EXPECT_EQ(test::RunCommand(byHand + run, &output), 0) << output;
    EXPECT_EQ(output.find("LeakSanitizer"), std::string::npos) << output;

    // env applies assignments after its -u removals, so this LD_PRELOAD still takes effect.
    // AddressSanitizer by default refuses to start when a preloaded library comes before its
    // runtime, hence verify_asan_link_order=0.
    const std::string planted = std::string("LD_PRELOAD=") + QUILLMERE_PLANTED_LEAK +
                                " ASAN_OPTIONS=verify_asan_link_order=0 ";
    EXPECT_NE(test::RunCommand(byHand + planted + run, &output), 0) << output;
    // A non-zero status alone could come from another failure; the size ties it to the planted
    // leak.
    EXPECT_NE(output.find("Direct leak of 240 byte(s)"), std::string::npos) << output;
#else
    GTEST_SKIP() << "an unsanitized build has no leak check";
#endif
}

}  // namespace
}  // namespace qm
