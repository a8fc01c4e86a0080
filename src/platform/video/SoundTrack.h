#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "platform/video/DecodedMedia.h"
#include "platform/video/SoundConverter.h"
#include "platform/video/StreamDecoder.h"
#include "platform/video/TrackTiming.h"

struct AVPacket;
struct AVStream;

namespace qm {

class DecodedQueue;

// The clip's first sound stream: decodes, converts to the player's format and queues chunks
// on the clip's timeline, cut to the stream's own length.
class SoundTrack {
public:
    SoundTrack(const AVStream& stream, double origin);

    bool Open(std::string& failure);
    int StreamIndex() const;
    // One packet, or the final drain (codec and resampler) when `packet` is null. False once
    // the player stops.
    bool Decode(const AVPacket* packet, DecodedQueue& queue, std::stop_token stop);

    // When the last sound queued so far ends.
    double End() const { return std::min(next_.value_or(0.0), limit_); }

private:
    bool Queue(std::vector<std::int16_t> samples, DecodedQueue& queue, std::stop_token stop);
    // Leading samples before the first picture (encoder priming the container did not mark)
    // and trailing ones past the stream's length (encoder padding) are never heard.
    void CutToClip(SoundChunk& chunk) const;

    const AVStream& stream_;
    TrackTiming timing_;
    double limit_;
    StreamDecoder decoder_;
    SoundConverter converter_;
    std::optional<double> next_;  // where the next converted sample starts
};

}  // namespace qm
