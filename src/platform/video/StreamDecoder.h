#pragma once

#include <functional>
#include <string>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace qm {

// The codec of one stream: packets in, frames out.
class StreamDecoder {
public:
    // Hands one decoded frame on; false stops decoding (the player is stopping).
    using FrameSink = std::function<bool(const AVFrame&)>;

    StreamDecoder() = default;
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    // False with an English reason when the stream's codec cannot be opened.
    bool Open(const AVStream& stream, int threads, std::string& failure);
    // Feeds a packet, or drains the codec when `packet` is null, and sinks every finished
    // frame. A damaged packet costs its frame, not the clip, so codec errors are skipped.
    bool Decode(const AVPacket* packet, const FrameSink& sink);

private:
    AVCodecContext* context_ = nullptr;
    AVFrame* frame_ = nullptr;
};

}  // namespace qm
