/*
 * Stores the window size and asks a replaceable query for the safe area when the size changes or a
 * refresh is requested.
 */
#include "platform/Screen.h"

#include <utility>

#include "platform/AndroidBridge.h"
#include "platform/sdl/SdlSession.h"

namespace qm {

Screen::Screen() : safeAreaQuery_(&AndroidBridge::SafeArea) {}

void Screen::SetSize(int width, int height) {
    // Until the first query even an unchanged size must ask, because the stored area is still the
    // built-in default.
    if (safeAreaAsked_ && width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    RefreshSafeArea();
}

void Screen::RefreshSafeArea() {
    safeArea_ = safeAreaQuery_(width_, height_);
    safeAreaAsked_ = true;
}

void Screen::SetSafeAreaQuery(SafeAreaQuery query) {
    safeAreaQuery_ = std::move(query);
    RefreshSafeArea();
}

void Screen::AllowLandscapeOnly() {
    landscapeOnly_ = true;
    SdlSession::AllowLandscapeOnly();
}

}  // namespace qm
