#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

// Frame times in tenths of a millisecond, the last bucket holding every longer one, so that
// counting a frame never allocates.
class FrameTimeHistogram {
public:
    void Add(double milliseconds);

    std::uint64_t Count() const { return count_; }
    double Longest() const { return longest_; }
    // The upper edge of the bucket that holds this fraction of the frames.
    double Percentile(double fraction) const;
    // Counted from the bucket of this time on, so to a tenth of a millisecond.
    std::uint64_t LongerThan(double milliseconds) const;

private:
    static constexpr std::size_t Buckets = 10000;

    std::vector<std::uint32_t> buckets_ = std::vector<std::uint32_t>(Buckets);
    std::uint64_t count_ = 0;
    double longest_ = 0.0;
};

}  // namespace qm
