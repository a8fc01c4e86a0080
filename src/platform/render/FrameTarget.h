#pragma once

namespace qm {

// The frame the renderer draws into: an off-screen colour and stencil buffer of the window's
// size that keeps its pixels from frame to frame, so that a frame redraws only what changed,
// copied whole onto the window's back buffer (whose pixels a swap leaves undefined) before it
// is presented. Where the driver cannot make one, frames draw straight onto the back buffer,
// whole.
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // What the bound target holds: the last frame drawn, nothing yet (made anew for a new
    // size), or there is none and frames go straight onto the back buffer.
    enum class Holds { LastFrame, Nothing, NoTarget };
    // Binds the target for drawing, made anew when the size changed.
    Holds Bind(int width, int height);
    // Copies the target onto the window's back buffer and binds the back buffer again.
    void CopyToWindow() const;

private:
    void Release();

    unsigned int framebuffer_ = 0;
    unsigned int colour_ = 0;
    unsigned int stencil_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool failed_ = false;
};

}  // namespace qm
