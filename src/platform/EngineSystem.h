#pragma once

#include <limits>

namespace qm {

// A part of the engine that works in phases of the frame other than the behaviours' updates:
// the audio engine's fades move on first, the UI event system consumes input, the renderer draws.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before anything else in the frame, with its unscaled delta.
    virtual void BeginFrame(double /*unscaledDelta*/) {}
    virtual void ProcessInput() {}
    virtual void Render() {}
    // Once the engine has started, before its window (if any) opens.
    virtual void EngineStarted() {}
    // A scene load has destroyed the old scene's objects: what only they used can go.
    virtual void SceneUnloaded() {}
    // When the system next needs a frame stepped, on the clock's real time (0: every frame),
    // so that a still screen can sleep; never by default.
    virtual double NextFrameDue() const { return std::numeric_limits<double>::infinity(); }
};

}  // namespace qm
