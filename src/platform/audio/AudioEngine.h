#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioEventReference.h"
#include "platform/audio/AudioFade.h"
#include "platform/audio/AudioVoice.h"

namespace qm {

class AudioClip;
class Engine;
class GameObject;
class Resources;

// The event audio layer: events named in the bank are posted on objects and stopped with a
// fade; the game parameters "MusicVolume" and "SFXVolume" (0..100) set the gains of the
// "music" and "sfx" buses, for sounds already playing too. Main thread only; SDL_mixer mixes
// on its own thread. Without a device, or with a missing or broken bank, everything is silent
// after one warning.
class AudioEngine : public EngineSystem {
public:
    AudioEngine(Resources& resources, std::filesystem::path bankFile);
    ~AudioEngine() override;

    // Composes an audio engine on the game's bank (assets' Audio/bank.json) into the engine,
    // which keeps it until every object is gone; its device opens when the engine starts.
    static AudioEngine& AddTo(Engine& engine);
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens the audio device; false with one warning when mixing cannot run.
    bool Start();
    // Once a frame: fades move on, finished sounds give their channels back, and looping
    // sounds whose object was destroyed stop.
    void Advance(double unscaledDelta);

    void BeginFrame(double unscaledDelta) override { Advance(unscaledDelta); }
    // Fades move on by the frames' time, so a fading sound keeps the frames coming.
    double NextFrameDue() const override;
    void EngineStarted() override { Start(); }
    // Decoded sounds no voice is playing go (a minute of music is 11 MB); the next scene asks
    // for its own.
    void SceneUnloaded() override;
    std::size_t DecodedClipCount() const { return clips_.size(); }

    // On a fixed step the game clock runs ahead of (or, on a loaded machine, behind) the
    // mixer: a one-shot then plays, and holds its channel, for exactly its length on the game
    // clock, whatever the mixer has played. By default, when the running engine has a fixed
    // step.
    void SetFollowsGameClock(bool follows) { followsGameClock_ = follows; }

    // True only while mixing really runs.
    bool IsInitialized() const { return device_.IsOpen(); }

    // The bank is read on first use.
    const AudioBank& Bank();
    // A reference that is valid when the bank has this event; unset for an empty name.
    AudioEventReference Event(std::string_view name);

    // Starts decoding the event's clip on a worker thread, so that posting it later need not
    // wait for the decode; asked before the device opens, as soon as it does.
    void Prefetch(const AudioEventReference& event);
    // The same for a clip outside the bank.
    void PrefetchClip(const std::string& clipPath);
    // Until every clip asked for ahead is decoded, so that a test knows which way a clip came.
    void AwaitPrefetches() { loader_.AwaitRequested(); }

    // The playing id of the new sound, 0 when it cannot play (invalid event, no device,
    // missing clip, no free channel). One-shots may overlap themselves; loops play until
    // stopped.
    std::uint32_t PostEvent(const AudioEventReference& event, GameObject& object);
    // Stops that event's sounds on that object; 0 ms stops them at once.
    void StopEvent(const AudioEventReference& event, GameObject& object, int fadeMilliseconds,
                   FadeCurve curve);

    // False with a warning for a name that is not a game parameter; values clamp to 0..100.
    bool SetGlobalParameter(std::string_view name, float value);
    std::optional<float> GlobalParameter(std::string_view name) const;

    // A clip outside the bank, at its own gain (0..1) and on no bus: the audio players' sounds.
    std::uint32_t PlayClip(const std::string& clipPath, float gain);
    void SetVoiceGain(std::uint32_t playingId, float gain);
    void StopVoice(std::uint32_t playingId);

    bool IsPlaying(std::uint32_t playingId) const;
    // Sounds of this event still playing, on one object or (nullptr) on any.
    std::size_t PlayingCount(const AudioEventReference& event,
                             const GameObject* on = nullptr) const;
    // The gain the mixer applies to the sound now: its own gain × bus × fade.
    std::optional<float> PlayingGain(std::uint32_t playingId) const;

private:
    std::shared_ptr<AudioClip> Clip(const std::string& path);
    void StartLoading(const std::string& path);
    std::uint32_t StartVoice(AudioVoice voice, const AudioClip& clip, std::string_view label);
    std::optional<int> FreeChannel();
    bool IsOver(const AudioVoice& voice) const;
    void HaltVoicesWhere(const std::function<bool(AudioVoice&)>& shouldStop);
    float EffectiveGain(const AudioVoice& voice) const;
    void ApplyGain(const AudioVoice& voice) const;
    void ApplyGains() const;
    const AudioVoice* FindVoice(std::uint32_t playingId) const;
    AudioVoice* FindVoice(std::uint32_t playingId);

    AudioDevice device_;  // first in, last out: closes after every clip is freed
    Resources& resources_;
    std::filesystem::path bankFile_;
    std::optional<AudioBank> bank_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;  // null: failed, warned once
    std::vector<std::string> prefetchOnStart_;
    AudioClipLoader loader_;  // after the device: its clips are freed first
    std::vector<AudioVoice> voices_;
    std::array<float, 2> busGains_{1.0f, 1.0f};
    std::uint32_t lastPlayingId_ = 0;
    bool followsGameClock_ = false;
};

}  // namespace qm
