/*
 * Plays a gamepad and a keyboard from code, by way of SDL, so scripted input takes the same route
 * through the event queue as real devices. PlugInPad must succeed before SetButton and SetStick
 * have any effect; until then they do nothing. PushKey needs no pad, as it queues a key event
 * directly. The pad belongs to this object, whose destructor unplugs it and so has to run before
 * SDL quits.
 */
#include "platform/sdl/SdlVirtualDevices.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// A virtual game controller maps its buttons and axes in SDL's own order.
SDL_GameControllerButton ControllerButton(PadButton button) {
    // There is no default case, so compilers can warn when a new PadButton is left out. The return
    // after the switch covers values outside the enum.
    switch (button) {
        case PadButton::A:
            return SDL_CONTROLLER_BUTTON_A;
        case PadButton::B:
            return SDL_CONTROLLER_BUTTON_B;
        case PadButton::X:
            return SDL_CONTROLLER_BUTTON_X;
        case PadButton::Y:
            return SDL_CONTROLLER_BUTTON_Y;
        case PadButton::Start:
            return SDL_CONTROLLER_BUTTON_START;
        case PadButton::Up:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case PadButton::Down:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case PadButton::Left:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case PadButton::Right:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

SDL_Keycode Keycode(KeyboardKey key) {
    switch (key) {
        case KeyboardKey::Escape:
            return SDLK_ESCAPE;
        case KeyboardKey::Enter:
            return SDLK_RETURN;
        case KeyboardKey::Tab:
            return SDLK_TAB;
        case KeyboardKey::Space:
            return SDLK_SPACE;
        case KeyboardKey::Up:
            return SDLK_UP;
        case KeyboardKey::Down:
            return SDLK_DOWN;
        case KeyboardKey::Left:
            return SDLK_LEFT;
        case KeyboardKey::Right:
            return SDLK_RIGHT;
    }
    return SDLK_UNKNOWN;
}

Sint16 AxisValue(float deflection) {
    // Clamped first, since a larger deflection would not fit in 16 bits. 0.5 becomes 16383.5 and
    // rounds to 16384; -1 becomes -32767, so both directions have the same reach.
    return static_cast<Sint16>(std::lround(std::clamp(deflection, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

SdlVirtualDevices::~SdlVirtualDevices() {
    if (pad_ == nullptr) {
        return;
    }
    // Read before closing, because the pointer must not be used afterwards. Detaching takes a
    // device index, and indices shift as pads come and go, so the loop finds the current one by
    // the id, which stays the same.
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
    SDL_JoystickClose(pad_);
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) {
            SDL_JoystickDetachVirtual(index);
            break;
        }
    }
}

bool SdlVirtualDevices::PlugInPad(std::string& failure) {
    // A second call keeps the pad that is already plugged in and reports success.
    if (pad_ != nullptr) {
        return true;
    }
    // A scripted window may never get the keyboard focus (a virtual display has no window
    // manager), and SDL drops a pad's events while no window of the game has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc description;
    SDL_zero(description);
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With SDL's full counts of axes and buttons, the controller enums can serve directly as
    // indices in SetButton and SetStick.
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = "Quillmere play-script pad";
    const int index = SDL_JoystickAttachVirtualEx(&description);
    if (index < 0) {
        failure = std::string("no virtual gamepad: ") + SDL_GetError();
        return false;
    }
    pad_ = SDL_JoystickOpen(index);
    if (pad_ == nullptr) {
        failure = std::string("the virtual gamepad does not open: ") + SDL_GetError();
        // Without this, a pad nobody holds would stay attached, and the destructor would not
        // remove it because pad_ is null.
        SDL_JoystickDetachVirtual(index);
        return false;
    }
    return true;
}

void SdlVirtualDevices::SetButton(PadButton button, bool down) {
    if (pad_ != nullptr) {
        // Only stores the new state; SDL turns it into events at its next joystick update, which
        // polling for events brings about.
        SDL_JoystickSetVirtualButton(pad_, ControllerButton(button), down ? 1 : 0);
    }
}

void SdlVirtualDevices::SetStick(Stick stick, Vector2 deflection) {
    if (pad_ == nullptr) {
        return;
    }
    const bool left = stick == Stick::Left;
    SDL_JoystickSetVirtualAxis(pad_, left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX,
                               AxisValue(deflection.x));
    // SDL counts a stick's y downwards, so the sign is turned here and turned back by the event
    // pump: a deflection of 1 upwards is sent as -32767 and arrives as 1.
    SDL_JoystickSetVirtualAxis(pad_, left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY,
                               AxisValue(-deflection.y));
}

void SdlVirtualDevices::PushKey(KeyboardKey key, bool down) {
    SDL_Event event;
    // Zeroing leaves the repeat count and the modifiers at 0. The event pump therefore takes each
    // press as a fresh one, and Enter as Confirm, not as the full-screen shortcut.
    SDL_zero(event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = Keycode(key);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    SDL_PushEvent(&event);
}

}  // namespace qm
