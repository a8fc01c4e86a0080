/*
 * Converts timestamps counted in a stream's time base to seconds on the clip's timeline.
 */
#include "platform/video/TrackTiming.h"

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/rational.h>
}

namespace qm {

TrackTiming::TrackTiming(const AVRational& timeBase, double origin)
    : unit_(av_q2d(timeBase)), origin_(origin) {}

double TrackTiming::Seconds(std::int64_t timestamp, double fallback) const {
    if (timestamp == AV_NOPTS_VALUE) {
        return fallback;
    }
    // With 1/90000 s ticks and origin 0.5, timestamp 270000 gives 2.5.
    return static_cast<double>(timestamp) * unit_ - origin_;
}

}  // namespace qm
