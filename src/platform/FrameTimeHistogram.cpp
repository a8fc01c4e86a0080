/*
 * Counts frame times in fixed buckets and answers percentiles by walking them upwards, while the
 * longest time is kept exactly.
 */
#include "platform/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace qm {

void FrameTimeHistogram::Add(double milliseconds) {
    // 16.67 ms goes to bucket 166; negative times go to bucket 0.
    const auto bucket = static_cast<std::size_t>(std::max(0.0, milliseconds) * 10.0);
    ++buckets_[std::min(bucket, Buckets - 1)];
    ++count_;
    longest_ = std::max(longest_, milliseconds);
}

double FrameTimeHistogram::Percentile(double fraction) const {
    const auto wanted =
        static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(count_)));
    std::uint64_t counted = 0;
    for (std::size_t bucket = 0; bucket < Buckets; ++bucket) {
        counted += buckets_[bucket];
        // `counted > 0` keeps a fraction of 0 from stopping at an empty bucket.
        if (counted >= wanted && counted > 0) {
            // Bucket 166 answers 16.7, or the longest time if that is less.
            return std::min(static_cast<double>(bucket + 1) / 10.0, longest_);
        }
    }
    return 0.0;
}

std::uint64_t FrameTimeHistogram::LongerThan(double milliseconds) const {
    const auto first = static_cast<std::size_t>(milliseconds * 10.0);
    std::uint64_t count = 0;
    for (std::size_t bucket = std::min(first, Buckets); bucket < Buckets; ++bucket) {
        count += buckets_[bucket];
    }
    return count;
}

}  // namespace qm
