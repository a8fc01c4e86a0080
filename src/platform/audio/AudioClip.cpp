#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace qm {

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file,
                                           std::string& problem) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) {
        problem = Mix_GetError();
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(chunk));
}

// SDL_mixer halts any channel still playing the chunk before freeing it.
AudioClip::~AudioClip() {
    Mix_FreeChunk(chunk_);
}

}  // namespace qm
