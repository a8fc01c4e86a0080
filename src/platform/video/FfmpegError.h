#pragma once

#include <string>

namespace qm {

// FFmpeg's own English text for one of its error codes.
std::string FfmpegErrorText(int error);

}  // namespace qm
