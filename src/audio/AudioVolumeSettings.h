#pragma once

#include <string_view>

namespace qm {

class AudioEngine;

// Pushes the two volume settings (0..1) into the audio engine's game parameters (0..100).
// Before the engine is initialised nothing is pushed; the stages push again before their first
// frame and on every slider change.
class AudioVolumeSettings {
public:
    static constexpr std::string_view MusicParameter = "MusicVolume";
    static constexpr std::string_view EffectsParameter = "SFXVolume";

    static void Apply(AudioEngine& audio, float music, float effects);
    static void SetMusic(AudioEngine& audio, float value);
    static void SetEffects(AudioEngine& audio, float value);

private:
    static void Set(AudioEngine& audio, std::string_view parameter, float value);
};

}  // namespace qm
