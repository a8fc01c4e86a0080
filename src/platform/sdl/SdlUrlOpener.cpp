/*
 * Hands the address to SDL and turns its zero-for-success result into true.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

namespace qm {

bool SdlUrlOpener::Open(const std::string& address) {
    return SDL_OpenURL(address.c_str()) == 0;
}

}  // namespace qm
