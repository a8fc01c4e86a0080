/*
 * Opens the game's one window with its GL context, keeps its place between runs and reads finished
 * frames back as pixels. Open works out a windowed placement, from the options or the stored
 * preferences, before it creates the window, and corrects it afterwards once the real frame can be
 * measured. That placement stays in windowed_ while the window is full screen, so leaving full
 * screen and Remember can both use it. Frames leave through Present, which reads a requested
 * capture just before it swaps the buffers.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/EngineOptions.h"
#include "platform/FileReader.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/sdl/LoadedLibraries.h"
#include "platform/sdl/SdlPaths.h"

namespace qm {
namespace {

// Installed, the icons sit in the hicolor theme beside the game's data; in a build tree, in
// icons/ beside bin/.
std::filesystem::path IconFile() {
    const std::filesystem::path size = std::filesystem::path("hicolor") / "64x64" / "apps";
    const std::string name = std::string(QUILLMERE_APP_ID) + ".png";
    const std::filesystem::path root = SdlPaths::ExecutableDirectory() / "..";
    // The first folder that holds the icon wins, so from bin/ the installed bin/../share/icons is
    // tried before bin/../icons.
    for (const std::filesystem::path& folder : {root / "share" / "icons", root / "icons"}) {
        if (FileReader::Exists(folder / size / name)) {
            return (folder / size / name).lexically_normal();
        }
    }
    return {};
}

// A stored number as pixels; one that is no number, or absurdly far, counts as none.
int StoredPixels(const Preferences& stored, const char* key, int fallback) {
    const float value = stored.GetFloat(key, static_cast<float>(fallback));
    constexpr float Farthest = 1.0e6f;
    // Checked before rounding, because lround has no defined result for NaN or a float beyond its
    // range. 1279.6 passes and becomes 1280; 2000000 gives the fallback.
    if (!std::isfinite(value) || std::fabs(value) > Farthest) {
        return fallback;
    }
    return static_cast<int>(std::lround(value));
}

// A driver the user chose is theirs to keep, offscreen too.
bool VideoDriverChosen() {
    // SDL_GetHint also looks at the environment variable of the same name, so SDL_VIDEODRIVER
    // counts as a choice. An empty value does not.
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return chosen != nullptr && *chosen != '\0';
}

// With a display that cannot be reached SDL falls back to a driver without a screen by itself,
// and the game would run with no window anyone sees.
bool FellBackToNoScreen() {
    // The driver is known only once the video subsystem has started; before that SDL returns null
    // and this answers false.
    const char* driver = SDL_GetCurrentVideoDriver();
    return !VideoDriverChosen() && driver != nullptr &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

// Asks only for the platform name, a hint and the environment, none of which needs SDL to be
// started. A variable set to an empty string counts as unset.
bool SdlWindow::DisplayMissing() {
    const auto unset = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value == nullptr || *value == '\0';
    };
    // Only the Linux desktop names its display in the environment.
    return std::strcmp(SDL_GetPlatform(), "Linux") == 0 && !VideoDriverChosen() &&
           unset("DISPLAY") && unset("WAYLAND_DISPLAY");
}

SdlWindow::~SdlWindow() {
    // Saved first, while the window can still be asked for its size and place. The preferences
    // given to Open must therefore outlive this object.
    if (window_ != nullptr && memory_ != nullptr) {
        Remember();
    }
    if (hand_ != nullptr) {
        SDL_FreeCursor(hand_);
    }
    // The context goes before the window it was made for, and the video subsystem last.
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const EngineOptions& options, Preferences& preferences, std::string& failure) {
    const LoadedLibraries before;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = std::string("No video device: ") + SDL_GetError();
        return false;
    }
    if (FellBackToNoScreen()) {
        // Set only here, so NoDisplay tells this case apart from every other way Open can fail.
        noDisplay_ = true;
        failure = NoDisplayMessage;
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    if (options.rememberWindow) {
        memory_ = &preferences;
    }
    // Worked out even when opening full screen: it is the size ToggleFullscreen returns to.
    windowed_ = RestoredPlacement(options, preferences);
    // When restoring, the stored state decides and options.fullscreen is not consulted.
    const bool fullscreen = options.restoreWindow
                                ? preferences.GetFloat(FullscreenKey, 0.0f) != 0.0f
                                : options.fullscreen;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const int x = windowed_.placed ? windowed_.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = windowed_.placed ? windowed_.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow("Quillmere", x, y, windowed_.width, windowed_.height, flags);
    if (window_ == nullptr) {
        failure = std::string("No window: ") + SDL_GetError();
        return false;
    }
    // Only a restored window is moved or resized to fit its frame; one opened from plain options
    // keeps the size they ask for.
    if (options.restoreWindow && !fullscreen) {
        KeepFrameOnDisplay();
    }
    SetIcon();
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        failure = std::string("No OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    // epoxy packs the version as major times ten plus minor, so 30 is 3.0 and 20 is reported as
    // "2.0". It asks the current context, which SDL_GL_CreateContext has just made current.
    if (!epoxy_is_desktop_gl() && epoxy_gl_version() < 30) {
        failure = "No OpenGL ES 3.0 context: the driver offers only version " +
                  std::to_string(epoxy_gl_version() / 10) + "." +
                  std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    // A refused swap interval does not fail Open; HasVsync then answers false.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    before.KeepLaterOnes();
    return true;
}

SdlWindow::Placement SdlWindow::RestoredPlacement(const EngineOptions& options,
                                                  const Preferences& stored) {
    Placement placement{0, 0, options.windowWidth, options.windowHeight, false};
    if (!options.restoreWindow) {
        return placement;
    }
    placement.width = StoredPixels(stored, WidthKey, placement.width);
    placement.height = StoredPixels(stored, HeightKey, placement.height);
    // One side too small discards both: a stored 100 x 700 falls under the minimum width of 160,
    // so width and height both come from the options.
    if (placement.width < MinimumWidth || placement.height < MinimumHeight) {
        placement.width = options.windowWidth;
        placement.height = options.windowHeight;
    }
    int display = 0;
    if (stored.HasKey(XKey) && stored.HasKey(YKey)) {
        placement.x = StoredPixels(stored, XKey, 0);
        placement.y = StoredPixels(stored, YKey, 0);
        // A display unplugged since then would leave the window out of sight.
        display = DisplayAt(placement.x, placement.y);
        // With no display under the stored corner, DisplayAt gives -1. The window is then centred
        // by Open and its size fitted to display 0.
        placement.placed = display >= 0;
    }
    // The frame is passed as empty because no window exists yet to measure; KeepFrameOnDisplay
    // repeats the fit with the real one.
    FitInto(placement, UsableArea(std::max(display, 0)), {});
    return placement;
}

int SdlWindow::DisplayAt(int x, int y) {
    const SDL_Point corner{x, y};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        // The right and bottom edges are outside: a display 1920 wide at x 0 holds 0 to 1919, and
        // 1920 belongs to a neighbour on its right.
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
            return display;
        }
    }
    return -1;
}

SDL_Rect SdlWindow::UsableArea(int display) {
    SDL_Rect area{0, 0, 0, 0};
    // Usable bounds leave out panels and docks; the full bounds stand in when they are unavailable
    // or empty.
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
        SDL_GetDisplayBounds(display, &area);
    }
    return area;
}

// The window with its frame no larger than the area and, when it has a place, inside it, title
// bar included; a remembered window that already fits stays as it was.
void SdlWindow::FitInto(Placement& placement, const SDL_Rect& area, const Frame& frame) {
    // An area nobody could measure leaves the placement as it was.
    if (area.w <= 0 || area.h <= 0) {
        return;
    }
    const int across = frame.left + frame.right;
    const int down = frame.top + frame.bottom;
    // The minimum wins over the area, so on a tiny display the window may still be larger than the
    // space.
    placement.width = std::max(MinimumWidth, std::min(placement.width, area.w - across));
    placement.height = std::max(MinimumHeight, std::min(placement.height, area.h - down));
    if (placement.placed) {
        // Position and size exclude the frame. In an area of 1920 x 1080 at 0,0 with a 30 pixel
        // title bar, a window 1080 high at y 0 becomes 1050 high at y 30. The inner max keeps the
        // upper bound from falling below the lower, which std::clamp requires, and pins an
        // oversized window to the top left.
        placement.x = std::clamp(
            placement.x, area.x + frame.left,
            std::max(area.x + frame.left, area.x + area.w - frame.right - placement.width));
        placement.y = std::clamp(
            placement.y, area.y + frame.top,
            std::max(area.y + frame.top, area.y + area.h - frame.bottom - placement.height));
    }
}

// The frame the window manager added is known only now; a window it pushes past the display
// is brought back.
void SdlWindow::KeepFrameOnDisplay() {
    Frame frame;
    // Not every video driver can report borders; without them the window stays where it is.
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
        0) {
        return;
    }
    Placement placement;
    WindowPosition(placement.x, placement.y);
    WindowSize(placement.width, placement.height);
    placement.placed = true;
    const Placement before = placement;
    FitInto(placement, UsableArea(std::max(0, SDL_GetWindowDisplayIndex(window_))), frame);
    // Size and position are set only where the fit changed them, so a window that already fits is
    // not disturbed.
    if (placement.width != before.width || placement.height != before.height) {
        SDL_SetWindowSize(window_, placement.width, placement.height);
    }
    if (placement.x != before.x || placement.y != before.y) {
        SDL_SetWindowPosition(window_, placement.x, placement.y);
    }
}

void SdlWindow::SetIcon() {
    const std::filesystem::path file = IconFile();
    if (file.empty()) {
        return;
    }
    FileReader reader;
    std::string failure;
    // The 1 makes SDL_image close the stream, whether or not the picture decodes.
    SDL_Surface* icon = reader.Open(file, failure) ? IMG_Load_RW(reader.Release(), 1) : nullptr;
    if (icon == nullptr) {
        Log::Warning("Could not read the window icon " + file.string() + ": " +
                     (failure.empty() ? IMG_GetError() : failure));
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(icon);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::WindowPosition(int& x, int& y) const {
    SDL_GetWindowPosition(window_, &x, &y);
}

std::uint32_t SdlWindow::Id() const {
    return SDL_GetWindowID(window_);
}

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::NoteWindowedPlacement() {
    // Full-screen measurements would overwrite the windowed place that has to be restored later.
    if (IsFullscreen()) {
        return;
    }
    WindowPosition(windowed_.x, windowed_.y);
    WindowSize(windowed_.width, windowed_.height);
    windowed_.placed = true;
}

void SdlWindow::ToggleFullscreen() {
    // Read before the switch, since IsFullscreen reports the new state afterwards. Noting the
    // placement must also come first: entering full screen records the window, while leaving keeps
    // what was recorded.
    const bool leaving = IsFullscreen();
    NoteWindowedPlacement();
    if (SDL_SetWindowFullscreen(window_, leaving ? 0U : Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP}) !=
        0) {
        Log::Warning(std::string("Could not change full screen: ") + SDL_GetError());
        return;
    }
    // A window opened full screen has no windowed size of its own yet: give it the remembered one.
    if (leaving) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        if (windowed_.placed) {
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }
}

void SdlWindow::Remember() const {
    if (memory_ == nullptr) {
        return;
    }
    // Starts from the last windowed place, which is what gets stored in full screen; a window not
    // in full screen is measured afresh.
    Placement placement = windowed_;
    if (!IsFullscreen()) {
        WindowPosition(placement.x, placement.y);
        WindowSize(placement.width, placement.height);
        placement.placed = true;
    }
    memory_->SetFloat(WidthKey, static_cast<float>(placement.width));
    memory_->SetFloat(HeightKey, static_cast<float>(placement.height));
    // A window opened full screen and never placed has no position to store, so any older one in
    // the preferences remains.
    if (placement.placed) {
        memory_->SetFloat(XKey, static_cast<float>(placement.x));
        memory_->SetFloat(YKey, static_cast<float>(placement.y));
    }
    memory_->SetFloat(FullscreenKey, IsFullscreen() ? 1.0f : 0.0f);
    memory_->Flush();
}

void SdlWindow::ShowPointer(PointerShape shape) {
    if (shape == pointer_) {
        return;
    }
    pointer_ = shape;
    // The hand cursor is made on first use and kept for the destructor to free. The default cursor
    // belongs to SDL and is not freed here. If no hand can be made, the present cursor stays.
    if (shape == PointerShape::Hand && hand_ == nullptr) {
        hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    }
    SDL_Cursor* cursor = shape == PointerShape::Hand ? hand_ : SDL_GetDefaultCursor();
    if (cursor != nullptr) {
        SDL_SetCursor(cursor);
    }
}

void SdlWindow::Present() {
    // Read before the swap, because the back buffer's contents are undefined after it. Only one
    // request is held, so a second one before Present replaces the first.
    if (!captureRequest_.empty()) {
        writer_.Post(ReadFrame(), std::move(captureRequest_));
        // A moved-from path need not be empty; without this the next frame could be captured too.
        captureRequest_.clear();
    }
    SDL_GL_SwapWindow(window_);
}

FramePixels SdlWindow::ReadFrame() const {
    FramePixels frame;
    // The drawable size is in real pixels and can exceed the window size on a high-DPI display.
    DrawableSize(frame.width, frame.height);
    const auto rowBytes = static_cast<std::size_t>(frame.width) * 4U;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(frame.height));
    // Rows must be packed without padding to match rowBytes. At width 3 a row is 12 bytes; an
    // alignment of 8 would stretch it to 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows start at the bottom; PNG rows at the top.
    frame.rgba.resize(bottomUp.size());
    for (int row = 0; row < frame.height; ++row) {
        // With a height of 3, output row 0 takes GL row 2 and output row 2 takes GL row 0.
        std::memcpy(frame.rgba.data() + rowBytes * static_cast<std::size_t>(row),
                    bottomUp.data() + rowBytes * static_cast<std::size_t>(frame.height - 1 - row),
                    rowBytes);
    }
    return frame;
}

bool SdlWindow::SaveScreenshot(const std::filesystem::path& file) const {
    // Reads and writes on the calling thread, unlike a capture at present, so call it after
    // drawing and before the swap.
    return SdlPngWriter::Write(ReadFrame(), file);
}

}  // namespace qm
