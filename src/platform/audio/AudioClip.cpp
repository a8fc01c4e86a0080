#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <optional>

#include "platform/Resources.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/VorbisDecoder.h"

namespace qm {
namespace {

// A few minutes of music, compressed.
constexpr std::size_t SoundFileLimit = std::size_t{64} << 20U;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file,
                                           std::string& problem) {
    const std::optional<std::string> bytes = Resources::ReadFile(file, problem, SoundFileLimit);
    if (!bytes) {
        return nullptr;
    }
    const bool ogg = VorbisDecoder::IsOgg(*bytes);
    Mix_Chunk* chunk = ogg ? ChunkOfVorbis(*bytes, problem) : ChunkOfOtherFormat(*bytes, problem);
    if (chunk == nullptr) {
        return nullptr;
    }
    if (ogg && !VorbisDecoder::EndsWhole(*bytes)) {
        problem = "it ends before its last page, cut short";
    }
    return std::shared_ptr<AudioClip>(new AudioClip(chunk));
}

Mix_Chunk* AudioClip::ChunkOfVorbis(const std::string& bytes, std::string& problem) {
    VorbisDecoder::Pcm pcm = VorbisDecoder::Decode(bytes, problem);
    if (!pcm.samples) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(pcm.samples.get(), pcm.bytes);
    if (chunk == nullptr) {
        problem = Mix_GetError();
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk SDL_free's the samples
    pcm.samples.release();
    return chunk;
}

// SDL_mixer's own loaders (WAV, and others it was built with); only its WAV loader leaves the
// device's lock alone.
Mix_Chunk* AudioClip::ChunkOfOtherFormat(const std::string& bytes, std::string& problem) {
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        problem = Mix_GetError();
    }
    return chunk;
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
