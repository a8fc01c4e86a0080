#pragma once

#include "platform/ScreenRect.h"

namespace qm {

enum class PointerShape { Arrow, Hand };

// Screen size, safe area (the whole window on the desktop), orientation and frame-rate wishes.
class Screen {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    ScreenRect SafeArea() const { return safeArea_; }
    void SetSize(int width, int height);
    void SetSafeArea(const ScreenRect& area) { safeArea_ = area; }

    // Landscape only: the two landscape orientations, auto-rotating between them.
    void AllowLandscapeOnly();
    bool LandscapeOnly() const { return landscapeOnly_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    // The mouse pointer's look; the UI asks for a hand over what a click acts on.
    PointerShape Pointer() const { return pointer_; }
    void SetPointer(PointerShape shape) { pointer_ = shape; }

private:
    int width_ = 1920;
    int height_ = 1080;
    ScreenRect safeArea_{0.0f, 0.0f, 1920.0f, 1080.0f};
    bool landscapeOnly_ = false;
    int targetFrameRate_ = 60;
    PointerShape pointer_ = PointerShape::Arrow;
};

}  // namespace qm
