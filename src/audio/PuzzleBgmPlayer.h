#pragma once

#include <cstdint>

#include "platform/Handle.h"
#include "platform/audio/AudioEventReference.h"

namespace qm {

class Engine;
class GameObject;

// The one background-music voice of a game session, shared by both stages. It plays on a host
// object that survives scene loads, so a request from either scene replaces the music the
// other one started. Every change passes through Stop, so two pieces only overlap during the
// old one's fade-out.
class PuzzleBgmPlayer {
public:
    static constexpr const char* HostName = "Quillmere - Puzzle BGM";
    static constexpr int StopFadeMilliseconds = 300;

    // Makes the event the background music unless it already is.
    void PlayIfNeeded(Engine& engine, const AudioEventReference& event);
    void Stop();
    // Forgets everything, host included.
    void ResetForPlaySession() { *this = PuzzleBgmPlayer(); }

    bool IsPlaying() const { return isPlaying_; }
    std::uint32_t CurrentEventId() const { return currentEventId_; }
    GameObject* Host() const { return host_.Get(); }

private:
    GameObject& EnsureHost(Engine& engine);

    Handle<GameObject> host_;
    AudioEventReference currentEvent_;
    std::uint32_t currentEventId_ = 0;
    bool isPlaying_ = false;
};

}  // namespace qm
