/*
 * Resamples decoded sound to interleaved 16-bit samples with libswresample. The context is set up
 * from the first frame and then kept, because it holds samples back between calls. A last call
 * with a null frame gets those out.
 */
#include "platform/video/SoundConverter.h"

#include <algorithm>

#include "platform/video/DecodedMedia.h"
#include "platform/video/FfmpegLibrary.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

namespace qm {

SoundConverter::~SoundConverter() {
    FfmpegLibrary::Get().swr_free(&context_);
}

// A copied layout may own memory, so both layouts are released once the context has been given its
// options, whatever the result.
bool SoundConverter::Configure(const AVFrame& frame) {
    AVChannelLayout output{};
    FfmpegLibrary::Get().av_channel_layout_default(&output, VideoSoundChannels);
    AVChannelLayout input{};
    // Some containers give only a channel count; take the usual layout for it.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        FfmpegLibrary::Get().av_channel_layout_default(&input, frame.ch_layout.nb_channels);
    } else {
        FfmpegLibrary::Get().av_channel_layout_copy(&input, &frame.ch_layout);
    }
    const int result = FfmpegLibrary::Get().swr_alloc_set_opts2(
        &context_, &output, AV_SAMPLE_FMT_S16, VideoSoundRate, &input,
        static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    FfmpegLibrary::Get().av_channel_layout_uninit(&input);
    FfmpegLibrary::Get().av_channel_layout_uninit(&output);
    return result >= 0 && FfmpegLibrary::Get().swr_init(context_) >= 0;
}

std::vector<std::int16_t> SoundConverter::Convert(const AVFrame* frame) {
    // A drain before the first frame has nothing to give. After a failed setup the context is
    // freed and nulled, so the next frame tries again instead of using one that was never
    // initialised.
    if (context_ == nullptr && (frame == nullptr || !Configure(*frame))) {
        FfmpegLibrary::Get().swr_free(&context_);
        return {};
    }
    const int inputFrames = frame == nullptr ? 0 : frame->nb_samples;
    // An upper bound that includes samples held from earlier calls; the buffer is cut to the real
    // count after conversion.
    const int capacity = FfmpegLibrary::Get().swr_get_out_samples(context_, inputFrames);
    if (capacity <= 0) {
        return {};
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(capacity) * VideoSoundChannels);
    // Interleaved output has a single plane, so the address of one pointer serves as the plane
    // array.
    auto* output = reinterpret_cast<std::uint8_t*>(samples.data());
    const std::uint8_t** input =
        frame == nullptr ? nullptr : const_cast<const std::uint8_t**>(frame->extended_data);
    const int converted =
        FfmpegLibrary::Get().swr_convert(context_, &output, capacity, input, inputFrames);
    // A negative count is an error and becomes an empty result.
    samples.resize(static_cast<std::size_t>(std::max(converted, 0)) * VideoSoundChannels);
    return samples;
}

}  // namespace qm
