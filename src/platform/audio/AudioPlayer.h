#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace qm {

class AudioEngine;

// A plain audio player on an object, for clips outside the bank (the first stage's solve and
// transition sounds). Plays nothing until asked; every sound is 2D. Its volume applies to the
// sounds it is playing too, and its sounds stop when it is destroyed.
class AudioPlayer : public Behaviour {
public:
    explicit AudioPlayer(float volume = 1.0f);

    float Volume() const { return volume_; }
    void SetVolume(float volume);

    // Plays the clip at this resource path once, over anything already playing. The playing
    // id, or 0 when the path is empty or the clip cannot play (a missing clip logs one
    // warning).
    std::uint32_t PlayOneShot(const std::string& clipPath);
    bool IsPlaying() const;

protected:
    void OnDestroyed() override;

private:
    AudioEngine& Audio() const;
    void ForgetFinished();

    float volume_;
    std::vector<std::uint32_t> playing_;
};

}  // namespace qm
