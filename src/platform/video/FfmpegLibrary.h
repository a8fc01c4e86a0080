#pragma once

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// Every FFmpeg function the video code calls, with the library that has it.
#define QUILLMERE_FFMPEG_FUNCTIONS(X)       \
    X(Util, av_channel_layout_copy)         \
    X(Util, av_channel_layout_default)      \
    X(Util, av_channel_layout_uninit)       \
    X(Util, av_free)                        \
    X(Util, av_freep)                       \
    X(Util, av_frame_alloc)                 \
    X(Util, av_frame_free)                  \
    X(Util, av_frame_unref)                 \
    X(Util, av_log_set_level)               \
    X(Util, av_malloc)                      \
    X(Util, av_strerror)                    \
    X(Resample, swr_alloc_set_opts2)        \
    X(Resample, swr_convert)                \
    X(Resample, swr_free)                   \
    X(Resample, swr_get_out_samples)        \
    X(Resample, swr_init)                   \
    X(Scale, sws_freeContext)               \
    X(Scale, sws_getCachedContext)          \
    X(Scale, sws_getCoefficients)           \
    X(Scale, sws_scale)                     \
    X(Scale, sws_setColorspaceDetails)      \
    X(Codec, av_packet_alloc)               \
    X(Codec, av_packet_free)                \
    X(Codec, av_packet_unref)               \
    X(Codec, avcodec_alloc_context3)        \
    X(Codec, avcodec_find_decoder)          \
    X(Codec, avcodec_free_context)          \
    X(Codec, avcodec_get_name)              \
    X(Codec, avcodec_open2)                 \
    X(Codec, avcodec_parameters_to_context) \
    X(Codec, avcodec_receive_frame)         \
    X(Codec, avcodec_send_packet)           \
    X(Format, av_find_best_stream)          \
    X(Format, av_read_frame)                \
    X(Format, avformat_alloc_context)       \
    X(Format, avformat_close_input)         \
    X(Format, avformat_find_stream_info)    \
    X(Format, avformat_open_input)          \
    X(Format, avio_alloc_context)           \
    X(Format, avio_context_free)

namespace qm {

// FFmpeg's functions, loaded when the first clip opens rather than with the game: its libraries
// and all they pull in take longer to load than the rest of the game's libraries together, and
// only the ending's film needs them.
class FfmpegLibrary {
public:
    // Loads the libraries once, from any thread; false with the reason when a library or a
    // function is missing.
    static bool Load(std::string& failure);
    // The loaded functions: only once Load has succeeded.
    static const FfmpegLibrary& Get();

#define QUILLMERE_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    QUILLMERE_FFMPEG_FUNCTIONS(QUILLMERE_FFMPEG_POINTER)
#undef QUILLMERE_FFMPEG_POINTER

private:
    enum class Part { Util, Resample, Scale, Codec, Format };
    static const char* FileOf(Part part);
    bool LoadAll(std::string& failure);
};

}  // namespace qm
