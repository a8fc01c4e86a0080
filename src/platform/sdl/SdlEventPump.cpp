#include "platform/sdl/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>

#include "platform/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace qm {
namespace {

bool IsBackKey(const SDL_KeyboardEvent& key) {
    return key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK;
}

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    return key.keysym.sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

// "Screenshots/<date> <time>.png" in the data directory, never one that is already there.
std::filesystem::path ScreenshotFile(const std::filesystem::path& dataDirectory) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    const std::filesystem::path folder = dataDirectory / "Screenshots";
    std::filesystem::path file = folder / (std::string(stamp) + ".png");
    std::error_code error;
    for (int copy = 2; std::filesystem::exists(file, error); ++copy) {
        file = folder / (std::string(stamp) + " (" + std::to_string(copy) + ").png");
    }
    return file;
}

// Desktop keys act on the window itself; the game hears of the others through its input.
void HandleKeyDown(Engine& engine, const SDL_KeyboardEvent& key, SdlWindow* window) {
    if (key.repeat != 0) {
        return;
    }
    Input& input = engine.GetInput();
    if (IsBackKey(key)) {
        input.InjectKeyDown(Key::Escape);
    } else if (key.keysym.sym == SDLK_SPACE) {
        input.InjectKeyDown(Key::Space);
    } else if (window != nullptr && IsFullscreenKey(key)) {
        window->ToggleFullscreen();
    } else if (window != nullptr && key.keysym.sym == SDLK_F12) {
        window->CaptureAtPresent(ScreenshotFile(engine.DataDirectory()));
    }
}

void HandleKeyUp(Engine& engine, const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_SPACE) {
        engine.GetInput().InjectKeyUp(Key::Space);
    }
}

void HandleWindowEvent(Engine& engine, const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_MINIMIZED) {
        engine.SetApplicationPaused(true);
    } else if (event.event == SDL_WINDOWEVENT_RESTORED) {
        engine.SetApplicationPaused(false);
    } else if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        engine.RefreshScreenSize();
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The key's release goes to another window.
        engine.GetInput().InjectKeyUp(Key::Space);
    }
    // A cut-out may be reported only once the window is attached and shown.
    if (event.event == SDL_WINDOWEVENT_SHOWN || event.event == SDL_WINDOWEVENT_RESTORED ||
        event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        engine.GetScreen().RefreshSafeArea();
    }
    if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SHOWN ||
        event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        engine.ForceRedraw();
    }
}

// The window's mouse, in screen pixels from the bottom-left; touches come as fingers instead.
void HandleMouseEvent(Engine& engine, const SDL_Event& event, const SdlWindow* window) {
    if (event.button.which == SDL_TOUCH_MOUSEID || window == nullptr) {
        return;
    }
    if (event.type != SDL_MOUSEMOTION && event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const Screen& screen = engine.GetScreen();
    int windowWidth = 1;
    int windowHeight = 1;
    window->WindowSize(windowWidth, windowHeight);
    const float scaleX = static_cast<float>(screen.Width()) / std::max(1, windowWidth);
    const float scaleY = static_cast<float>(screen.Height()) / std::max(1, windowHeight);
    const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
    const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
    const PointerPhase phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down
                               : event.type == SDL_MOUSEBUTTONUP ? PointerPhase::Up
                                                                 : PointerPhase::Move;
    engine.GetInput().InjectPointer(
        {Input::MousePointerId, phase, static_cast<float>(x) * scaleX,
         static_cast<float>(screen.Height()) - static_cast<float>(y) * scaleY});
}

void HandleFingerEvent(Engine& engine, const SDL_TouchFingerEvent& finger, Uint32 type) {
    const Screen& screen = engine.GetScreen();
    const PointerPhase phase = type == SDL_FINGERDOWN ? PointerPhase::Down
                               : type == SDL_FINGERUP ? PointerPhase::Up
                                                      : PointerPhase::Move;
    engine.GetInput().InjectPointer({static_cast<std::int64_t>(finger.fingerId), phase,
                                     finger.x * static_cast<float>(screen.Width()),
                                     (1.0f - finger.y) * static_cast<float>(screen.Height())});
}

}  // namespace

void SdlEventPump::WaitForEvent(std::chrono::steady_clock::time_point due) {
    if (due == std::chrono::steady_clock::time_point::max()) {
        SDL_WaitEvent(nullptr);
        return;
    }
    const auto remaining = due - std::chrono::steady_clock::now();
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
    if (milliseconds > 0) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<long long>(
                                          milliseconds, std::numeric_limits<int>::max())));
    }
}

// A user event: Poll lets it go, and the frame it wakes collects what the worker finished.
void SdlEventPump::WakeFromWorker() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return;
    }
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

void SdlEventPump::Poll(Engine& engine, SdlWindow* window) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                engine.SetApplicationPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.SetApplicationPaused(false);
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(engine, event.window);
                break;
            case SDL_DISPLAYEVENT:
                // A phone turned end over end keeps its size but moves its cut-out.
                if (event.display.event == SDL_DISPLAYEVENT_ORIENTATION) {
                    engine.GetScreen().RefreshSafeArea();
                    engine.ForceRedraw();
                }
                break;
            case SDL_KEYDOWN:
                HandleKeyDown(engine, event.key, window);
                break;
            case SDL_KEYUP:
                HandleKeyUp(engine, event.key);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                HandleMouseEvent(engine, event, window);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                HandleFingerEvent(engine, event.tfinger, event.type);
                break;
            default:
                break;
        }
    }
    if (window != nullptr) {
        window->ShowPointer(engine.GetScreen().Pointer());
    }
}

}  // namespace qm
