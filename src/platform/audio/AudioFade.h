#pragma once

namespace qm {

enum class FadeCurve { Linear, SCurve };

// A fade-out from a starting level to silence over a time, along a curve. Advanced by the
// frame's unscaled time, so a fade lasts the same whatever the frame rate.
class AudioFade {
public:
    AudioFade(float fromLevel, double seconds, FadeCurve curve);

    void Advance(double seconds);
    float Level() const;
    bool Finished() const { return elapsed_ >= seconds_; }

private:
    float from_;
    double seconds_;
    FadeCurve curve_;
    double elapsed_ = 0.0;
};

}  // namespace qm
