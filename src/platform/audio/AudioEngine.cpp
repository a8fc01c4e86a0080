/*
 * Plays the bank's events and single clips on SDL_mixer channels, keeping one AudioVoice for each
 * sound it has started. PostEvent and PlayClip fetch a decoded clip through Clip and pass a
 * filled-in voice to StartVoice, which finds a channel and adds the voice to voices_. Advance
 * moves fades and remaining times on, drops the voices that are done and sets the volumes again.
 * Clips are cached in clips_ and may be decoded ahead by loader_; decoding needs the open device,
 * so earlier prefetches wait for Start.
 */
#include "platform/audio/AudioEngine.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/FrameStats.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioClip.h"

namespace qm {
namespace {

struct GameParameter {
    std::string_view name;
    AudioBus bus;
};

constexpr std::array<GameParameter, 2> GameParameters{{
    {"MusicVolume", AudioBus::Music},
    {"SFXVolume", AudioBus::Effects},
}};

constexpr float ParameterScale = 100.0f;

const GameParameter* FindParameter(std::string_view name) {
    const auto found =
        std::find_if(GameParameters.begin(), GameParameters.end(),
                     [&](const GameParameter& parameter) { return parameter.name == name; });
    return found == GameParameters.end() ? nullptr : &*found;
}

// The enumerator's value is the bus's place in busGains_, so the two must agree when a bus is
// added or moved.
std::size_t BusIndex(AudioBus bus) {
    return static_cast<std::size_t>(bus);
}

}  // namespace

// The clock is asked for once, here, and settles how IsOver judges one-shots from then on.
AudioEngine::AudioEngine(Resources& resources, std::filesystem::path bankFile)
    : resources_(resources),
      bankFile_(std::move(bankFile)),
      followsGameClock_(Engine::CurrentHasFixedStep()) {}

AudioEngine::~AudioEngine() = default;

// The reference is taken before the move: the engine then owns the object, which itself stays
// where it is, so the reference remains good.
AudioEngine& AudioEngine::AddTo(Engine& engine) {
    auto audio = std::make_unique<AudioEngine>(engine.GetResources(),
                                               engine.AssetsDirectory() / "Audio" / "bank.json");
    AudioEngine& added = *audio;
    engine.Adopt(std::move(audio));
    engine.UseAudio(added);
    return added;
}

bool AudioEngine::Start() {
    std::string problem;
    if (!device_.Open(problem)) {
        Log::Warning("Audio is off, the game runs silent: " + problem);
        return false;
    }
    for (const std::string& path : prefetchOnStart_) {
        StartLoading(path);
    }
    prefetchOnStart_.clear();
    return true;
}

void AudioEngine::Advance(double unscaledDelta) {
    // The test also does the stepping: a voice's fade and time move on once per call, before it is
    // judged. A looping voice ends when its object is gone, as it would otherwise play on without
    // end; a one-shot plays out.
    HaltVoicesWhere([&](AudioVoice& voice) {
        if (voice.fade) {
            voice.fade->Advance(unscaledDelta);
        }
        voice.secondsLeft -= unscaledDelta;
        const bool faded = voice.fade && voice.fade->Finished();
        const bool orphaned = voice.loop && !voice.object;
        return faded || orphaned || IsOver(voice);
    });
    ApplyGains();
}

double AudioEngine::NextFrameDue() const {
    // Fades and loops without their object get further only in Advance, so either one returns 0.0
    // in place of the base class's answer.
    const bool fading = std::any_of(voices_.begin(), voices_.end(), [](const AudioVoice& voice) {
        return voice.fade.has_value() || (voice.loop && !voice.object);
    });
    return fading ? 0.0 : EngineSystem::NextFrameDue();
}

const AudioBank& AudioEngine::Bank() {
    if (!bank_) {
        // Engaged before loading, so a bank that fails to load stays as an empty one and is
        // neither read nor warned about again.
        bank_.emplace();
        std::string problem;
        if (!bank_->Load(bankFile_, problem)) {
            Log::Warning("Audio bank " + bankFile_.string() + " is not usable (" + problem +
                         "); every audio event is off.");
        }
    }
    return *bank_;
}

AudioEventReference AudioEngine::Event(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    return AudioEventReference(std::string(name), Bank().Contains(name));
}

std::uint32_t AudioEngine::PostEvent(const AudioEventReference& event, GameObject& object) {
    // 0 means that nothing was started; StartVoice does not give it out as an id.
    if (!event.IsValid() || !IsInitialized()) {
        return 0;
    }
    const AudioBankEntry* entry = Bank().Find(event.Id());
    if (entry == nullptr) {
        return 0;
    }
    const std::shared_ptr<AudioClip> clip = Clip(entry->clip);
    if (!clip) {
        return 0;
    }
    AudioVoice voice;
    voice.eventId = event.Id();
    voice.object = &object;
    voice.bus = entry->bus;
    voice.gain = entry->gain;
    voice.loop = entry->loop;
    return StartVoice(std::move(voice), *clip, entry->name);
}

void AudioEngine::StopEvent(const AudioEventReference& event, GameObject& object,
                            int fadeMilliseconds, FadeCurve curve) {
    // An unset reference must match nothing: PlayClip gives its voices no event id, and they could
    // otherwise be taken for a match.
    const auto matches = [&](const AudioVoice& voice) {
        return event.IsSet() && voice.eventId == event.Id() && voice.object.Get() == &object;
    };
    if (fadeMilliseconds <= 0) {
        HaltVoicesWhere(matches);
        return;
    }
    // A fading voice stays in voices_ and counts as playing until Advance finds its fade finished.
    // 250 milliseconds become 0.25, as Advance counts in seconds.
    for (AudioVoice& voice : voices_) {
        if (matches(voice)) {
            // A second stop fades on from where the first one has got to.
            const float level = voice.fade ? voice.fade->Level() : 1.0f;
            voice.fade.emplace(level, fadeMilliseconds / 1000.0, curve);
        }
    }
}

bool AudioEngine::SetGlobalParameter(std::string_view name, float value) {
    const GameParameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        Log::Warning("Unknown audio game parameter: " + std::string(name));
        return false;
    }
    // Kept as 0 to 1: 80 becomes 0.8, while 150 is cut to 100 and becomes 1, so GlobalParameter
    // then answers 100.
    busGains_[BusIndex(parameter->bus)] = std::clamp(value, 0.0f, ParameterScale) / ParameterScale;
    ApplyGains();
    return true;
}

std::optional<float> AudioEngine::GlobalParameter(std::string_view name) const {
    const GameParameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return std::nullopt;
    }
    return busGains_[BusIndex(parameter->bus)] * ParameterScale;
}

std::uint32_t AudioEngine::PlayClip(const std::string& clipPath, float gain) {
    if (!IsInitialized()) {
        return 0;
    }
    const std::shared_ptr<AudioClip> clip = Clip(clipPath);
    if (!clip) {
        return 0;
    }
    AudioVoice voice;
    voice.gain = std::clamp(gain, 0.0f, 1.0f);
    return StartVoice(std::move(voice), *clip, clipPath);
}

void AudioEngine::SetVoiceGain(std::uint32_t playingId, float gain) {
    if (AudioVoice* voice = FindVoice(playingId)) {
        voice->gain = std::clamp(gain, 0.0f, 1.0f);
        ApplyGain(*voice);
    }
}

void AudioEngine::StopVoice(std::uint32_t playingId) {
    HaltVoicesWhere([&](const AudioVoice& voice) { return voice.playingId == playingId; });
}

bool AudioEngine::IsPlaying(std::uint32_t playingId) const {
    return FindVoice(playingId) != nullptr;
}

std::size_t AudioEngine::PlayingCount(const AudioEventReference& event,
                                      const GameObject* on) const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [&](const AudioVoice& voice) {
            return event.IsSet() && voice.eventId == event.Id() &&
                   (on == nullptr || voice.object.Get() == on);
        }));
}

std::optional<float> AudioEngine::PlayingGain(std::uint32_t playingId) const {
    const AudioVoice* voice = FindVoice(playingId);
    return voice == nullptr ? std::nullopt : std::optional(EffectiveGain(*voice));
}

void AudioEngine::Prefetch(const AudioEventReference& event) {
    const AudioBankEntry* entry = event.IsValid() ? Bank().Find(event.Id()) : nullptr;
    if (entry != nullptr) {
        PrefetchClip(entry->clip);
    }
}

void AudioEngine::PrefetchClip(const std::string& clipPath) {
    if (clipPath.empty()) {
        return;
    }
    if (IsInitialized()) {
        StartLoading(clipPath);
    } else {
        prefetchOnStart_.push_back(clipPath);
    }
}

void AudioEngine::StartLoading(const std::string& path) {
    if (clips_.contains(path)) {
        return;
    }
    // An unresolved path is passed over in silence; the warning comes from Clip when the sound is
    // to be played.
    if (const std::optional<std::filesystem::path> file =
            resources_.Resolve(path, ResourceKind::Audio)) {
        loader_.Request(path, *file);
    }
}

void AudioEngine::SceneUnloaded() {
    // Freeing a chunk halts the channels playing it, so a clip stays while a voice's channel holds
    // its chunk. Null entries stay too, which keeps a failed clip from being looked up and warned
    // about again.
    std::erase_if(clips_, [this](const auto& entry) {
        const std::shared_ptr<AudioClip>& clip = entry.second;
        return clip && std::none_of(voices_.begin(), voices_.end(), [&](const AudioVoice& voice) {
                   return Mix_GetChunk(voice.channel) == clip->Chunk();
               });
    });
}

std::shared_ptr<AudioClip> AudioEngine::Clip(const std::string& path) {
    if (const auto cached = clips_.find(path); cached != clips_.end()) {
        return cached->second;
    }
    // The entry is made before anything can fail, so a missing or undecodable file leaves a null
    // clip that later calls return without a second warning.
    std::shared_ptr<AudioClip>& clip = clips_[path];
    const std::optional<std::filesystem::path> file = resources_.Resolve(path, ResourceKind::Audio);
    if (!file) {
        Log::Warning("Audio clip \"" + path + "\" was not found.");
        return nullptr;
    }
    AudioClipLoader::Loaded loaded;
    // Take waits for the worker, or decodes here if it has not begun; going straight to Load would
    // decode a requested file twice.
    if (loader_.Requested(path)) {
        const FrameStats::Scope scope("sound wait");
        loaded = loader_.Take(path);
    } else {
        const FrameStats::Scope scope("sound decode");
        loaded = AudioClipLoader::Load(*file);
    }
    clip = std::move(loaded.clip);
    if (!clip) {
        Log::Warning("Audio clip " + file->string() + " could not be decoded: " + loaded.problem);
    } else if (!loaded.problem.empty()) {
        Log::Warning("Audio clip " + file->string() + " is damaged: " + loaded.problem +
                     "; what there is plays");
    }
    return clip;
}

std::uint32_t AudioEngine::StartVoice(AudioVoice voice, const AudioClip& clip,
                                      std::string_view label) {
    const std::optional<int> channel = FreeChannel();
    if (!channel) {
        Log::Warning("Every audio channel is busy; \"" + std::string(label) + "\" was not played.");
        return 0;
    }
    voice.channel = *channel;
    // On the game clock this decides the end of a one-shot: 0.5 seconds are used up by two Advance
    // calls of 0.25.
    voice.secondsLeft = clip.Seconds();
    // Set before the first sample is mixed, or the sound starts at the channel's old volume.
    ApplyGain(voice);
    // -1 repeats until halted and 0 plays once. On failure the voice is not yet in voices_, so its
    // channel still counts as free.
    if (Mix_PlayChannel(voice.channel, clip.Chunk(), voice.loop ? -1 : 0) < 0) {
        Log::Warning("Audio \"" + std::string(label) + "\" could not be played: " + Mix_GetError());
        return 0;
    }
    // Past the largest id the count goes on at 1, since 0 stands for no sound.
    lastPlayingId_ = lastPlayingId_ == UINT32_MAX ? 1 : lastPlayingId_ + 1;
    voice.playingId = lastPlayingId_;
    voices_.push_back(std::move(voice));
    return lastPlayingId_;
}

std::optional<int> AudioEngine::FreeChannel() {
    // A channel is free when no voice claims it, whatever the mixer says of it. If all 32 are
    // claimed, the first pass clears out voices that ended since the last Advance and the second
    // looks again; sounds still running are not cut off to make room.
    for (int pass = 0; pass < 2; ++pass) {
        for (int channel = 0; channel < AudioDevice::MixingChannels; ++channel) {
            if (std::none_of(voices_.begin(), voices_.end(),
                             [&](const AudioVoice& voice) { return voice.channel == channel; })) {
                return channel;
            }
        }
        HaltVoicesWhere([this](const AudioVoice& voice) { return IsOver(voice); });
    }
    return std::nullopt;
}

// On the game clock a one-shot lasts its length in game time alone, so what counts as playing
// does not depend on how fast the machine happened to run the mixer.
bool AudioEngine::IsOver(const AudioVoice& voice) const {
    if (followsGameClock_ && !voice.loop) {
        return voice.secondsLeft <= 0.0;
    }
    return Mix_Playing(voice.channel) == 0;
}

void AudioEngine::HaltVoicesWhere(const std::function<bool(AudioVoice&)>& shouldStop) {
    std::erase_if(voices_, [&](AudioVoice& voice) {
        if (!shouldStop(voice)) {
            return false;
        }
        // Halted before the voice is dropped, or the sound could play on with nothing left to
        // control it, on a channel that FreeChannel takes to be free.
        Mix_HaltChannel(voice.channel);
        return true;
    });
}

float AudioEngine::EffectiveGain(const AudioVoice& voice) const {
    const float bus = voice.bus ? busGains_[BusIndex(*voice.bus)] : 1.0f;
    const float fade = voice.fade ? voice.fade->Level() : 1.0f;
    return voice.gain * bus * fade;
}

void AudioEngine::ApplyGain(const AudioVoice& voice) const {
    const float gain = std::clamp(EffectiveGain(voice), 0.0f, 1.0f);
    // A gain of 0.8 on a bus at 0.5 with no fade makes 0.4, and 0.4 of SDL_mixer's 128 is 51.2,
    // set as 51.
    Mix_Volume(voice.channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

void AudioEngine::ApplyGains() const {
    for (const AudioVoice& voice : voices_) {
        ApplyGain(voice);
    }
}

const AudioVoice* AudioEngine::FindVoice(std::uint32_t playingId) const {
    const auto found = std::find_if(voices_.begin(), voices_.end(), [&](const AudioVoice& voice) {
        return voice.playingId == playingId;
    });
    return found == voices_.end() ? nullptr : &*found;
}

AudioVoice* AudioEngine::FindVoice(std::uint32_t playingId) {
    // Reuses the const search; the cast is allowed because the voice found belongs to this object,
    // which is not const here.
    return const_cast<AudioVoice*>(std::as_const(*this).FindVoice(playingId));
}

}  // namespace qm
