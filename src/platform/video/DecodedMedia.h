#pragma once

#include <cstdint>
#include <vector>

namespace qm {

// What the decoding thread hands to the main thread. Times are seconds on the clip's own
// timeline, 0 at its first picture.

// Sound always leaves the player in this one format, whatever the clip holds.
inline constexpr int VideoSoundRate = 48000;
inline constexpr int VideoSoundChannels = 2;

struct ClipInfo {
    int width = 0;
    int height = 0;
    int audioTrackCount = 0;
};

// RGBA pixels, rows from the top, at the clip's own size.
struct DecodedPicture {
    double time = 0.0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Interleaved signed 16-bit samples in the format above.
struct SoundChunk {
    double time = 0.0;
    std::vector<std::int16_t> samples;
};

}  // namespace qm
