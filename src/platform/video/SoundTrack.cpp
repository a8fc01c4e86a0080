/*
 * Takes one sound stream through decoding, resampling and cutting to the queue. Only the first
 * frame's timestamp is used; from there the time advances by the number of samples produced, so
 * chunks follow each other without gaps or overlaps. Sound before time 0 or past the stream's
 * stated end is cut off before it is queued.
 */
#include "platform/video/SoundTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/video/DecodedQueue.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace qm {
namespace {

// End of the stream on the clip's timeline. An unknown duration gives infinity, which makes the
// trailing cut in CutToClip come out as 0 frames.
double StreamLimit(const AVStream& stream, const TrackTiming& timing) {
    if (stream.duration == AV_NOPTS_VALUE) {
        return std::numeric_limits<double>::infinity();
    }
    const std::int64_t start = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    return timing.Seconds(start + stream.duration, 0.0);
}

std::size_t FramesIn(double seconds) {
    return seconds <= 0.0 ? 0U : static_cast<std::size_t>(std::lround(seconds * VideoSoundRate));
}

}  // namespace

// limit_ is computed with timing_, so timing_ has to stay declared before it.
SoundTrack::SoundTrack(const AVStream& stream, double origin)
    : stream_(stream), timing_(stream.time_base, origin), limit_(StreamLimit(stream, timing_)) {}

bool SoundTrack::Open(std::string& failure) {
    return decoder_.Open(stream_, 1, failure);
}

int SoundTrack::StreamIndex() const {
    return stream_.index;
}

bool SoundTrack::Decode(const AVPacket* packet, DecodedQueue& queue, std::stop_token stop) {
    const bool more = decoder_.Decode(packet, [&](const AVFrame& frame) {
        if (!next_) {
            next_ = timing_.Seconds(frame.best_effort_timestamp, 0.0);
        }
        return Queue(converter_.Convert(&frame), queue, stop);
    });
    // The resampler is drained only after the codec, whose last frames still pass through it.
    return more && (packet != nullptr || Queue(converter_.Convert(nullptr), queue, stop));
}

bool SoundTrack::Queue(std::vector<std::int16_t> samples, DecodedQueue& queue,
                       std::stop_token stop) {
    if (samples.empty() || !next_) {
        return true;
    }
    SoundChunk chunk{*next_, std::move(samples)};
    *next_ += static_cast<double>(chunk.samples.size() / VideoSoundChannels) / VideoSoundRate;
    // The running time has already moved by the uncut length, so cutting does not shift the chunks
    // that follow.
    CutToClip(chunk);
    return chunk.samples.empty() || queue.PushSound(std::move(chunk), stop);
}

// At 48000 Hz, a chunk of 1024 frames starting at -0.01 s loses its first 480 and then starts at
// 0. One ending 0.005 s past the limit loses its last 240.
void SoundTrack::CutToClip(SoundChunk& chunk) const {
    const std::size_t frames = chunk.samples.size() / VideoSoundChannels;
    const double end = chunk.time + static_cast<double>(frames) / VideoSoundRate;
    const std::size_t first = std::min(frames, FramesIn(-chunk.time));
    // The tail cut is capped at what the head cut leaves, so `last` never falls below `first`.
    const std::size_t last = frames - std::min(frames - first, FramesIn(end - limit_));
    // The tail goes first, while the frame indexes still match the buffer.
    chunk.samples.erase(
        chunk.samples.begin() + static_cast<std::ptrdiff_t>(last * VideoSoundChannels),
        chunk.samples.end());
    chunk.samples.erase(
        chunk.samples.begin(),
        chunk.samples.begin() + static_cast<std::ptrdiff_t>(first * VideoSoundChannels));
    chunk.time = std::max(chunk.time, 0.0);
}

}  // namespace qm
