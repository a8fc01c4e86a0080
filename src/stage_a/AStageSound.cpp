/*
 * Turns the stage's sound requests into calls on the audio engine, a one-shot player and the
 * shared music voice. Attach must come first, because event lookups and music requests go through
 * the owner it stores. Two flags remember which phase of the stage music was last asked for, and
 * starting one phase clears the other's flag.
 */
#include "stage_a/AStageSound.h"

#include "audio/PostAudioEvent.h"
#include "audio/PuzzleBgmPlayer.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioPlayer.h"

namespace qm {

AStageSound::AStageSound(AStageAudioEvents events, const AStageDefinition& definition,
                         PuzzleBgmPlayer& music)
    : events_(std::move(events)), definition_(definition), music_(music) {}

void AStageSound::Attach(GameObject& owner, float effectsVolume) {
    owner_ = &owner;
    player_ = &owner.AddBehaviour<AudioPlayer>(effectsVolume);
}

AudioEventReference AStageSound::Event(const std::string& name) const {
    return owner_->GetEngine().Audio().Event(name);
}

// Only a window has frames to keep while a sound decodes; headless runs decode each on first
// play rather than the whole bank.
void AStageSound::Prefetch() const {
    Engine& engine = owner_->GetEngine();
    if (!engine.GetResources().PrefetchHelps()) {
        return;
    }
    AudioEngine& audio = engine.Audio();
    AStageAudioEvents::Fields(events_, [&](const char* /*key*/, const std::string& event) {
        audio.Prefetch(audio.Event(event));
    });
    for (const std::string* clip :
         {&definition_.tapSound, &definition_.solvedSound, &definition_.transitionSound}) {
        audio.PrefetchClip(*clip);
    }
}

void AStageSound::Post(const std::string& event) const {
    PostAudioEvent(*owner_, Event(event));
}

// Petals 0 to 3 pick the four events in order; petal 2, for example, posts petal3Event. Other
// numbers are silent.
void AStageSound::PostPetal(std::int32_t petal) const {
    const std::string* sounds[] = {&events_.petal1Event, &events_.petal2Event, &events_.petal3Event,
                                   &events_.petal4Event};
    if (petal >= 0 && petal < 4) {
        Post(*sounds[petal]);
    }
}

void AStageSound::Play(const std::string& clip) const {
    // The player is reached through a handle, so before Attach or without a live player the clip
    // is simply not played.
    if (AudioPlayer* player = player_.Get(); player != nullptr && !clip.empty()) {
        player->PlayOneShot(clip);
    }
}

void AStageSound::SetClipVolume(float volume) const {
    if (AudioPlayer* player = player_.Get()) {
        player->SetVolume(volume);
    }
}

// Leaves both stage flags as they are. If midBgmStarted_ is still set, a later StartMidBgm returns
// early until StopMidBgm has cleared it.
void AStageSound::PlayTitleMusic() const {
    music_.PlayIfNeeded(owner_->GetEngine(), Event(events_.titleBgmEvent));
}

void AStageSound::PlayStageMusic() const {
    music_.PlayIfNeeded(owner_->GetEngine(), Event(events_.openingBgmEvent));
}

// Without restart, a repeated call does nothing. With it, the request is made again even though
// the flag is set.
void AStageSound::StartOpeningAudio(bool restart) {
    if (openingAudioStarted_ && !restart) {
        return;
    }
    openingAudioStarted_ = true;
    midBgmStarted_ = false;
    PlayStageMusic();
}

void AStageSound::StartMidBgm() {
    if (midBgmStarted_) {
        return;
    }
    midBgmStarted_ = true;
    // Clearing the opening flag lets a later StartOpeningAudio(false) ask for the music again.
    openingAudioStarted_ = false;
    PlayStageMusic();
}

// Stops whatever the music voice is playing, the title's piece included, and clears both flags so
// either start works again.
void AStageSound::StopMidBgm() {
    music_.Stop();
    openingAudioStarted_ = false;
    midBgmStarted_ = false;
}

void AStageSound::ResumeStageMusic(bool quoteSeen) {
    if (quoteSeen) {
        StartMidBgm();
    } else {
        StartOpeningAudio(false);
    }
}

}  // namespace qm
