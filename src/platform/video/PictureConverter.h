#pragma once

#include "platform/video/DecodedMedia.h"

struct AVFrame;
struct SwsContext;

namespace qm {

// Decoded frames, in whatever pixel format the codec gives, to RGBA at their own size.
class PictureConverter {
public:
    PictureConverter() = default;
    ~PictureConverter();
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;

    // Converts into `pixels`, reusing its memory. Empty pixels when the frame cannot be
    // converted.
    DecodedPicture Convert(const AVFrame& frame, double time, std::vector<std::uint8_t> pixels);

private:
    SwsContext* context_ = nullptr;
};

}  // namespace qm
