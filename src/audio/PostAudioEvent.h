#pragma once

#include "platform/audio/AudioEventReference.h"

namespace qm {

class GameObject;

// A controller's one-shot effect: posted on the controller's own object (never on the music
// host) when the event is set and valid; otherwise nothing, silently.
void PostAudioEvent(GameObject& controllerObject, const AudioEventReference& event);

}  // namespace qm
