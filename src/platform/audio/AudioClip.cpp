#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <cstdint>

#include "platform/FileReader.h"
#include "platform/audio/AudioDevice.h"

namespace qm {

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file,
                                           std::string& problem) {
    FileReader reader;
    if (!reader.Open(file, problem)) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(reader.Release(), 1);
    if (chunk == nullptr) {
        problem = Mix_GetError();
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(chunk));
}

double AudioClip::Seconds() const {
    // Chunks are in the device's format: 16-bit samples.
    constexpr double bytesPerSecond =
        AudioDevice::SampleRate * AudioDevice::OutputChannels * sizeof(std::int16_t);
    return static_cast<double>(chunk_->alen) / bytesPerSecond;
}

// SDL_mixer halts any channel still playing the chunk before freeing it.
AudioClip::~AudioClip() {
    Mix_FreeChunk(chunk_);
}

}  // namespace qm
