#pragma once

#include <cstdint>
#include <vector>

struct AVFrame;
struct SwrContext;

namespace qm {

// Decoded sound, in whatever layout, format and rate the codec gives, to interleaved 16-bit
// stereo at the player's rate.
class SoundConverter {
public:
    SoundConverter() = default;
    ~SoundConverter();
    SoundConverter(const SoundConverter&) = delete;
    SoundConverter& operator=(const SoundConverter&) = delete;

    // Samples for this frame (the resampler may hold some back); null drains what it holds.
    // Empty when the frame's format cannot be converted.
    std::vector<std::int16_t> Convert(const AVFrame* frame);

private:
    bool Configure(const AVFrame& frame);

    SwrContext* context_ = nullptr;
};

}  // namespace qm
