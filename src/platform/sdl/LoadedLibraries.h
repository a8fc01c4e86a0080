#pragma once

#include <set>
#include <string>

namespace qm {

// The shared libraries of the process at one moment, to keep those loaded after it for good.
// SDL lets the GL driver and EGL's vendor library go when the window closes; the leak check at
// exit then cannot scan the memory they still pointed to, nor name what they allocated, and
// reports it as leaked by an unknown module, a report no suppression can single out.
class LoadedLibraries {
public:
    LoadedLibraries();

    // Every library loaded since this was made stays loaded until the process ends.
    void KeepLaterOnes() const;

private:
    std::set<std::string> names_;
};

}  // namespace qm
