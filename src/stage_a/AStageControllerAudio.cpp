// The first stage's music requests and sounds.
#include "audio/PostAudioEvent.h"
#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioPlayer.h"
#include "session/GameSession.h"
#include "stage_a/AStageController.h"

namespace qm {

AudioEventReference AStageController::EventReference(const std::string& name) const {
    return GetEngine().Audio().Event(name);
}

// Only a window has frames to keep while a sound decodes; headless runs decode each on first
// play rather than the whole bank.
void AStageController::PrefetchSounds() const {
    if (!GetEngine().GetResources().PrefetchHelps()) {
        return;
    }
    AudioEngine& audio = GetEngine().Audio();
    // Walks the event names through Fields, so an event added there is prefetched without a change
    // here. The clips come from the definition and are listed by hand below.
    AStageAudioEvents::Fields(events_, [&](const char* /*key*/, const std::string& event) {
        audio.Prefetch(audio.Event(event));
    });
    for (const std::string* clip :
         {&definition_->tapSound, &definition_->solvedSound, &definition_->transitionSound}) {
        audio.PrefetchClip(*clip);
    }
}

void AStageController::PostAudioEvent(const std::string& event) {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    qm::PostAudioEvent(Object(), EventReference(event));
}

void AStageController::PlayMouseClick() {
    PostAudioEvent(events_.mouseClickEvent);
}

void AStageController::PlayMothStart() {
    PostAudioEvent(events_.mothStartEvent);
}

void AStageController::Play(const std::string& clip) {
    // An empty clip name means no sound, so callers may pass an unset one.
    if (AudioPlayer* player = audioSource_.Get(); player != nullptr && !clip.empty()) {
        player->PlayOneShot(clip);
    }
}

void AStageController::SetClipVolume(float volume) {
    if (AudioPlayer* player = audioSource_.Get()) {
        player->SetVolume(volume);
    }
}

void AStageController::PlayTitleMusic() {
    session_.music.PlayIfNeeded(GetEngine(), EventReference(events_.titleBgmEvent));
}

void AStageController::PlayStageMusic() {
    session_.music.PlayIfNeeded(GetEngine(), EventReference(events_.openingBgmEvent));
}

void AStageController::StartOpeningAudio() {
    if (openingAudioStarted_) {
        return;
    }
    // The opening and middle flags exclude each other. A repeated start of the same phase returns
    // early, while starting one clears the other so that the room can switch back later.
    openingAudioStarted_ = true;
    midBgmStarted_ = false;
    PlayStageMusic();
}

void AStageController::StartMidBgm() {
    if (midBgmStarted_) {
        return;
    }
    midBgmStarted_ = true;
    openingAudioStarted_ = false;
    PlayStageMusic();
}

void AStageController::StopMidBgm() {
    // Both flags are cleared with the music; otherwise the next start would take it for still
    // playing and return early.
    session_.music.Stop();
    openingAudioStarted_ = false;
    midBgmStarted_ = false;
}

void AStageController::ResumeStageMusic() {
    // The quote divides the phases: until it has been seen the opening resumes, afterwards the
    // middle.
    if (progress_.quoteSeen) {
        StartMidBgm();
    } else {
        StartOpeningAudio();
    }
}

}  // namespace qm
