#include "platform/FrameStats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace qm {
namespace {

thread_local FrameStats* frameInProgress = nullptr;

// Taken as the program's statics start, in case the system cannot say when it began.
const std::chrono::steady_clock::time_point staticsStart = std::chrono::steady_clock::now();

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Seconds since exec, from the start time the kernel keeps in clock ticks since boot.
double SecondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat;
    std::getline(statFile, stat);
    const std::size_t afterName = stat.rfind(')');
    timespec boot{};
    if (afterName != std::string::npos && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
        std::istringstream fields(stat.substr(afterName + 1));
        std::string field;
        constexpr int StartTimeField = 20;  // counted from the state, the field after the name
        for (int index = 0; index < StartTimeField && fields >> field; ++index) {
        }
        const double startTicks = std::strtod(field.c_str(), nullptr);
        const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
        if (fields && startTicks > 0.0 && ticksPerSecond > 0.0) {
            const double now = static_cast<double>(boot.tv_sec) + boot.tv_nsec * 1e-9;
            return now - startTicks / ticksPerSecond;
        }
    }
    return Milliseconds(std::chrono::steady_clock::now() - staticsStart) / 1000.0;
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes here
}

}  // namespace

FrameStats::Scope::Scope(const char* what)
    : stats_(frameInProgress), what_(what), start_(std::chrono::steady_clock::now()) {}

FrameStats::Scope::~Scope() {
    if (stats_ != nullptr && stats_ == frameInProgress) {
        stats_->Add(what_, Milliseconds(std::chrono::steady_clock::now() - start_));
    }
}

FrameStats::FrameStats() {
    longest_.reserve(LongestKept + 1);
}

void FrameStats::BeginFrame() {
    frameInProgress = this;
    current_.index = stepped_;
    current_.shareCount = 0;
    frameStart_ = std::chrono::steady_clock::now();
}

void FrameStats::EndFrame() {
    frameInProgress = nullptr;
    current_.milliseconds = Milliseconds(std::chrono::steady_clock::now() - frameStart_);
    const auto bucket = static_cast<std::size_t>(current_.milliseconds * 10.0);
    ++histogram_[std::min(bucket, Buckets - 1)];
    longestMilliseconds_ = std::max(longestMilliseconds_, current_.milliseconds);
    ++stepped_;
    KeepIfLong(current_);
}

void FrameStats::FramePresented() {
    ++presented_;
    FrameShown();
}

void FrameStats::FrameShown() {
    if (firstFrameSeconds_ < 0.0) {
        firstFrameSeconds_ = SecondsSinceProcessStart();
    }
}

void FrameStats::TextureBytesChanged(std::int64_t delta) {
    textureBytes_ += delta;
    peakTextureBytes_ = std::max(peakTextureBytes_, textureBytes_);
}

void FrameStats::Add(const char* what, double milliseconds) {
    for (std::size_t index = 0; index < current_.shareCount; ++index) {
        if (std::string_view(current_.shares[index].what) == what) {
            current_.shares[index].milliseconds += milliseconds;
            return;
        }
    }
    if (current_.shareCount < SharesKept) {
        current_.shares[current_.shareCount++] = {what, milliseconds};
    }
}

void FrameStats::KeepIfLong(const Frame& frame) {
    const auto slower = [](const Frame& a, const Frame& b) {
        return a.milliseconds > b.milliseconds;
    };
    if (longest_.size() == LongestKept && !slower(frame, longest_.back())) {
        return;
    }
    longest_.insert(std::upper_bound(longest_.begin(), longest_.end(), frame, slower), frame);
    if (longest_.size() > LongestKept) {
        longest_.pop_back();
    }
}

// The upper edge of the bucket that holds this fraction of the frames.
double FrameStats::Percentile(double fraction) const {
    const auto wanted =
        static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(stepped_)));
    std::uint64_t counted = 0;
    for (std::size_t bucket = 0; bucket < Buckets; ++bucket) {
        counted += histogram_[bucket];
        if (counted >= wanted && counted > 0) {
            return std::min(static_cast<double>(bucket + 1) / 10.0, longestMilliseconds_);
        }
    }
    return 0.0;
}

std::uint64_t FrameStats::FramesLongerThan(double milliseconds) const {
    const auto first = static_cast<std::size_t>(milliseconds * 10.0);
    std::uint64_t count = 0;
    for (std::size_t bucket = std::min(first, Buckets); bucket < Buckets; ++bucket) {
        count += histogram_[bucket];
    }
    return count;
}

std::string FrameStats::ToJson() const {
    nlohmann::json longest = nlohmann::json::array();
    for (const Frame& frame : longest_) {
        nlohmann::json waited = nlohmann::json::object();
        for (std::size_t index = 0; index < frame.shareCount; ++index) {
            waited[frame.shares[index].what] = frame.shares[index].milliseconds;
        }
        longest.push_back(
            {{"frame", frame.index}, {"milliseconds", frame.milliseconds}, {"waited_on", waited}});
    }
    const nlohmann::json stats = {
        {"frames_stepped", stepped_},
        {"frames_presented", presented_},
        {"frame_milliseconds",
         {{"p50", Percentile(0.5)},
          {"p99", Percentile(0.99)},
          {"max", longestMilliseconds_},
          {"over_33", FramesLongerThan(33.0)}}},
        {"longest_frames", longest},
        {"first_frame_seconds",
         firstFrameSeconds_ < 0.0 ? nlohmann::json() : nlohmann::json(firstFrameSeconds_)},
        {"peak_rss_mib", PeakResidentMiB()},
        {"peak_texture_bytes", peakTextureBytes_},
    };
    return stats.dump(2) + "\n";
}

bool FrameStats::Write(const std::filesystem::path& file) const {
    try {
        AtomicFile::Write(file, ToJson());
        return true;
    } catch (const std::exception& error) {
        Log::Error("Could not write the run's figures to " + file.string() + ": " + error.what());
        return false;
    }
}

}  // namespace qm
