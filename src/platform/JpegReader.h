#pragma once

#include <string_view>

#include "platform/PictureDecoder.h"

namespace qm {

// Decodes a JPEG straight into RGB rows, without a surface or a conversion in between. A picture
// drawn at a half or a quarter of its size is reduced in the decoder itself (libjpeg's scaled
// inverse DCT, which has fast paths for those), so it never decodes whole.
class JpegReader {
public:
    static bool IsJpeg(std::string_view bytes);
    // Fills `decoded` with three channels at the file's size, or at `scale` of it where that is
    // a fast reduction; false with `decoded.failure` set when the file does not decode.
    // The file's own size goes to `fileWidth` and `fileHeight`.
    static bool Read(std::string_view bytes, float scale, DecodedImage& decoded, int& fileWidth,
                     int& fileHeight);
};

}  // namespace qm
