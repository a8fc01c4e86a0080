// Preloaded into the test processes. SDL lets the GL driver and EGL's vendor library go when the
// last window closes, and the leak check at exit cannot name what an unloaded library allocated;
// here those libraries stay loaded until exit, so the suppressions in lsan.supp match them.
// Only a process that opens a window loads them at all.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

constexpr const char* Kept[]{QUILLMERE_KEPT_LIBRARIES};

bool IsKept(void* handle) {
    link_map* library = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &library) != 0 || library == nullptr) {
        return false;
    }
    const char* slash = std::strrchr(library->l_name, '/');
    const char* name = slash == nullptr ? library->l_name : slash + 1;
    for (const char* kept : Kept) {
        if (std::strcmp(name, kept) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int dlclose(void* handle) {
    if (IsKept(handle)) {
        return 0;
    }
    using Close = int (*)(void*);
    const auto next = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
    return next(handle);
}
