/*
 * Uses libswscale to turn a decoded frame into RGBA of the same width and height. The scaling
 * context is kept between calls: sws_getCachedContext reuses it while the frame's size and format
 * stay the same and replaces it when they change. The destructor frees the last one.
 */
#include "platform/video/PictureConverter.h"

#include <array>

#include "platform/video/FfmpegLibrary.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace qm {

PictureConverter::~PictureConverter() {
    FfmpegLibrary::Get().sws_freeContext(context_);
}

DecodedPicture PictureConverter::Convert(const AVFrame& frame, double time,
                                         std::vector<std::uint8_t> pixels) {
    DecodedPicture picture{time, frame.width, frame.height, std::move(pixels)};
    context_ = FfmpegLibrary::Get().sws_getCachedContext(
        context_, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
        frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (context_ == nullptr) {
        // Emptied pixels are the failure signal; PictureTrack skips such a picture.
        picture.rgba.clear();
        return picture;
    }
    // Honour the clip's colour matrix and range; untagged clips are taken as BT.601.
    constexpr int FixedPointOne = 1 << 16;
    // Brightness 0 with contrast and saturation at 65536, which is 1.0 in 16.16 fixed point,
    // leaves the picture unadjusted.
    FfmpegLibrary::Get().sws_setColorspaceDetails(
        context_, FfmpegLibrary::Get().sws_getCoefficients(frame.colorspace),
        frame.color_range == AVCOL_RANGE_JPEG ? 1 : 0,
        FfmpegLibrary::Get().sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, FixedPointOne,
        FixedPointOne);
    // Rows carry no padding, so 1920 x 1080 takes 8294400 bytes. Resizing may move the memory, so
    // it comes before the plane pointer is taken.
    picture.rgba.resize(static_cast<std::size_t>(frame.width) *
                        static_cast<std::size_t>(frame.height) * 4U);
    const std::array<std::uint8_t*, 4> planes{picture.rgba.data(), nullptr, nullptr, nullptr};
    const std::array<int, 4> strides{frame.width * 4, 0, 0, 0};
    FfmpegLibrary::Get().sws_scale(context_, frame.data, frame.linesize, 0, frame.height,
                                   planes.data(), strides.data());
    return picture;
}

}  // namespace qm
