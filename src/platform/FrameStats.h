#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FrameTimeHistogram.h"

namespace qm {

// The run's own figures: how many frames were stepped and presented, how long each frame's work
// took (all of it, and the game's share without the graphics driver's), what the longest frames
// spent their time on, when start-up reached each step and the first frame (and the first whole
// one) was presented, and the peak of memory and of uploaded texture bytes. Written as JSON at
// exit (--stats). The first frame is start-up's last step (its first uploads, shader builds and
// swap): it is counted on its own, and the frame times are those of the frames after it.
class FrameStats {
public:
    // What a scope's time is: the game's own work, or the graphics driver's (draw calls,
    // uploads and the swap, which a software driver runs on the calling thread).
    enum class Work { Game, Graphics };

    // Adds the time until it goes to the current frame's share for `what` (a string literal),
    // so the longest frames can say what they waited on. Only the frame loop's thread counts.
    class Scope {
    public:
        explicit Scope(const char* what, Work work = Work::Game);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FrameStats* stats_;
        const char* what_;
        Work work_;
        std::chrono::steady_clock::time_point start_;
    };

    struct Share {
        const char* what = "";
        double milliseconds = 0.0;
    };
    static constexpr std::size_t SharesKept = 16;
    struct Frame {
        std::uint64_t index = 0;
        double milliseconds = 0.0;
        double graphicsMilliseconds = 0.0;
        std::array<Share, SharesKept> shares{};
        std::size_t shareCount = 0;
        double GameMilliseconds() const { return milliseconds - graphicsMilliseconds; }
    };

    static constexpr std::size_t LongestKept = 10;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Frames and scopes are timed by `clock`: the steady clock, or a test's.
    explicit FrameStats(Clock clock = &std::chrono::steady_clock::now);

    void BeginFrame();
    void EndFrame();
    double MillisecondsIntoFrame() const;
    void FramePresented();
    // A frame was drawn where there is no window to present it.
    void FrameShown();
    // The frame being drawn leaves out this many pictures that are still decoding.
    void PicturesWaiting(std::size_t count) { picturesWaiting_ = count; }
    void TextureBytesChanged(std::int64_t delta);
    // Start-up has reached this step (a string literal); the first time is kept.
    void Milestone(const char* what);

    std::uint64_t FramesStepped() const { return stepped_; }
    std::uint64_t FramesPresented() const { return presented_; }
    // Slowest first, by the whole frame and by the game's share of it.
    const std::vector<Frame>& LongestFrames() const { return longest_; }
    const std::vector<Frame>& LongestGameFrames() const { return longestGame_; }
    std::string ToJson() const;
    // False with a log line when the file cannot be written.
    bool Write(const std::filesystem::path& file) const;

private:
    void Add(const char* what, double milliseconds, Work work);

    Clock clock_;
    std::uint64_t stepped_ = 0;
    double firstFrameMilliseconds_ = 0.0;
    FrameTimeHistogram all_;
    FrameTimeHistogram game_;
    std::uint64_t presented_ = 0;
    std::uint64_t presentedIncomplete_ = 0;
    std::vector<Frame> longest_;
    std::vector<Frame> longestGame_;
    Frame current_;
    std::chrono::steady_clock::time_point frameStart_;
    std::size_t picturesWaiting_ = 0;
    double firstFrameSeconds_ = -1.0;
    double firstWholeFrameSeconds_ = -1.0;
    std::vector<std::pair<const char*, double>> milestones_;
    std::int64_t textureBytes_ = 0;
    std::int64_t peakTextureBytes_ = 0;
};

}  // namespace qm
