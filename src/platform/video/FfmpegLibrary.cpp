#include "platform/video/FfmpegLibrary.h"

#include <dlfcn.h>

#include <array>
#include <bit>
#include <mutex>

extern "C" {
#include <libavutil/macros.h>
}

namespace qm {
namespace {

FfmpegLibrary& TheLibrary() {
    static FfmpegLibrary library;
    return library;
}

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& failure) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        failure = std::string("FFmpeg has no function ") + name;
        return false;
    }
    function = std::bit_cast<Function>(symbol);
    return true;
}

}  // namespace

bool FfmpegLibrary::Load(std::string& failure) {
    static std::once_flag once;
    static std::string loadFailure;
    std::call_once(once, [] { TheLibrary().LoadAll(loadFailure); });
    failure = loadFailure;
    return loadFailure.empty();
}

const FfmpegLibrary& FfmpegLibrary::Get() {
    return TheLibrary();
}

// The file names the game was built against: a library of another major version is another
// interface.
const char* FfmpegLibrary::FileOf(Part part) {
#ifdef __ANDROID__
    constexpr std::array files{"libavutil.so", "libswresample.so", "libswscale.so", "libavcodec.so",
                               "libavformat.so"};
#else
    constexpr std::array files{"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
                               "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
                               "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
                               "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
                               "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)};
#endif
    return files.at(static_cast<std::size_t>(part));
}

// The libraries stay loaded for good: unloading them would leave their one-time allocations
// without a name in the leak check, and the next clip would pay the load again.
bool FfmpegLibrary::LoadAll(std::string& failure) {
    std::array<void*, 5> handles{};
    for (const Part part : {Part::Util, Part::Resample, Part::Scale, Part::Codec, Part::Format}) {
        void*& handle = handles.at(static_cast<std::size_t>(part));
        handle = dlopen(FileOf(part), RTLD_LAZY | RTLD_LOCAL);
        if (handle == nullptr) {
            failure = std::string("Cannot load FFmpeg: ") + dlerror();
            return false;
        }
    }
#define QUILLMERE_FFMPEG_RESOLVE(library, name)                                                \
    if (!Resolve(handles.at(static_cast<std::size_t>(Part::library)), #name, name, failure)) { \
        return false;                                                                          \
    }
    QUILLMERE_FFMPEG_FUNCTIONS(QUILLMERE_FFMPEG_RESOLVE)
#undef QUILLMERE_FFMPEG_RESOLVE
    // Damaged input makes FFmpeg print to stderr; the player reports through its own events.
    av_log_set_level(AV_LOG_QUIET);
    return true;
}

}  // namespace qm
