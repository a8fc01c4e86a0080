#pragma once

#include <stop_token>
#include <string>
#include <thread>

#include "platform/video/DecodedQueue.h"

namespace qm {

class MediaInput;
class PictureTrack;
class SoundTrack;
class VideoSource;

// One run of the decoding thread over a source: opens it, decodes picture and track-0 sound
// into the queue, and says how it ended. Destroying it stops the thread and joins it.
class VideoDecoder {
public:
    explicit VideoDecoder(VideoSource& source);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    DecodedQueue& Queue() { return queue_; }

private:
    void Run(std::stop_token stop);
    bool Decode(std::stop_token stop, std::string& failure);
    bool DecodeAll(MediaInput& input, PictureTrack& picture, SoundTrack* sound,
                   std::stop_token stop, std::string& failure);
    bool Finish(const MediaInput& input, const PictureTrack& picture, const SoundTrack* sound,
                std::string& failure);
    std::string Damage(const MediaInput& input, double end) const;

    VideoSource& source_;
    DecodedQueue queue_;
    std::jthread thread_;  // last, so it is joined before the rest goes
};

}  // namespace qm
