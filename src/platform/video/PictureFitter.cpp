/*
 * Places an RGBA picture inside a target texture. When the sizes match, the pixel buffers are
 * swapped; otherwise the largest centred area with the picture's aspect is computed, libswscale
 * writes straight into that part of the target, and the rest is painted black. The scaling context
 * is cached between pictures, so a steady size does not set it up again.
 */
#include "platform/video/PictureFitter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Texture.h"
#include "platform/video/DecodedMedia.h"
#include "platform/video/FfmpegLibrary.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace qm {
namespace {

constexpr std::size_t PixelBytes = 4;

// Byte offset of a pixel in a tightly packed image. Widening before the multiplication keeps large
// images from overflowing int.
std::size_t Offset(int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           PixelBytes;
}

// Both bounds are byte offsets on pixel boundaries, `to` excluded; an empty range writes nothing.
void FillBlack(std::vector<std::uint8_t>& pixels, std::size_t from, std::size_t to) {
    for (std::size_t index = from; index < to; index += PixelBytes) {
        pixels[index] = 0;
        pixels[index + 1] = 0;
        pixels[index + 2] = 0;
        pixels[index + 3] = 255;
    }
}

// Black everywhere outside `area`: the rows above and below, and each row's sides.
void FillBars(Texture& target, const PixelRect& area) {
    std::vector<std::uint8_t>& pixels = target.MutablePixels();
    const int width = target.Width();
    FillBlack(pixels, 0, Offset(0, area.y, width));
    for (int row = area.y; row < area.y + area.height; ++row) {
        FillBlack(pixels, Offset(0, row, width), Offset(area.x, row, width));
        FillBlack(pixels, Offset(area.x + area.width, row, width), Offset(0, row + 1, width));
    }
    FillBlack(pixels, Offset(0, area.y + area.height, width), pixels.size());
}

}  // namespace

// Fits 1920 x 1080 into 1024 x 768 like this: the ratios are 0.533 and 0.711, the smaller one
// wins, and the result is 1024 x 576 at x 0, y 96. A size of zero or less gives an empty
// rectangle.
PixelRect FitInside(int pictureWidth, int pictureHeight, int targetWidth, int targetHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        return {};
    }
    const double scale = std::min(static_cast<double>(targetWidth) / pictureWidth,
                                  static_cast<double>(targetHeight) / pictureHeight);
    // Rounding could give 0 for a very thin picture, or pass the target's edge, so both sides are
    // held between 1 and the target's size.
    const int width =
        std::clamp(static_cast<int>(std::lround(pictureWidth * scale)), 1, targetWidth);
    const int height =
        std::clamp(static_cast<int>(std::lround(pictureHeight * scale)), 1, targetHeight);
    // Integer halving puts the odd pixel, if there is one, on the right or at the bottom.
    return {(targetWidth - width) / 2, (targetHeight - height) / 2, width, height};
}

// A player that never prepared has no context, and FFmpeg may never have loaded.
PictureFitter::~PictureFitter() {
    if (context_ != nullptr) {
        FfmpegLibrary::Get().sws_freeContext(context_);
    }
}

// Changes `picture` when the sizes match: it leaves with the target's former pixels, which the
// player then hands back to the queue as a spare buffer.
void PictureFitter::Draw(DecodedPicture& picture, Texture& target) {
    if (picture.width == target.Width() && picture.height == target.Height()) {
        target.MutablePixels().swap(picture.rgba);
        return;
    }
    const PixelRect area =
        FitInside(picture.width, picture.height, target.Width(), target.Height());
    // FitInside gives width 0 only for an unusable size, since its other results are at least 1
    // wide.
    if (area.width == 0) {
        return;
    }
    DrawScaled(picture, target, area);
    FillBars(target, area);
}

void PictureFitter::DrawScaled(const DecodedPicture& picture, Texture& target,
                               const PixelRect& area) {
    context_ = FfmpegLibrary::Get().sws_getCachedContext(
        context_, picture.width, picture.height, AV_PIX_FMT_RGBA, area.width, area.height,
        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (context_ == nullptr) {
        return;
    }
    const std::array<const std::uint8_t*, 4> source{picture.rgba.data(), nullptr, nullptr, nullptr};
    const std::array<int, 4> sourceStrides{picture.width * 4, 0, 0, 0};
    // The destination starts at the area's top left pixel but steps by the whole target's row
    // length, so each scaled row lands under the one before and the side bars are skipped.
    const std::array<std::uint8_t*, 4> destination{
        target.MutablePixels().data() + Offset(area.x, area.y, target.Width()), nullptr, nullptr,
        nullptr};
    const std::array<int, 4> destinationStrides{target.Width() * 4, 0, 0, 0};
    FfmpegLibrary::Get().sws_scale(context_, source.data(), sourceStrides.data(), 0, picture.height,
                                   destination.data(), destinationStrides.data());
}

}  // namespace qm
