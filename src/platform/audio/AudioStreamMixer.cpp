/*
 * Keeps the list of live streams and mixes them into the device's output from SDL_mixer's post-mix
 * hook. The list and the output format are shared with the mixer's thread under one lock.
 */
#include "platform/audio/AudioStreamMixer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/audio/AudioStream.h"

namespace qm {
namespace {

// Shared with the mixer's thread, which runs MixAll under the lock.
std::mutex streamsLock;
std::vector<AudioStream*> streams;
int outputRate = 0;
int outputChannels = 0;
std::atomic<bool> running = false;

}  // namespace

void AudioStreamMixer::Attach(int deviceRate, int deviceChannels) {
    {
        // The format is stored before the hook is set, because MixAll divides by the channel
        // count, which starts at 0.
        const std::lock_guard lock(streamsLock);
        outputRate = deviceRate;
        outputChannels = deviceChannels;
    }
    // Called with streamsLock released, since SDL_mixer takes its own audio lock here while MixAll
    // may be waiting for ours.
    Mix_SetPostMix(&AudioStreamMixer::MixAll, nullptr);
    running = true;
}

void AudioStreamMixer::Detach() {
    // Returns once the mixer's thread has left the callback.
    Mix_SetPostMix(nullptr, nullptr);
    running = false;
}

bool AudioStreamMixer::Running() {
    return running;
}

void AudioStreamMixer::Add(AudioStream& stream) {
    const std::lock_guard lock(streamsLock);
    streams.push_back(&stream);
}

// Once this returns, MixAll can no longer reach the stream, so its owner may free it.
void AudioStreamMixer::Remove(AudioStream& stream) {
    const std::lock_guard lock(streamsLock);
    std::erase(streams, &stream);
}

void AudioStreamMixer::MixAll(void* /*unused*/, std::uint8_t* output, int bytes) {
    const std::lock_guard lock(streamsLock);
    // For example, 4096 bytes in stereo are 1024 frames.
    const auto frames = static_cast<std::size_t>(bytes) / sizeof(std::int16_t) / outputChannels;
    auto* samples = reinterpret_cast<std::int16_t*>(output);
    for (AudioStream* stream : streams) {
        stream->MixInto(samples, frames, outputRate, outputChannels);
    }
}

}  // namespace qm
