#include "platform/Screen.h"

#include "platform/sdl/SdlSession.h"

namespace qm {

void Screen::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    safeArea_ = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::AllowLandscapeOnly() {
    landscapeOnly_ = true;
    SdlSession::AllowLandscapeOnly();
}

}  // namespace qm
