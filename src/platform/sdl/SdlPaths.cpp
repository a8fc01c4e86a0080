#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

#ifndef __ANDROID__
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#endif

namespace qm {
namespace {

constexpr const char* Organisation = "Quillmere";
constexpr const char* Application = "Quillmere";

std::filesystem::path TakePath(char* path) {
    if (path == nullptr) {
        return {};
    }
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

#ifndef __ANDROID__
// An environment variable that names an absolute path; a relative or empty one counts as unset,
// as the desktop's base-directory rules say.
std::filesystem::path AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

// Each missing folder is made private to the user, as SDL makes them.
bool MakeFolders(const std::filesystem::path& folder, std::string& failure) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            failure = "Could not create the data directory " + folder.string() + ": " +
                      std::strerror(errno);
            return false;
        }
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        failure = "Could not create the data directory " + folder.string() + ": " +
                  std::strerror(ENOTDIR);
        return false;
    }
    return true;
}
#endif

}  // namespace

std::filesystem::path SdlPaths::ExecutableDirectory() {
    return TakePath(SDL_GetBasePath());
}

#ifdef __ANDROID__
std::filesystem::path SdlPaths::PreferenceDirectory(std::string& failure) {
    std::filesystem::path folder = TakePath(SDL_GetPrefPath(Organisation, Application));
    if (folder.empty()) {
        failure = SDL_GetError();
    }
    return folder;
}
#else
// SDL's own choice takes an empty or relative XDG_DATA_HOME as it stands, which puts the files
// in the current folder or under "/"; this one ignores such a value and needs a real home.
std::filesystem::path SdlPaths::PreferenceDirectory(std::string& failure) {
    std::filesystem::path base = AbsoluteVariable("XDG_DATA_HOME");
    if (base.empty()) {
        const std::filesystem::path home = AbsoluteVariable("HOME");
        std::error_code error;
        if (home.empty() || !std::filesystem::is_directory(home, error)) {
            failure = "No data directory: neither XDG_DATA_HOME nor HOME names a folder";
            return {};
        }
        base = home / ".local" / "share";
    }
    const std::filesystem::path folder = (base / Organisation / Application).lexically_normal();
    return MakeFolders(folder, failure) ? folder : std::filesystem::path();
}
#endif

}  // namespace qm
