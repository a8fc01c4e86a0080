#include "platform/audio/AlsaMessages.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <alsa/asoundlib.h>
#endif

namespace qm {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

// What the library says is also in SDL's error, which the audio engine's warning names.
void Ignore(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
            const char* /*format*/, ...) {}

}  // namespace

void AlsaMessages::Silence() {
    snd_lib_error_set_handler(&Ignore);
}
#else
void AlsaMessages::Silence() {}
#endif

}  // namespace qm
