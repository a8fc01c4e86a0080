/*
 * Reuses one off-screen frame buffer while the size stays the same and rebuilds it otherwise. A
 * zero framebuffer_ means there is no target, which both Bind and CopyToWindow test. Every method,
 * the destructor included, needs the GL context current.
 */
#include "platform/render/FrameTarget.h"

#include <epoxy/gl.h>

#include "platform/Log.h"

namespace qm {

FrameTarget::~FrameTarget() {
    Release();
}

// GL ignores the name 0 when deleting, so this may run before anything was made or twice in a row.
void FrameTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &stencil_);
    framebuffer_ = colour_ = stencil_ = 0;
}

FrameTarget::Holds FrameTarget::Bind(int width, int height) {
    if (framebuffer_ != 0 && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return Holds::LastFrame;
    }
    Release();
    width_ = width;
    height_ = height;
    // Never cleared, so one failure rules out further tries at any size.
    if (failed_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return Holds::NoTarget;
    }
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("No off-screen frame buffer: every frame is drawn whole");
        failed_ = true;
        Release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return Holds::NoTarget;
    }
    // New storage has undefined pixels, so the caller must draw all of it.
    return Holds::Nothing;
}

void FrameTarget::CopyToWindow() const {
    if (framebuffer_ == 0) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor also clips blits; left on, only its rectangle would reach the window.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace qm
