/*
 * Turns the time a fade has run into the level it has reached.
 */
#include "platform/audio/AudioFade.h"

#include <algorithm>

namespace qm {

AudioFade::AudioFade(float fromLevel, double seconds, FadeCurve curve)
    : from_(fromLevel), seconds_(seconds), curve_(curve) {}

void AudioFade::Advance(double seconds) {
    elapsed_ += seconds;
}

float AudioFade::Level() const {
    // A fade of no length is silent at once.
    const double remaining = seconds_ > 0.0 ? std::clamp(1.0 - elapsed_ / seconds_, 0.0, 1.0) : 0.0;
    // The S-curve eases both ends: with a quarter left, 0.0625 * 2.5 gives about 0.156.
    const double shaped =
        curve_ == FadeCurve::Linear ? remaining : remaining * remaining * (3.0 - 2.0 * remaining);
    return from_ * static_cast<float>(shaped);
}

}  // namespace qm
