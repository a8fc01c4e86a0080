#pragma once

#include <cstdint>

namespace qm {

class AudioStream;

// Adds every live AudioStream to the device's output after SDL_mixer has mixed its channels.
// Streams register for their whole life; they are only heard while a device is attached.
class AudioStreamMixer {
public:
    static void Attach(int deviceRate, int deviceChannels);
    static void Detach();
    static bool Running();

    static void Add(AudioStream& stream);
    static void Remove(AudioStream& stream);

private:
    static void MixAll(void* unused, std::uint8_t* output, int bytes);
};

}  // namespace qm
