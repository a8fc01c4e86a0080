/*
 * Plays clips through the audio engine and keeps the playing ids it gets back, so that a later
 * volume change or the player's destruction reaches the sounds still running. Ids of ended sounds
 * are dropped when the volume is set or another clip is asked for, which keeps the list short.
 */
#include "platform/audio/AudioPlayer.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"

namespace qm {

AudioPlayer::AudioPlayer(float volume) : volume_(std::clamp(volume, 0.0f, 1.0f)) {}

void AudioPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ForgetFinished();
    for (const std::uint32_t playingId : playing_) {
        Audio().SetVoiceGain(playingId, volume_);
    }
}

std::uint32_t AudioPlayer::PlayOneShot(const std::string& clipPath) {
    if (clipPath.empty()) {
        return 0;
    }
    ForgetFinished();
    const std::uint32_t playingId = Audio().PlayClip(clipPath, volume_);
    // 0 means no sound started, so there is nothing to follow.
    if (playingId != 0) {
        playing_.push_back(playingId);
    }
    return playingId;
}

bool AudioPlayer::IsPlaying() const {
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](std::uint32_t playingId) { return Audio().IsPlaying(playingId); });
}

// The sounds live in the engine, not here, so each one is stopped by its id.
void AudioPlayer::OnDestroyed() {
    for (const std::uint32_t playingId : playing_) {
        Audio().StopVoice(playingId);
    }
    playing_.clear();
}

AudioEngine& AudioPlayer::Audio() const {
    return GetEngine().Audio();
}

void AudioPlayer::ForgetFinished() {
    std::erase_if(playing_, [&](std::uint32_t playingId) { return !Audio().IsPlaying(playingId); });
}

}  // namespace qm
