#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>

namespace qm {

// Ogg Vorbis to the device's format (16-bit, its rate and channels), outside SDL_mixer. The
// mixer's own loader holds the audio device's lock for the whole decode, so a sound decoding
// ahead on a worker would stall every sound started meanwhile on the game's thread.
class VorbisDecoder {
public:
    struct FreeSamples {
        void operator()(Uint8* samples) const { SDL_free(samples); }
    };
    struct Pcm {
        std::unique_ptr<Uint8, FreeSamples> samples;  // SDL_malloc'd, as SDL_mixer frees them
        Uint32 bytes = 0;
    };

    static bool IsOgg(std::string_view file);
    // The samples, or none with the reason in `problem`.
    static Pcm Decode(std::string_view file, std::string& problem);
    // Whether the stream's last page is whole and marked as the last: a file cut short still
    // decodes, up to the cut, but is not the sound it was.
    static bool EndsWhole(std::string_view file);
};

}  // namespace qm
