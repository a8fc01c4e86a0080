#pragma once

#include <string>

namespace qm {

// SDL itself for the life of the object: started with the game's hints, quit when it goes
// (after the window, which is why the engine lets it go last).
class SdlSession {
public:
    SdlSession() = default;
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // Starts SDL's event loop; false with the reason when it cannot.
    bool Start(std::string& failure);

    // Phones turn the window only between the two landscape orientations.
    static void AllowLandscapeOnly();

private:
    bool started_ = false;
};

}  // namespace qm
