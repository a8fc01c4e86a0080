#pragma once

#include <optional>
#include <string_view>

#include "platform/sdl/SdlVirtualDevices.h"

namespace qm {

// The names a play script gives the keyboard's keys and the pad's buttons.
class PlayScriptDevices {
public:
    static std::optional<KeyboardKey> KeyNamed(std::string_view name);
    static std::optional<PadButton> ButtonNamed(std::string_view name);
    // "left" or "right".
    static std::optional<Stick> StickNamed(std::string_view name);
};

}  // namespace qm
