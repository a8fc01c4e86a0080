#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AlsaMessages.h"
#include "platform/audio/AudioStreamMixer.h"

namespace qm {
namespace {

// SDL_mixer's state is global: a second engine in the process must not share its channels.
bool deviceHeld = false;

// About 21 ms of sound a callback: short enough for clicks, long enough for a phone.
constexpr int BufferFrames = 1024;

}  // namespace

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(std::string& problem) {
    if (open_) {
        return true;
    }
    if (deviceHeld) {
        problem = "another engine of this process holds the audio device";
        return false;
    }
    AlsaMessages::Silence();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3);
    // No format changes allowed: SDL converts for the hardware, so clips and streams can
    // count on this exact format.
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, OutputChannels, BufferFrames, nullptr, 0) !=
        0) {
        problem = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(MixingChannels);
    AudioStreamMixer::Attach(SampleRate, OutputChannels);
    open_ = true;
    deviceHeld = true;
    return true;
}

void AudioDevice::Close() {
    if (!open_) {
        return;
    }
    AudioStreamMixer::Detach();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    deviceHeld = false;
}

}  // namespace qm
