#pragma once

#include <memory>
#include <string>

namespace qm {

class SdlGamepads;

// SDL itself for the life of the object: started with the game's hints, quit when it goes
// (after the window, which is why the engine lets it go last). It holds the open gamepads.
class SdlSession {
public:
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // Starts SDL's event loop and its gamepads; false with the reason when it cannot.
    bool Start(std::string& failure);

    SdlGamepads& Gamepads() { return *gamepads_; }

    // Phones turn the window only between the two landscape orientations.
    static void AllowLandscapeOnly();

private:
    std::unique_ptr<SdlGamepads> gamepads_;
    bool started_ = false;
};

}  // namespace qm
