/*
 * Collects timings while frames run and turns them into one JSON report. BeginFrame makes its
 * object the calling thread's current one, scopes opened on that thread add their time to it by
 * name, and EndFrame files the finished frame into two histograms and two short lists of the
 * slowest. Showing a frame is recorded apart from stepping it, in seconds since the process began,
 * as are the start-up milestones. PicturesWaiting has to come after BeginFrame, which resets it,
 * and before FramePresented or FrameShown, which read it.
 */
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

// Set from BeginFrame to EndFrame. Each thread has its own copy, so a scope on a worker thread
// finds null and records nothing.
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
    // The name sits in parentheses and may itself hold spaces or ')', so the fields are counted
    // from the last ')'.
    const std::size_t afterName = stat.rfind(')');
    timespec boot{};
    if (afterName != std::string::npos && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
        std::istringstream fields(stat.substr(afterName + 1));
        std::string field;
        constexpr int StartTimeField = 20;  // counted from the state, the field after the name
        // Leaves the last token read in `field`: index 0 reads the state, field 3 of the line, so
        // index 19 reads field 22, the start time.
        for (int index = 0; index < StartTimeField && fields >> field; ++index) {
        }
        const double startTicks = std::strtod(field.c_str(), nullptr);
        const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
        // A line that ended early leaves the stream failed, and the time since the statics started
        // is returned instead.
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

// Slowest first by `key`, at most LongestKept of them.
template <typename Key>
void KeepIfLong(std::vector<FrameStats::Frame>& longest, const FrameStats::Frame& frame, Key key) {
    // Strict, so a tie is not slower: a full list turns away a frame that only equals its last
    // one, and the earlier frame stays.
    const auto slower = [&](const FrameStats::Frame& a, const FrameStats::Frame& b) {
        return key(a) > key(b);
    };
    if (longest.size() == FrameStats::LongestKept && !slower(frame, longest.back())) {
        return;
    }
    // Goes in after its equals: with 50, 40, 30 kept, another 40 lands between 40 and 30.
    longest.insert(std::upper_bound(longest.begin(), longest.end(), frame, slower), frame);
    if (longest.size() > FrameStats::LongestKept) {
        longest.pop_back();
    }
}

nlohmann::json Summary(const FrameTimeHistogram& times) {
    return {{"p50", times.Percentile(0.5)},
            {"p99", times.Percentile(0.99)},
            {"max", times.Longest()},
            {"over_33", times.LongerThan(33.0)}};
}

nlohmann::json FramesJson(const std::vector<FrameStats::Frame>& frames) {
    nlohmann::json list = nlohmann::json::array();
    for (const FrameStats::Frame& frame : frames) {
        nlohmann::json waited = nlohmann::json::object();
        for (std::size_t index = 0; index < frame.shareCount; ++index) {
            waited[frame.shares[index].what] = frame.shares[index].milliseconds;
        }
        list.push_back({{"frame", frame.index},
                        {"milliseconds", frame.milliseconds},
                        {"game_milliseconds", frame.GameMilliseconds()},
                        {"waited_on", waited}});
    }
    return list;
}

// Negative marks a moment that was never reached, written as null rather than as a false time.
nlohmann::json SecondsOrNull(double seconds) {
    return seconds < 0.0 ? nlohmann::json() : nlohmann::json(seconds);
}

}  // namespace

FrameStats::Scope::Scope(const char* what, Work work)
    : stats_(frameInProgress),
      what_(what),
      work_(work),
      start_(stats_ != nullptr ? stats_->clock_() : std::chrono::steady_clock::time_point()) {}

FrameStats::Scope::~Scope() {
    // A scope that ends once its frame is over no longer matches, and its time is dropped.
    if (stats_ != nullptr && stats_ == frameInProgress) {
        stats_->Add(what_, Milliseconds(stats_->clock_() - start_), work_);
    }
}

FrameStats::FrameStats(Clock clock) : clock_(std::move(clock)) {
    // One more than is kept, because KeepIfLong inserts before it drops the last, so a frame's end
    // never reallocates.
    longest_.reserve(LongestKept + 1);
    longestGame_.reserve(LongestKept + 1);
}

void FrameStats::BeginFrame() {
    frameInProgress = this;
    current_.index = stepped_;
    // Resetting the count is enough: older shares stay in the array but are not read past it.
    current_.shareCount = 0;
    current_.graphicsMilliseconds = 0.0;
    picturesWaiting_ = 0;
    frameStart_ = clock_();
}

void FrameStats::EndFrame() {
    frameInProgress = nullptr;
    current_.milliseconds = Milliseconds(clock_() - frameStart_);
    // The first frame returns before the histograms and the lists, so neither its length nor its
    // shares reach them.
    if (stepped_++ == 0) {
        firstFrameMilliseconds_ = current_.milliseconds;
        return;
    }
    all_.Add(current_.milliseconds);
    game_.Add(current_.GameMilliseconds());
    KeepIfLong(longest_, current_, [](const Frame& frame) { return frame.milliseconds; });
    KeepIfLong(longestGame_, current_, [](const Frame& frame) { return frame.GameMilliseconds(); });
}

double FrameStats::MillisecondsIntoFrame() const {
    return Milliseconds(clock_() - frameStart_);
}

void FrameStats::FramePresented() {
    ++presented_;
    FrameShown();
}

void FrameStats::FrameShown() {
    const bool whole = picturesWaiting_ == 0;
    if (!whole) {
        ++presentedIncomplete_;
    }
    // Both moments are known by now, so later frames skip reading the process's start time.
    if (firstWholeFrameSeconds_ >= 0.0) {
        return;
    }
    // One reading serves both: if the first frame is already whole, the two times are equal. If it
    // lacks pictures at 0.8 s and a whole one follows at 1.1 s, they are 0.8 and 1.1.
    const double now = SecondsSinceProcessStart();
    if (firstFrameSeconds_ < 0.0) {
        firstFrameSeconds_ = now;
    }
    if (whole) {
        firstWholeFrameSeconds_ = now;
    }
}

void FrameStats::TextureBytesChanged(std::int64_t delta) {
    // Negative when textures are freed: +100, -40, +50 leaves 110 in use and a peak of 110.
    textureBytes_ += delta;
    peakTextureBytes_ = std::max(peakTextureBytes_, textureBytes_);
}

void FrameStats::Milestone(const char* what) {
    const bool known = std::any_of(milestones_.begin(), milestones_.end(), [&](const auto& kept) {
        // Compares the text, as equal literals in different sources may have different addresses.
        // Only the pointer is stored, so the string must outlive this object.
        return std::string_view(kept.first) == what;
    });
    if (!known) {
        milestones_.emplace_back(what, SecondsSinceProcessStart());
    }
}

void FrameStats::Add(const char* what, double milliseconds, Work work) {
    // Counted before the shares, so the graphics total stays complete even when a 17th name finds
    // no room below.
    if (work == Work::Graphics) {
        current_.graphicsMilliseconds += milliseconds;
    }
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

std::string FrameStats::ToJson() const {
    nlohmann::json startUp = nlohmann::json::object();
    for (const auto& [what, seconds] : milestones_) {
        startUp[what] = seconds;
    }
    const nlohmann::json stats = {
        {"frames_stepped", stepped_},
        {"frames_presented", presented_},
        {"frames_presented_with_pictures_missing", presentedIncomplete_},
        {"frame_milliseconds", Summary(all_)},
        {"game_milliseconds", Summary(game_)},
        {"longest_frames", FramesJson(longest_)},
        {"longest_game_frames", FramesJson(longestGame_)},
        {"start_up_seconds", startUp},
        {"first_frame_seconds", SecondsOrNull(firstFrameSeconds_)},
        {"first_frame_milliseconds", firstFrameMilliseconds_},
        {"first_whole_frame_seconds", SecondsOrNull(firstWholeFrameSeconds_)},
        {"peak_rss_mib", PeakResidentMiB()},
        {"peak_texture_bytes", peakTextureBytes_},
    };
    return stats.dump(2) + "\n";
}

bool FrameStats::Write(const std::filesystem::path& file) const {
    // The text is built inside the try as well, so an exception from either step ends in the log
    // line and false.
    try {
        AtomicFile::Write(file, ToJson());
        return true;
    } catch (const std::exception& error) {
        Log::Error("Could not write the run's figures to " + file.string() + ": " + error.what());
        return false;
    }
}

}  // namespace qm
