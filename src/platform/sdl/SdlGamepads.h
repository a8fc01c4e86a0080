#pragma once

#include <cstdint>
#include <vector>

struct _SDL_GameController;

namespace qm {

// The game controllers plugged in, opened as SDL announces them and closed when they go, so
// their buttons and sticks arrive as events. Owned by the SDL session, which closes them
// before SDL stops.
class SdlGamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // The device index of SDL's "added" event.
    void Open(int deviceIndex);
    // The instance id of SDL's "removed" event.
    void Close(std::int32_t instanceId);
    bool Empty() const { return opened_.empty(); }

private:
    std::vector<_SDL_GameController*> opened_;
};

}  // namespace qm
