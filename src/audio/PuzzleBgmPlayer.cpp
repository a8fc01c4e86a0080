/*
 * Keeps one piece of music going across scene loads, using a persistent host object and a record
 * of the event last posted on it. A request for a different event stops the old piece before
 * posting the new one.
 */
#include "audio/PuzzleBgmPlayer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioEngine.h"

namespace qm {

void PuzzleBgmPlayer::PlayIfNeeded(Engine& engine, const AudioEventReference& event) {
    if (!event.IsValid()) {
        return;
    }
    // The host is tested too, so music whose host is gone gets started again.
    if (isPlaying_ && host_ && currentEventId_ == event.Id()) {
        return;
    }
    Stop();
    GameObject& host = EnsureHost(engine);
    // A refused post leaves the record cleared by Stop, so the next request tries again.
    if (engine.Audio().PostEvent(event, host) == 0) {
        return;
    }
    currentEvent_ = event;
    currentEventId_ = event.Id();
    isPlaying_ = true;
}

void PuzzleBgmPlayer::Stop() {
    if (GameObject* host = host_.Get(); isPlaying_ && host != nullptr && currentEvent_.IsValid()) {
        host->GetEngine().Audio().StopEvent(currentEvent_, *host, StopFadeMilliseconds,
                                            FadeCurve::Linear);
    }
    currentEvent_ = {};
    currentEventId_ = 0;
    isPlaying_ = false;
}

GameObject& PuzzleBgmPlayer::EnsureHost(Engine& engine) {
    if (GameObject* host = host_.Get()) {
        return *host;
    }
    GameObject& host = engine.CreateObject(HostName);
    host.KeepAcrossSceneLoads();
    host_ = &host;
    return host;
}

}  // namespace qm
