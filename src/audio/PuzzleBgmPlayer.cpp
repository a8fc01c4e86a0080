/*
 * Keeps one piece of music going by remembering its event and the object it plays on. A new
 * request stops the old piece, finds or creates the host, posts the event and records it only if
 * posting succeeded.
 */
#include "audio/PuzzleBgmPlayer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/audio/AudioEngine.h"

namespace qm {
namespace {

// One set for the whole run of the app.
struct MusicState {
    Handle<GameObject> host;
    AudioEventReference currentEvent;
    std::uint32_t currentEventId = 0;
    bool isPlaying = false;
};

MusicState state;

}  // namespace

void PuzzleBgmPlayer::PlayIfNeeded(Engine& engine, const AudioEventReference& event) {
    if (!event.IsValid()) {
        return;
    }
    // The host is tested too: if it has been destroyed, the same event must start again on a new
    // one.
    if (state.isPlaying && state.host && state.currentEventId == event.Id()) {
        return;
    }
    Stop();
    GameObject& host = EnsureHost(engine);
    // The old music is already stopped and its record cleared here, so a failed post leaves
    // nothing playing and the next request tries again.
    if (engine.Audio().PostEvent(event, host) == 0) {
        return;
    }
    state.currentEvent = event;
    state.currentEventId = event.Id();
    state.isPlaying = true;
}

void PuzzleBgmPlayer::Stop() {
    if (GameObject* host = state.host.Get();
        state.isPlaying && host != nullptr && state.currentEvent.IsValid()) {
        host->GetEngine().Audio().StopEvent(state.currentEvent, *host, StopFadeMilliseconds,
                                            FadeCurve::Linear);
    }
    state.currentEvent = {};
    state.currentEventId = 0;
    state.isPlaying = false;
}

void PuzzleBgmPlayer::ResetForPlaySession() {
    // Sends no stop and drops the host, so the next request creates another.
    state = {};
}

bool PuzzleBgmPlayer::IsPlaying() {
    return state.isPlaying;
}

std::uint32_t PuzzleBgmPlayer::CurrentEventId() {
    return state.currentEventId;
}

GameObject* PuzzleBgmPlayer::Host() {
    return state.host.Get();
}

GameObject& PuzzleBgmPlayer::EnsureHost(Engine& engine) {
    if (GameObject* host = state.host.Get()) {
        return *host;
    }
    GameObject& host = engine.CreateObject(HostName);
    host.KeepAcrossSceneLoads();
    state.host = &host;
    return host;
}

}  // namespace qm
