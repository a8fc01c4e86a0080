/*
 * Keeps the list of open controllers in step with the pads plugged in: Open adds one, Close drops
 * it and the destructor closes the rest. Each pointer in the list stands for exactly one SDL open.
 */
#include "platform/sdl/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Log.h"

namespace qm {

SdlGamepads::~SdlGamepads() {
    for (SDL_GameController* controller : opened_) {
        SDL_GameControllerClose(controller);
    }
}

void SdlGamepads::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // Opening a pad that is open already only counts it twice.
    if (std::find(opened_.begin(), opened_.end(), controller) != opened_.end()) {
        SDL_GameControllerClose(controller);
        return;
    }
    opened_.push_back(controller);
}

void SdlGamepads::Close(std::int32_t instanceId) {
    // Closes the pad inside the predicate, then returns true so its pointer leaves the list and
    // cannot be closed again. An id that was never opened changes nothing.
    std::erase_if(opened_, [instanceId](SDL_GameController* controller) {
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
        if (SDL_JoystickInstanceID(joystick) != instanceId) {
            return false;
        }
        SDL_GameControllerClose(controller);
        return true;
    });
}

}  // namespace qm
