#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qm {

// The run's own figures: how many frames were stepped and presented, how long each frame's work
// took, what the longest frames spent their time on, when the first frame was presented, and the
// peak of memory and of uploaded texture bytes. Written as JSON at exit (--stats).
class FrameStats {
public:
    // Adds the time until it goes to the current frame's share for `what` (a string literal),
    // so the longest frames can say what they waited on. Only the frame loop's thread counts.
    class Scope {
    public:
        explicit Scope(const char* what);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FrameStats* stats_;
        const char* what_;
        std::chrono::steady_clock::time_point start_;
    };

    struct Share {
        const char* what = "";
        double milliseconds = 0.0;
    };
    static constexpr std::size_t SharesKept = 12;
    struct Frame {
        std::uint64_t index = 0;
        double milliseconds = 0.0;
        std::array<Share, SharesKept> shares{};
        std::size_t shareCount = 0;
    };

    static constexpr std::size_t LongestKept = 10;

    FrameStats();

    void BeginFrame();
    void EndFrame();
    void FramePresented();
    // A frame was drawn where there is no window to present it.
    void FrameShown();
    void TextureBytesChanged(std::int64_t delta);

    std::uint64_t FramesStepped() const { return stepped_; }
    std::uint64_t FramesPresented() const { return presented_; }
    // Slowest first.
    const std::vector<Frame>& LongestFrames() const { return longest_; }
    std::string ToJson() const;
    // False with a log line when the file cannot be written.
    bool Write(const std::filesystem::path& file) const;

private:
    void Add(const char* what, double milliseconds);
    void KeepIfLong(const Frame& frame);

    std::uint64_t stepped_ = 0;
    std::uint64_t presented_ = 0;
    // Frame times in tenths of a millisecond, the last bucket holding every longer one, so that
    // counting a frame never allocates.
    static constexpr std::size_t Buckets = 10000;
    double Percentile(double fraction) const;
    // Counted from the bucket of this time on, so to a tenth of a millisecond.
    std::uint64_t FramesLongerThan(double milliseconds) const;

    std::vector<std::uint32_t> histogram_ = std::vector<std::uint32_t>(Buckets);
    double longestMilliseconds_ = 0.0;
    std::vector<Frame> longest_;
    Frame current_;
    std::chrono::steady_clock::time_point frameStart_;
    double firstFrameSeconds_ = -1.0;
    std::int64_t textureBytes_ = 0;
    std::int64_t peakTextureBytes_ = 0;
};

}  // namespace qm
