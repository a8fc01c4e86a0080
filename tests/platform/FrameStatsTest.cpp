#include "platform/FrameStats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

namespace qm {
namespace {

// A clock that moves only when told.
class ManualClock {
public:
    FrameStats::Clock Reader() {
        return [this] { return now_; };
    }
    void Advance(std::chrono::milliseconds by) { now_ += by; }

private:
    std::chrono::steady_clock::time_point now_;
};

// A frame of 1 ms of the game's own work and `driver` of the graphics driver's.
void FrameWithDriverTime(FrameStats& stats, ManualClock& clock, std::chrono::milliseconds driver) {
    stats.BeginFrame();
    clock.Advance(std::chrono::milliseconds(1));
    {
        const FrameStats::Scope scope("draw", FrameStats::Work::Graphics);
        clock.Advance(driver);
    }
    stats.EndFrame();
}

// The graphics driver's time is the frame's but not the game's, and the slowest frames are
// kept by each measure. The first frame is start-up's and stands apart.
TEST(FrameStatsTest, TheGameShareLeavesTheDriverOut) {
    ManualClock clock;
    FrameStats stats(clock.Reader());
    FrameWithDriverTime(stats, clock, std::chrono::milliseconds(40));
    FrameWithDriverTime(stats, clock, std::chrono::milliseconds(20));
    FrameWithDriverTime(stats, clock, std::chrono::milliseconds(0));
    EXPECT_EQ(stats.FramesStepped(), 3U);
    const FrameStats::Frame& slowest = stats.LongestFrames().front();
    EXPECT_EQ(slowest.index, 1U);
    EXPECT_DOUBLE_EQ(slowest.milliseconds, 21.0);
    EXPECT_DOUBLE_EQ(slowest.GameMilliseconds(), 1.0);
    ASSERT_EQ(stats.LongestGameFrames().size(), 2U);
    const auto json = nlohmann::json::parse(stats.ToJson());
    EXPECT_LT(json.at("game_milliseconds").at("max").get<double>(), 20.0);
    EXPECT_GE(json.at("frame_milliseconds").at("max").get<double>(), 20.0);
    EXPECT_DOUBLE_EQ(json.at("first_frame_milliseconds").get<double>(), 41.0);
    for (const FrameStats::Frame& frame : stats.LongestFrames()) {
        EXPECT_NE(frame.index, 0U);
    }
}

// A presented frame that leaves out a picture still decoding is counted, and the first whole
// frame is a later one.
TEST(FrameStatsTest, AFrameWithoutItsPicturesIsNotTheFirstWholeOne) {
    FrameStats stats;
    stats.BeginFrame();
    stats.PicturesWaiting(1);
    stats.FramePresented();
    stats.EndFrame();
    auto json = nlohmann::json::parse(stats.ToJson());
    EXPECT_TRUE(json.at("first_frame_seconds").is_number());
    EXPECT_TRUE(json.at("first_whole_frame_seconds").is_null());
    stats.BeginFrame();
    stats.FramePresented();
    stats.EndFrame();
    json = nlohmann::json::parse(stats.ToJson());
    EXPECT_GE(json.at("first_whole_frame_seconds").get<double>(),
              json.at("first_frame_seconds").get<double>());
    EXPECT_EQ(json.at("frames_presented_with_pictures_missing"), 1);
    EXPECT_EQ(json.at("frames_presented"), 2);
}

}  // namespace
}  // namespace qm
