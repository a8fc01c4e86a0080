/*
 * Drains SDL's event queue once a frame and turns what it finds into calls on the engine and its
 * Input, the window and the gamepad list. Poll picks a helper by event type; the helpers keep no
 * state of their own, so what is held or pressed lives in Input and SDL. Keys and pad buttons are
 * mapped to the same Key actions, and pointers and sticks are converted to a y axis that grows
 * upwards before they are injected. WaitForEvent lets the frame loop sleep between frames without
 * consuming the event that ends the sleep, and WakeFromWorker ends it from another thread by
 * queueing an event.
 */
#include "platform/sdl/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/SdlWindow.h"

namespace qm {
namespace {

// F11 counts with any modifiers, Enter and keypad Enter only while Alt is held. HandleKeyDown asks
// this after GameKey, which leaves Alt+Enter unclaimed for it.
bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    return key.keysym.sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

// "Screenshots/<date> <time>.png" in the data directory, never one that is already there.
std::filesystem::path ScreenshotFile(const std::filesystem::path& dataDirectory) {
    // Local time to the second, with hyphens in the clock part because colons are not allowed in
    // file names on some file systems. The text is 19 characters plus its terminator, so 32 bytes
    // are enough.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    const std::filesystem::path folder = dataDirectory / "Screenshots";
    std::filesystem::path file = folder / (std::string(stamp) + ".png");
    std::error_code error;
    // When "<stamp>.png" is on disk the next tries are "<stamp> (2).png", "<stamp> (3).png" and so
    // on. On an error exists() returns false instead of throwing, which ends the loop with the
    // current name.
    for (int copy = 2; std::filesystem::exists(file, error); ++copy) {
        file = folder / (std::string(stamp) + " (" + std::to_string(copy) + ").png");
    }
    return file;
}

// The keys the game hears of, by the action they stand for.
std::optional<Key> GameKey(const SDL_KeyboardEvent& key) {
    // Matches the symbol the layout gives the key, not its place on the keyboard. Android's back
    // button arrives as SDLK_AC_BACK and shares the Escape action. Keys without an action give
    // nullopt, which lets HandleKeyDown go on to its window shortcuts.
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Hint;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_TAB:
            return Key::NextItem;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt+Enter is the desktop's full screen.
            return (key.keysym.mod & KMOD_ALT) != 0 ? std::nullopt : std::optional(Key::Confirm);
        default:
            return std::nullopt;
    }
}

// Desktop keys act on the window itself; the game hears of the others through its input.
void HandleKeyDown(Engine& engine, const SDL_KeyboardEvent& key, SdlWindow* window) {
    // A held key sends repeated presses. Without this check, holding F11 would flip full screen
    // back and forth and holding F12 would ask for one screenshot after another.
    if (key.repeat != 0) {
        return;
    }
    // The game's keys come first, so a key added to GameKey stops working as a window shortcut.
    // Without a window the shortcuts do nothing, but the game's keys still arrive.
    if (const std::optional<Key> game = GameKey(key)) {
        engine.GetInput().InjectKeyDown(*game);
    } else if (window != nullptr && IsFullscreenKey(key)) {
        window->ToggleFullscreen();
    } else if (window != nullptr && key.keysym.sym == SDLK_F12) {
        window->CaptureAtPresent(ScreenshotFile(engine.DataDirectory()));
    }
}

void HandleKeyUp(Engine& engine, const SDL_KeyboardEvent& key) {
    if (const std::optional<Key> game = GameKey(key)) {
        engine.GetInput().InjectKeyUp(*game);
    }
}

// Pads share the keyboard's actions, so the game need not know which device was used. Pause comes
// from Start alone; no key in GameKey gives it. Buttons not listed, such as the shoulders, are
// ignored.
std::optional<Key> PadKey(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Confirm;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::NextItem;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::Hint;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Pause;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

// Serves both the press and the release event; the state field tells them apart.
void HandlePadButton(Engine& engine, const SDL_ControllerButtonEvent& event) {
    if (const std::optional<Key> key = PadKey(event.button)) {
        event.state == SDL_PRESSED ? engine.GetInput().InjectKeyDown(*key)
                                   : engine.GetInput().InjectKeyUp(*key);
    }
}

float AxisValue(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    // SDL's axes run from -32768 to 32767. Dividing by 32767 makes full right exactly 1, while
    // -32768 gives about -1.00003, which the clamp brings back to -1.
    constexpr float Full = 32767.0f;
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / Full, -1.0f,
                      1.0f);
}

// Both axes of the stick that moved; SDL counts y downwards.
void HandlePadAxis(Engine& engine, const SDL_ControllerAxisEvent& event) {
    // Axis events carry the pad's instance id. The lookup gives null once the pad has been closed,
    // which can happen while its last events are still in the queue.
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.which);
    if (controller == nullptr) {
        return;
    }
    // The event tells of one axis, but InjectStick takes the whole deflection, so the other axis
    // is read from the pad's current state. Injecting the moved axis alone would lose a diagonal.
    // The triggers are axes too and match neither branch.
    const auto axis = static_cast<SDL_GameControllerAxis>(event.axis);
    if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) {
        engine.GetInput().InjectStick(Stick::Left,
                                      {AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTX),
                                       -AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTY)});
    } else if (axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY) {
        engine.GetInput().InjectStick(Stick::Right,
                                      {AxisValue(controller, SDL_CONTROLLER_AXIS_RIGHTX),
                                       -AxisValue(controller, SDL_CONTROLLER_AXIS_RIGHTY)});
    }
}

// The three tests are independent, so one event can pass several. RESTORED resumes the engine,
// refreshes the safe area and forces a redraw; SIZE_CHANGED updates the screen size first and then
// redraws, so the new frame is drawn at the new size.
void HandleWindowEvent(Engine& engine, const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_MINIMIZED) {
        engine.SetApplicationPaused(true);
    } else if (event.event == SDL_WINDOWEVENT_RESTORED) {
        engine.SetApplicationPaused(false);
    } else if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        engine.RefreshScreenSize();
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The keys' releases go to another window.
        engine.GetInput().ReleaseAll();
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
    // This reads the button member for motion events too: SDL lays out both event structs alike up
    // to and including `which`. The field after it differs, so the button test below must leave
    // motion out.
    if (event.button.which == SDL_TOUCH_MOUSEID || window == nullptr) {
        return;
    }
    if (event.type != SDL_MOUSEMOTION && event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const Screen& screen = engine.GetScreen();
    int windowWidth = 1;
    int windowHeight = 1;
    // Mouse positions come in window units, which on a high-density display are larger than the
    // screen's pixels. The starting values and the max with 1 keep the divisions below from
    // dividing by zero when a window reports no size.
    window->WindowSize(windowWidth, windowHeight);
    const float scaleX = static_cast<float>(screen.Width()) / std::max(1, windowWidth);
    const float scaleY = static_cast<float>(screen.Height()) / std::max(1, windowHeight);
    const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
    const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
    const PointerPhase phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down
                               : event.type == SDL_MOUSEBUTTONUP ? PointerPhase::Up
                                                                 : PointerPhase::Move;
    // With a 1000x600 window on a 2000x1200 screen, the mouse at (300, 100) from the top-left
    // becomes x = 300 * 2 = 600 and y = 1200 - 100 * 2 = 1000 from the bottom.
    engine.GetInput().InjectPointer(
        {Input::MousePointerId, phase, static_cast<float>(x) * scaleX,
         static_cast<float>(screen.Height()) - static_cast<float>(y) * scaleY});
}

// SDL gives finger positions as fractions of the window, so no window size is needed and this
// works without a window pointer. On a screen 1200 high, y = 0.25 from the top becomes 0.75 * 1200
// = 900 from the bottom. The finger's id keeps simultaneous touches apart.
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
    // The latest time point means no deadline. Passing null makes SDL wait without taking the
    // event off the queue, here and in the timed wait below.
    if (due == std::chrono::steady_clock::time_point::max()) {
        SDL_WaitEvent(nullptr);
        return;
    }
    const auto remaining = due - std::chrono::steady_clock::now();
    // Rounded up, because rounding down would turn the last 0.4 ms into 0 and make the caller spin
    // until the time came. A time already past gives zero or less and returns at once. The cap
    // keeps very long waits within SDL's int argument; the wait then simply ends early.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
    if (milliseconds > 0) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<long long>(
                                          milliseconds, std::numeric_limits<int>::max())));
    }
}

// A user event: Poll lets it go, and the frame it wakes collects what the worker finished.
void SdlEventPump::WakeFromWorker() {
    // A worker may finish where SDL's events were never started, or have already stopped; there is
    // then no queue to push to and no loop asleep on it. SDL_PushEvent itself may be called from
    // any thread.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return;
    }
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

void SdlEventPump::Poll(Engine& engine, SdlWindow* window, SdlGamepads& gamepads) {
    SDL_Event event;
    // Runs until the queue is empty, so everything that arrived since the last frame is seen by
    // the next one, in the order it happened.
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
            case SDL_CONTROLLERDEVICEADDED:
                // The meaning of `which` differs between the two device events: a device index
                // here, an instance id for the removal below. They are not interchangeable.
                gamepads.Open(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                gamepads.Close(event.cdevice.which);
                // Whatever was held on the pad must not stay down once it is gone. The call is not
                // limited to that pad, so it affects input held on other devices as well.
                engine.GetInput().ReleaseAll();
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                HandlePadButton(engine, event.cbutton);
                break;
            case SDL_CONTROLLERAXISMOTION:
                HandlePadAxis(engine, event.caxis);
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
    // Set after the loop, so the pointer follows any change the events above made. A headless
    // engine has no window to show it in.
    if (window != nullptr) {
        window->ShowPointer(engine.GetScreen().Pointer());
    }
}

}  // namespace qm
