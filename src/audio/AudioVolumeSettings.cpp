/*
 * Clamps each setting to 0..1 and scales it to a percentage, so 0.25 is sent as 25 and 1.3 as 100.
 * The setters can be called alone, because Set repeats the initialisation check that Apply makes.
 */
#include "audio/AudioVolumeSettings.h"

#include <algorithm>

#include "platform/audio/AudioEngine.h"

namespace qm {

void AudioVolumeSettings::Apply(AudioEngine& audio, float music, float effects) {
    if (!audio.IsInitialized()) {
        return;
    }
    SetMusic(audio, music);
    SetEffects(audio, effects);
}

void AudioVolumeSettings::SetMusic(AudioEngine& audio, float value) {
    Set(audio, MusicParameter, value);
}

void AudioVolumeSettings::SetEffects(AudioEngine& audio, float value) {
    Set(audio, EffectsParameter, value);
}

void AudioVolumeSettings::Set(AudioEngine& audio, std::string_view parameter, float value) {
    if (audio.IsInitialized()) {
        audio.SetGlobalParameter(parameter, std::clamp(value, 0.0f, 1.0f) * 100.0f);
    }
}

}  // namespace qm
