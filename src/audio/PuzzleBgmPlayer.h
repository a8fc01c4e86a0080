#pragma once

#include <cstdint>

#include "platform/audio/AudioEventReference.h"

namespace qm {

class Engine;
class GameObject;

// The one background-music voice of the whole run, shared by both stages. It plays on a host
// object that survives scene loads, so a request from either scene replaces the music the
// other one started. Every change passes through Stop, so two pieces only overlap during the
// old one's fade-out.
class PuzzleBgmPlayer {
public:
    static constexpr const char* HostName = "Quillmere - Puzzle BGM";
    static constexpr int StopFadeMilliseconds = 300;

    // Makes the event the background music unless it already is.
    static void PlayIfNeeded(Engine& engine, const AudioEventReference& event);
    static void Stop();
    // Forgets everything; once when the app starts, and between tests.
    static void ResetForPlaySession();

    static bool IsPlaying();
    static std::uint32_t CurrentEventId();
    static GameObject* Host();

private:
    static GameObject& EnsureHost(Engine& engine);
};

}  // namespace qm
