#pragma once

#include <cstdint>

struct AVRational;

namespace qm {

// Stream timestamps to seconds on the clip's timeline, whose 0 is the first picture.
class TrackTiming {
public:
    TrackTiming(const AVRational& timeBase, double origin);

    // Seconds for a timestamp, or `fallback` when the timestamp is missing.
    double Seconds(std::int64_t timestamp, double fallback) const;
    // Seconds for a span of timestamp ticks.
    double Length(std::int64_t ticks) const { return static_cast<double>(ticks) * unit_; }

private:
    double unit_;
    double origin_;
};

}  // namespace qm
