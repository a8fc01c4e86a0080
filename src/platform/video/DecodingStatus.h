#pragma once

#include <string>

#include "platform/video/DecodedMedia.h"

namespace qm {

// How far the decoding thread has come, as the main thread sees it at one moment.
struct DecodingStatus {
    bool prepared = false;  // the first picture is waiting
    bool finished = false;  // everything is decoded; endTime is known
    bool failed = false;
    std::string failure;
    ClipInfo info;
    double endTime = 0.0;
    // Once finished: why the clip ended sooner than it says it lasts, or empty.
    std::string damage;
};

}  // namespace qm
