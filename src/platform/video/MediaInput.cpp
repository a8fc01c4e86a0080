/*
 * Demuxes a clip from a VideoSource, with FFmpeg reading and seeking through static callbacks that
 * get this object as their opaque pointer. The object must therefore stay at one address while
 * FFmpeg holds its contexts. Open comes first, since the stream queries and Read use the context
 * it fills. The FFmpeg functions must be loaded beforehand, and even the destructor calls them.
 */
#include "platform/video/MediaInput.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "platform/video/FfmpegError.h"
#include "platform/video/FfmpegLibrary.h"
#include "platform/video/VideoSource.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace qm {
namespace {
constexpr int IoBufferSize = 64 * 1024;
}

MediaInput::MediaInput(VideoSource& source, std::stop_token stop)
    : source_(source), stop_(std::move(stop)) {}

MediaInput::~MediaInput() {
    // The demuxer goes first, as it may still use the I/O context while closing. With custom I/O
    // it leaves that context to its owner, so it is freed here.
    FfmpegLibrary::Get().avformat_close_input(&format_);
    if (io_ != nullptr) {
        // The demuxer may have swapped the buffer for a larger one; free the one it holds.
        FfmpegLibrary::Get().av_freep(&io_->buffer);
        FfmpegLibrary::Get().avio_context_free(&io_);
    }
}

bool MediaInput::CreateContexts() {
    auto* buffer = static_cast<unsigned char*>(FfmpegLibrary::Get().av_malloc(IoBufferSize));
    if (buffer == nullptr) {
        return false;
    }
    io_ = FfmpegLibrary::Get().avio_alloc_context(buffer, IoBufferSize, 0, this, &ReadBytes,
                                                  nullptr, &SeekBytes);
    // Until the I/O context exists nothing else owns the buffer; afterwards the destructor frees
    // both, also when the next allocation fails.
    if (io_ == nullptr) {
        FfmpegLibrary::Get().av_free(buffer);
        return false;
    }
    format_ = FfmpegLibrary::Get().avformat_alloc_context();
    return format_ != nullptr;
}

bool MediaInput::Open(std::string& failure) {
    if (!CreateContexts()) {
        failure = "Out of memory opening " + source_.Name();
        return false;
    }
    // All three must be in place before opening: the source is read through pb, which is why no
    // file name is passed, and the interrupt callback already works while the clip is probed.
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    format_->interrupt_callback = {&Interrupted, this};
    // On failure this call frees the context and nulls format_, which the destructor's close
    // accepts.
    int result = FfmpegLibrary::Get().avformat_open_input(&format_, nullptr, nullptr, nullptr);
    if (result >= 0) {
        result = FfmpegLibrary::Get().avformat_find_stream_info(format_, nullptr);
    }
    if (result < 0) {
        failure = Describe(result);
        return false;
    }
    // Without a picture stream this is a negative error code; Open still succeeds and
    // PictureStream returns null.
    pictureStream_ =
        FfmpegLibrary::Get().av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    for (const AVStream* stream : std::span(format_->streams, format_->nb_streams)) {
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            // The streams belong to format_, so these pointers last only as long as it does.
            soundStreams_.push_back(stream);
        }
    }
    return true;
}

const AVStream* MediaInput::PictureStream() const {
    return pictureStream_ < 0 ? nullptr : format_->streams[pictureStream_];
}

std::optional<double> MediaInput::DeclaredSeconds() const {
    if (format_->duration == AV_NOPTS_VALUE || format_->duration <= 0) {
        return std::nullopt;
    }
    // FFmpeg counts this duration in microseconds: 90,500,000 gives 90.5 s.
    return static_cast<double>(format_->duration) / AV_TIME_BASE;
}

MediaInput::ReadResult MediaInput::Read(AVPacket& packet, std::string& failure) {
    const int result = FfmpegLibrary::Get().av_read_frame(format_, &packet);
    if (result == AVERROR_EOF) {
        return ReadResult::End;
    }
    if (result < 0) {
        failure = Describe(result);
        return ReadResult::Failed;
    }
    return ReadResult::Packet;
}

int MediaInput::ReadBytes(void* opaque, std::uint8_t* buffer, int size) {
    auto& input = *static_cast<MediaInput*>(opaque);
    const std::size_t read =
        input.source_.Read(std::span(buffer, static_cast<std::size_t>(std::max(size, 0))));
    input.position_ += read;
    // FFmpeg expects an explicit end-of-file code rather than a count of 0.
    return read == 0 ? AVERROR_EOF : static_cast<int>(read);
}

std::int64_t MediaInput::SeekBytes(void* opaque, std::int64_t offset, int whence) {
    auto& input = *static_cast<MediaInput*>(opaque);
    const auto size = static_cast<std::int64_t>(input.source_.Size());
    std::int64_t target = 0;
    // FFmpeg may add the force flag to any mode, so it is masked off first. AVSEEK_SIZE only asks
    // for the length and moves nothing.
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return size;
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = static_cast<std::int64_t>(input.position_) + offset;
            break;
        case SEEK_END:
            // The offset is usually negative here: -100 in a source of 1,000 bytes gives 900.
            target = size + offset;
            break;
        default:
            return AVERROR(EINVAL);
    }
    if (target < 0 || !input.source_.Seek(static_cast<std::uint64_t>(target))) {
        return AVERROR(EIO);
    }
    // Updated only after the source has moved, so a failed seek keeps the base for SEEK_CUR.
    input.position_ = static_cast<std::uint64_t>(target);
    return target;
}

int MediaInput::Interrupted(void* opaque) {
    // A nonzero answer makes FFmpeg abandon the operation it is blocked in.
    return static_cast<MediaInput*>(opaque)->stop_.stop_requested() ? 1 : 0;
}

std::string MediaInput::Describe(int error) const {
    return "Could not read video " + source_.Name() + ": " + FfmpegErrorText(error);
}

}  // namespace qm
