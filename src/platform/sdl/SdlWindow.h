#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Screen.h"
#include "platform/sdl/SdlPngWriter.h"

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Rect;

namespace qm {

struct EngineOptions;
class Preferences;

// The SDL window with its OpenGL ES 3.0 context, vsync where the driver allows it. A player's
// window comes back where it was: its size, position and full-screen state live in the
// preferences when the options ask to remember them, and come back fitted to the display it
// opens on, whatever the preferences say.
class SdlWindow {
public:
    static constexpr const char* WidthKey = "Quillmere.WindowWidth";
    static constexpr const char* HeightKey = "Quillmere.WindowHeight";
    static constexpr const char* XKey = "Quillmere.WindowX";
    static constexpr const char* YKey = "Quillmere.WindowY";
    static constexpr const char* FullscreenKey = "Quillmere.Fullscreen";
    static constexpr int MinimumWidth = 160;
    static constexpr int MinimumHeight = 90;

    static constexpr const char* NoDisplayMessage =
        "no display: set DISPLAY, or run with --headless";

    // A desktop without X or Wayland, and no video driver chosen (SDL_VIDEODRIVER=offscreen
    // needs none): said before anything starts.
    static bool DisplayMissing();

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with the reason when no window or no GL ES 3 context can be had.
    bool Open(const EngineOptions& options, Preferences& preferences, std::string& failure);
    // Open failed because there is no display (and no driver was chosen that needs none).
    bool NoDisplay() const { return noDisplay_; }

    bool HasVsync() const { return vsync_; }
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void WindowPosition(int& x, int& y) const;
    std::uint32_t Id() const;
    bool IsFullscreen() const;
    // Desktop full screen and back to the window it left.
    void ToggleFullscreen();
    void ShowPointer(PointerShape shape);
    // Takes the frame as it is drawn when it is next presented; written on a worker thread.
    void CaptureAtPresent(std::filesystem::path file) { captureRequest_ = std::move(file); }
    // How many of those captures reached their files since the last call.
    int TakeCapturesSaved() { return writer_.TakeSaved(); }
    void Present();
    // Writes the current back buffer as PNG; false with a warning when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file) const;
    // Stores size, position and full-screen state in the preferences.
    void Remember() const;

private:
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool placed = false;  // x and y are known
    };
    // What a window manager draws around the window, in pixels.
    struct Frame {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
    };
    static Placement RestoredPlacement(const EngineOptions& options, const Preferences& stored);
    // The display whose bounds hold the point, or -1.
    static int DisplayAt(int x, int y);
    static SDL_Rect UsableArea(int display);
    static void FitInto(Placement& placement, const SDL_Rect& area, const Frame& frame);
    void KeepFrameOnDisplay();
    void SetIcon();
    FramePixels ReadFrame() const;
    void NoteWindowedPlacement();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool noDisplay_ = false;
    Preferences* memory_ = nullptr;  // null: the window is not remembered
    Placement windowed_;             // the window's place when not full screen
    SDL_Cursor* hand_ = nullptr;
    PointerShape pointer_ = PointerShape::Arrow;
    std::filesystem::path captureRequest_;
    SdlPngWriter writer_;
};

}  // namespace qm
