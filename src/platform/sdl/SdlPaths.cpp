/*
 * Asks SDL for its base and preference folders and returns them as filesystem paths.
 */
#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

namespace qm {
namespace {

// Takes ownership of SDL's string: the path copies it before it is freed, and null becomes an
// empty path.
std::filesystem::path TakePath(char* path) {
    if (path == nullptr) {
        return {};
    }
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

}  // namespace

std::filesystem::path SdlPaths::ExecutableDirectory() {
    return TakePath(SDL_GetBasePath());
}

std::filesystem::path SdlPaths::PreferenceDirectory() {
    return TakePath(SDL_GetPrefPath("Quillmere", "Quillmere"));
}

}  // namespace qm
