#pragma once

namespace qm {

// A part of the engine that works in phases of the frame other than the behaviours' updates:
// the UI event system consumes input, the renderer draws.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void ProcessInput() {}
    virtual void Render() {}
};

}  // namespace qm
