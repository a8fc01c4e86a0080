/*
 * Reaches the audio engine through the controller object itself, so callers need not pass one.
 */
#include "audio/PostAudioEvent.h"

#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"

namespace qm {

void PostAudioEvent(GameObject& controllerObject, const AudioEventReference& event) {
    if (event.IsValid()) {
        controllerObject.GetEngine().Audio().PostEvent(event, controllerObject);
    }
}

}  // namespace qm
