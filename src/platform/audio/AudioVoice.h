#pragma once

#include <cstdint>
#include <optional>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioFade.h"

namespace qm {

// One sound the audio engine has put on a mixing channel: a posted event, or a clip of an
// audio player (no event, no object, no bus).
struct AudioVoice {
    std::uint32_t playingId = 0;
    int channel = -1;
    std::uint32_t eventId = 0;
    Handle<GameObject> object;
    std::optional<AudioBus> bus;
    float gain = 1.0f;
    bool loop = false;
    std::optional<AudioFade> fade;
    // A one-shot's time left on the game clock, for engines that follow it.
    double secondsLeft = 0.0;
};

}  // namespace qm
