#include "platform/sdl/SdlSession.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/sdl/SdlGamepads.h"

namespace qm {
namespace {

#ifndef __ANDROID__
// SDL's own messages go into the game's log like every other line. (On Android the game's log
// is SDL's.)
void ToGameLog(void* /*user*/, int /*category*/, SDL_LogPriority priority, const char* message) {
    Log::Write(priority >= SDL_LOG_PRIORITY_ERROR ? LogLevel::Error : LogLevel::Warning, message);
}
#endif

}  // namespace

SdlSession::SdlSession() : gamepads_(std::make_unique<SdlGamepads>()) {}

SdlSession::~SdlSession() {
    gamepads_.reset();
    if (started_) {
        SDL_Quit();
    }
}

bool SdlSession::Start(std::string& failure) {
    // A touch is a touch: it must not arrive a second time as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    AllowLandscapeOnly();
    // SDL would turn SIGINT and SIGTERM into the quit a closed window sends; the engine tells
    // them apart (QuitSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifndef __ANDROID__
    SDL_LogSetOutputFunction(&ToGameLog, nullptr);
#endif
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        failure = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    started_ = true;
    // Plugged-in pads are announced as "added" events, which open them. Without pads the
    // keyboard, mouse and touch still play.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Gamepads are off: ") + SDL_GetError());
    }
    return true;
}

void SdlSession::AllowLandscapeOnly() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
}

}  // namespace qm
