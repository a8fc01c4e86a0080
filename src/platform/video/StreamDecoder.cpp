/*
 * Wraps one FFmpeg codec: Open finds and configures it, then Decode sends a packet and passes on
 * the frames that are ready. One frame object is reused for all output, so a sink must copy what
 * it wants to keep before it returns. Open has to succeed before the first Decode.
 */
#include "platform/video/StreamDecoder.h"

#include "platform/video/FfmpegError.h"
#include "platform/video/FfmpegLibrary.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace qm {

StreamDecoder::~StreamDecoder() {
    FfmpegLibrary::Get().av_frame_free(&frame_);
    FfmpegLibrary::Get().avcodec_free_context(&context_);
}

bool StreamDecoder::Open(const AVStream& stream, int threads, std::string& failure) {
    const AVCodec* codec = FfmpegLibrary::Get().avcodec_find_decoder(stream.codecpar->codec_id);
    if (codec == nullptr) {
        failure = std::string("No decoder for ") +
                  FfmpegLibrary::Get().avcodec_get_name(stream.codecpar->codec_id);
        return false;
    }
    // Both objects are stored in members at once, so the destructor releases them on the failure
    // paths too.
    context_ = FfmpegLibrary::Get().avcodec_alloc_context3(codec);
    frame_ = FfmpegLibrary::Get().av_frame_alloc();
    if (context_ == nullptr || frame_ == nullptr) {
        failure = "Out of memory opening a decoder";
        return false;
    }
    int result = FfmpegLibrary::Get().avcodec_parameters_to_context(context_, stream.codecpar);
    if (result >= 0) {
        // The time base packets come in; the codec needs it to trim sound priming samples.
        context_->pkt_timebase = stream.time_base;
        // The thread count has to be set before avcodec_open2, which starts the codec's threads.
        context_->thread_count = threads;
        result = FfmpegLibrary::Get().avcodec_open2(context_, codec, nullptr);
    }
    if (result < 0) {
        failure = std::string("Could not open the ") + codec->name +
                  " decoder: " + FfmpegErrorText(result);
        return false;
    }
    return true;
}

bool StreamDecoder::Decode(const AVPacket* packet, const FrameSink& sink) {
    // A refused packet is skipped and reported as success, since false is kept for a sink that
    // wants to stop.
    if (FfmpegLibrary::Get().avcodec_send_packet(context_, packet) < 0) {
        return true;
    }
    // One packet may yield no frame or several. The loop ends when the codec wants more input, is
    // fully drained or reports an error.
    while (FfmpegLibrary::Get().avcodec_receive_frame(context_, frame_) >= 0) {
        const bool more = sink(*frame_);
        FfmpegLibrary::Get().av_frame_unref(frame_);
        if (!more) {
            return false;
        }
    }
    return true;
}

}  // namespace qm
