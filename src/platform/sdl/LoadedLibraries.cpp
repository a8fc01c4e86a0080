#include "platform/sdl/LoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

namespace qm {
namespace {

std::set<std::string> LoadedNow() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* found) {
            if (library->dlpi_name != nullptr && library->dlpi_name[0] != '\0') {
                static_cast<std::set<std::string>*>(found)->insert(library->dlpi_name);
            }
            return 0;
        },
        &names);
    return names;
}

}  // namespace

LoadedLibraries::LoadedLibraries() : names_(LoadedNow()) {}

// Opening a loaded library again only counts one more user, and this one never lets go.
void LoadedLibraries::KeepLaterOnes() const {
    for (const std::string& name : LoadedNow()) {
        if (!names_.contains(name)) {
            dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
}

}  // namespace qm
