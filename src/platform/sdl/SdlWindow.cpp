#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "platform/Log.h"

namespace qm {

SdlWindow::~SdlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(int width, int height, bool fullscreen, std::string& failure) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = std::string("No video device: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow("Quillmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (window_ == nullptr) {
        failure = std::string("No window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        failure = std::string("No OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    if (!epoxy_is_desktop_gl() && epoxy_gl_version() < 30) {
        failure = "No OpenGL ES 3.0 context: the driver offers only version " +
                  std::to_string(epoxy_gl_version() / 10) + "." +
                  std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

std::uint32_t SdlWindow::Id() const {
    return SDL_GetWindowID(window_);
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

bool SdlWindow::SaveScreenshot(const std::filesystem::path& file) const {
    int width = 0;
    int height = 0;
    DrawableSize(width, height);
    const auto rowBytes = static_cast<std::size_t>(width) * 4U;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning(std::string("Could not take a screenshot: ") + SDL_GetError());
        return false;
    }
    // GL rows start at the bottom; PNG rows at the top.
    for (int row = 0; row < height; ++row) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(row) * surface->pitch,
                    pixels.data() + rowBytes * static_cast<std::size_t>(height - 1 - row),
                    rowBytes);
    }
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) {
        Log::Warning("Could not write screenshot " + file.string() + ": " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace qm
