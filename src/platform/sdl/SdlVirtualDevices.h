#pragma once

#include <cstdint>
#include <string>

#include "platform/Input.h"
#include "platform/Vector2.h"

struct _SDL_Joystick;

namespace qm {

enum class PadButton { A, B, X, Y, Start, Up, Down, Left, Right };
enum class KeyboardKey { Escape, Enter, Tab, Space, Up, Down, Left, Right };

// A gamepad and a keyboard that exist only in software, for play scripts and tests. The pad is
// one of SDL's virtual joysticks and the keys are pushed onto SDL's event queue, so what they
// do reaches the game the way a real device's presses do, through the event pump. SDL must be
// started (Engine::StartSession) for as long as this lives.
class SdlVirtualDevices {
public:
    SdlVirtualDevices() = default;
    ~SdlVirtualDevices();
    SdlVirtualDevices(const SdlVirtualDevices&) = delete;
    SdlVirtualDevices& operator=(const SdlVirtualDevices&) = delete;

    // Plugs the pad in, once; the game opens it when the next frame hears of it. False, with
    // the reason, when SDL cannot make it.
    bool PlugInPad(std::string& failure);
    bool PadPluggedIn() const { return pad_ != nullptr; }
    void SetButton(PadButton button, bool down);
    // Each axis -1..1, y up.
    void SetStick(Stick stick, Vector2 deflection);

    static void PushKey(KeyboardKey key, bool down);

private:
    _SDL_Joystick* pad_ = nullptr;
};

}  // namespace qm
