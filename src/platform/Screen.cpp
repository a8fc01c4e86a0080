#include "platform/Screen.h"

#include "platform/AndroidBridge.h"
#include "platform/sdl/SdlSession.h"

namespace qm {

Screen::Screen() : safeAreaQuery_(&AndroidBridge::SafeArea) {}

void Screen::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    safeArea_ = safeAreaQuery_(width, height);
}

void Screen::AllowLandscapeOnly() {
    landscapeOnly_ = true;
    SdlSession::AllowLandscapeOnly();
}

}  // namespace qm
