#pragma once

#include <stop_token>
#include <string>

#include "platform/video/PictureConverter.h"
#include "platform/video/StreamDecoder.h"
#include "platform/video/TrackTiming.h"

struct AVPacket;
struct AVStream;

namespace qm {

class DecodedQueue;

// The clip's picture stream: decodes, converts to RGBA and queues each frame at its time.
class PictureTrack {
public:
    PictureTrack(const AVStream& stream, double origin);

    bool Open(std::string& failure);
    int StreamIndex() const;
    // One packet, or the final drain when `packet` is null. False once the player stops.
    bool Decode(const AVPacket* packet, DecodedQueue& queue, std::stop_token stop);

    bool HasPictures() const { return pictures_ > 0; }
    // When the last picture queued so far stops showing.
    double End() const { return end_; }

private:
    bool Queue(const AVFrame& frame, DecodedQueue& queue, std::stop_token stop);

    const AVStream& stream_;
    TrackTiming timing_;
    double interval_;
    StreamDecoder decoder_;
    PictureConverter converter_;
    int pictures_ = 0;
    double end_ = 0.0;
};

}  // namespace qm
