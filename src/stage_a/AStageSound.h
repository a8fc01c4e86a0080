#pragma once

#include <cstdint>
#include <string>

#include "content/AStageSceneReferences.h"
#include "platform/Handle.h"
#include "platform/audio/AudioEventReference.h"

namespace qm {

class AudioPlayer;
class GameObject;
class PuzzleBgmPlayer;

// The first stage's sounds: its events posted on the controller's object, the definition's
// clips on its one-shot player, and its requests to the session's music voice, which plays the
// title's music or the stage's one (from the start of a game, or again after the quote).
class AStageSound {
public:
    // `definition` and `music` outlive the sound.
    AStageSound(AStageAudioEvents events, const AStageDefinition& definition,
                PuzzleBgmPlayer& music);

    // The one-shot player goes on the controller's object at the effects volume.
    void Attach(GameObject& owner, float effectsVolume);
    const AStageAudioEvents& Events() const { return events_; }

    void Post(const std::string& event) const;
    void PostPetal(std::int32_t petal) const;
    // A clip of the definition; nothing for an empty one.
    void Play(const std::string& clip) const;
    void SetClipVolume(float volume) const;
    // Every sound the stage may play starts decoding now, so that none waits on first use.
    void Prefetch() const;

    void PlayTitleMusic() const;
    // A new game's music, from its start.
    void StartOpeningAudio(bool restart);
    // After the quote the same piece goes on, unless it already plays.
    void StartMidBgm();
    void StopMidBgm();
    void ResumeStageMusic(bool quoteSeen);

private:
    AudioEventReference Event(const std::string& name) const;
    void PlayStageMusic() const;

    AStageAudioEvents events_;
    const AStageDefinition& definition_;
    PuzzleBgmPlayer& music_;
    GameObject* owner_ = nullptr;
    Handle<AudioPlayer> player_;
    bool openingAudioStarted_ = false;
    bool midBgmStarted_ = false;
};

}  // namespace qm
