// Preloaded into one run of the sanitized game to prove its leak check still fails on a real
// leak: 240 bytes allocated when the library loads and never pointed to again.
#include <cstdlib>

namespace {

void* volatile lost = nullptr;

__attribute__((constructor)) void Leak() {
    lost = std::malloc(240);
    lost = nullptr;
}

}  // namespace
