/*
 * Takes the picture stream's packets through decoding, RGBA conversion and queueing. Each frame
 * gets a start time on the clip's timeline, and the track keeps the latest end time seen, which
 * stands in for missing timestamps and later helps to set the clip's end. Open must succeed before
 * packets are decoded.
 */
#include "platform/video/PictureTrack.h"

#include <algorithm>

#include "platform/video/DecodedQueue.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace qm {
namespace {

// Frame threads: enough for full-HD H.264 in real time, few enough to keep the start quick.
constexpr int DecoderThreads = 4;
constexpr double FallbackFrameRate = 30.0;

// Seconds per frame, from the average rate or else the stream's base rate: 25/1 gives 0.04. With
// neither usable it is 1/30.
double FrameInterval(const AVStream& stream) {
    const AVRational rate =
        stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
    return rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / FallbackFrameRate;
}

}  // namespace

PictureTrack::PictureTrack(const AVStream& stream, double origin)
    : stream_(stream), timing_(stream.time_base, origin), interval_(FrameInterval(stream)) {}

bool PictureTrack::Open(std::string& failure) {
    return decoder_.Open(stream_, DecoderThreads, failure);
}

int PictureTrack::StreamIndex() const {
    return stream_.index;
}

bool PictureTrack::Decode(const AVPacket* packet, DecodedQueue& queue, std::stop_token stop) {
    return decoder_.Decode(packet, [&](const AVFrame& frame) { return Queue(frame, queue, stop); });
}

bool PictureTrack::Queue(const AVFrame& frame, DecodedQueue& queue, std::stop_token stop) {
    // A frame without a timestamp starts where the pictures so far end.
    const double time = timing_.Seconds(frame.best_effort_timestamp, end_);
    DecodedPicture picture = converter_.Convert(frame, time, queue.TakeSpareBuffer());
    // An unconvertible frame is dropped without stopping the clip; it neither counts as a picture
    // nor moves the end.
    if (picture.rgba.empty()) {
        return true;
    }
    const double duration = frame.pkt_duration > 0 ? timing_.Length(frame.pkt_duration) : interval_;
    // The maximum keeps the end from moving back if a frame's time does.
    end_ = std::max(end_, time + duration);
    ++pictures_;
    return queue.PushPicture(std::move(picture), stop);
}

}  // namespace qm
