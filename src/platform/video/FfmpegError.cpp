/*
 * Turns FFmpeg error codes into readable text through the library loaded at run time, which must
 * be loaded first.
 */
#include "platform/video/FfmpegError.h"

#include <array>

#include "platform/video/FfmpegLibrary.h"

extern "C" {
#include <libavutil/error.h>
}

namespace qm {

std::string FfmpegErrorText(int error) {
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    FfmpegLibrary::Get().av_strerror(error, text.data(), text.size());
    return text.data();
}

}  // namespace qm
