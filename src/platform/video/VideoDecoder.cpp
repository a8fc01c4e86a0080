/*
 * Runs a clip's decoding from opening to end on one thread, with the queue as the meeting point
 * with the player. Run calls Decode, which loads FFmpeg, opens the source and demuxer, sets up the
 * tracks and describes the clip to the queue; DecodeAll then routes packets to the tracks, and
 * Finish marks the end. False comes back from Decode for a failure as well as for a requested
 * stop, and Run tells the queue of a failure only when no stop was requested.
 */
#include "platform/video/VideoDecoder.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/video/FfmpegLibrary.h"
#include "platform/video/MediaInput.h"
#include "platform/video/PictureTrack.h"
#include "platform/video/SoundTrack.h"
#include "platform/video/VideoSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace qm {
namespace {

// The clip's timeline starts at its first picture.
double Origin(const AVStream& picture) {
    // start_time counts ticks of the stream's time base: 3003 ticks of 1/90000 s put the origin at
    // about 0.033 s. An unset start counts as 0.
    return picture.start_time == AV_NOPTS_VALUE
               ? 0.0
               : static_cast<double>(picture.start_time) * av_q2d(picture.time_base);
}

std::unique_ptr<SoundTrack> FirstSoundTrack(const MediaInput& input, double origin) {
    if (input.SoundStreams().empty()) {
        return nullptr;
    }
    return std::make_unique<SoundTrack>(*input.SoundStreams().front(), origin);
}

struct PacketDeleter {
    void operator()(AVPacket* packet) const { FfmpegLibrary::Get().av_packet_free(&packet); }
};

}  // namespace

// The thread starts inside the initializer list; source_ and queue_ are declared before thread_,
// so they are ready when Run uses them.
VideoDecoder::VideoDecoder(VideoSource& source)
    : source_(source), thread_([this](std::stop_token stop) { Run(std::move(stop)); }) {}

VideoDecoder::~VideoDecoder() = default;

void VideoDecoder::Run(std::stop_token stop) {
    std::string failure;
    // A stop also ends Decode with false, possibly with no reason filled in, so it must not reach
    // the player as an error.
    if (!Decode(stop, failure) && !stop.stop_requested()) {
        queue_.Fail(std::move(failure));
    }
}

bool VideoDecoder::Decode(std::stop_token stop, std::string& failure) {
    if (!FfmpegLibrary::Load(failure) || !source_.Open(stop, failure)) {
        return false;
    }
    MediaInput input(source_, stop);
    if (!input.Open(failure)) {
        return false;
    }
    const AVStream* pictureStream = input.PictureStream();
    if (pictureStream == nullptr) {
        failure = "The video " + source_.Name() + " has no picture track";
        return false;
    }
    const double origin = Origin(*pictureStream);
    PictureTrack picture(*pictureStream, origin);
    // Both tracks get the picture's origin, which keeps sound and picture on one timeline.
    const std::unique_ptr<SoundTrack> sound = FirstSoundTrack(input, origin);
    if (!picture.Open(failure) || (sound && !sound->Open(failure))) {
        return false;
    }
    queue_.Describe({pictureStream->codecpar->width, pictureStream->codecpar->height,
                     static_cast<int>(input.SoundStreams().size())});
    return DecodeAll(input, picture, sound.get(), stop, failure) &&
           Finish(input, picture, sound.get(), failure);
}

bool VideoDecoder::DecodeAll(MediaInput& input, PictureTrack& picture, SoundTrack* sound,
                             std::stop_token stop, std::string& failure) {
    const std::unique_ptr<AVPacket, PacketDeleter> packet(FfmpegLibrary::Get().av_packet_alloc());
    if (packet == nullptr) {
        failure = "Out of memory decoding " + source_.Name();
        return false;
    }
    MediaInput::ReadResult read = MediaInput::ReadResult::Failed;
    while ((read = input.Read(*packet, failure)) == MediaInput::ReadResult::Packet) {
        bool more = true;
        if (packet->stream_index == picture.StreamIndex()) {
            more = picture.Decode(packet.get(), queue_, stop);
        } else if (sound != nullptr && packet->stream_index == sound->StreamIndex()) {
            more = sound->Decode(packet.get(), queue_, stop);
        }
        // Runs for packets of unused streams too, since the next Read refills this same packet.
        FfmpegLibrary::Get().av_packet_unref(packet.get());
        if (!more) {
            return false;
        }
    }
    // At the end, null drains the frames the codecs still hold, picture first, then sound. A
    // failed read skips both drains.
    return read == MediaInput::ReadResult::End && picture.Decode(nullptr, queue_, stop) &&
           (sound == nullptr || sound->Decode(nullptr, queue_, stop));
}

bool VideoDecoder::Finish(const MediaInput& input, const PictureTrack& picture,
                          const SoundTrack* sound, std::string& failure) {
    // Checked after the drain, since a very short clip's frames may all come out there.
    if (!picture.HasPictures()) {
        failure = "The video " + source_.Name() + " has no pictures";
        return false;
    }
    const double end = std::max(picture.End(), sound != nullptr ? sound->End() : 0.0);
    queue_.Finish(end, Damage(input, end));
    return true;
}

// A file cut short still opens and plays, up to where its data stops: what it declares says
// how much is missing. Frame timing leaves a little slack.
std::string VideoDecoder::Damage(const MediaInput& input, double end) const {
    constexpr double Slack = 0.5;
    const std::optional<double> declared = input.DeclaredSeconds();
    // With 10.0 s declared, data ending at 9.6 passes (10.1 >= 10.0), while data ending at 9.4 is
    // reported.
    if (!declared || end + Slack >= *declared) {
        return {};
    }
    char text[160];
    std::snprintf(text, sizeof(text), " ends at %.1f s of the %.1f s it declares: it is cut short",
                  end, *declared);
    return "The video " + source_.Name() + text;
}

}  // namespace qm
