#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Window;

namespace qm {

// The SDL window with its OpenGL ES 3.0 context, vsync where the driver allows it.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with the reason when no window or no GL ES 3 context can be had.
    bool Open(int width, int height, bool fullscreen, std::string& failure);

    bool HasVsync() const { return vsync_; }
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    std::uint32_t Id() const;
    void Present();
    // Writes the current back buffer as PNG; false with a warning when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file) const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace qm
