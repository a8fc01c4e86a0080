#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace qm::test {
namespace {

// A free-running window (no fixed step) that is told how many frames to run ends after them,
// though its still title would otherwise sleep; `timeout` kills it if it never does.
TEST(BoundedRunTest, AWindowRunOfSomeFramesEndsThoughItsScreenIsStill) {
    TemporaryDirectory data;
    const std::filesystem::path shot = data.Path() / "title.png";
    EXPECT_EQ(RunGame("--window 640x360 --frames 240 --screenshot " + shot.string() +
                          " --data-dir " + data.Path().string(),
                      nullptr, "timeout -s KILL 120"),
              0);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace qm::test
