#pragma once

#include <functional>

#include "platform/ScreenRect.h"

namespace qm {

enum class PointerShape { Arrow, Hand };

// Screen size, safe area (the whole window on the desktop), orientation and frame-rate wishes.
class Screen {
public:
    // The safe area of a window of that size, pixels from the bottom-left.
    using SafeAreaQuery = std::function<ScreenRect(int width, int height)>;

    Screen();

    int Width() const { return width_; }
    int Height() const { return height_; }
    ScreenRect SafeArea() const { return safeArea_; }
    // A new size asks the safe-area query again, since cut-outs move with the window; the
    // same size asks nothing (the query may cross into the platform's own language).
    void SetSize(int width, int height);
    void SetSafeArea(const ScreenRect& area) { safeArea_ = area; }
    // Asks again at the same size: a display turned end over end moves its cut-out.
    void RefreshSafeArea();
    // The platform's display cut-outs unless replaced (tests stand in for a device).
    void SetSafeAreaQuery(SafeAreaQuery query);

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
    SafeAreaQuery safeAreaQuery_;
    bool safeAreaAsked_ = false;
    bool landscapeOnly_ = false;
    int targetFrameRate_ = 60;
    PointerShape pointer_ = PointerShape::Arrow;
};

}  // namespace qm
