#pragma once

#include <cstdint>

namespace qm {

// Unscaled frame time and real time since start-up, advanced once per frame.
class FrameClock {
public:
    void BeginFrame(double unscaledDelta) {
        delta_ = unscaledDelta < 0.0 ? 0.0 : unscaledDelta;
        realtime_ += delta_;
        ++frame_;
    }
    double UnscaledDeltaTime() const { return delta_; }
    double RealtimeSinceStartup() const { return realtime_; }
    std::uint64_t FrameCount() const { return frame_; }

private:
    double delta_ = 0.0;
    double realtime_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace qm
