#pragma once

#include <cstdint>
#include <functional>

#include "platform/Input.h"
#include "platform/Vector2.h"
#include "platform/ui/UiProbe.h"

namespace qm {
class Element;
class Engine;
}  // namespace qm

namespace qm::test {

// Plays an engine as a person would, in whole frames of 1/60 s: pointers go through the input
// queue and the event system, and a click aims where the game's own probe says a tap really
// reaches the element (its centre when that is open, else the nearest point that is).
class UiDriver {
public:
    static constexpr double Frame = 1.0 / 60.0;

    explicit UiDriver(Engine& engine) : engine_(engine), probe_(engine) {}

    // The whole frames that cover `seconds`.
    static int FramesIn(double seconds);

    void Step(int frames = 1);
    void StepSeconds(double seconds) { Step(FramesIn(seconds)); }
    // Steps until the condition holds, for at most `seconds`; false when it never did.
    bool StepUntil(const std::function<bool()>& condition, double seconds);

    void Pointer(PointerPhase phase, Vector2 at, std::int64_t id = Input::MousePointerId);
    // Down for a frame, up for a frame.
    void TapAt(Vector2 at, std::int64_t id = Input::MousePointerId);
    // A tap at the element; one covered everywhere is tapped at its centre, where whatever
    // covers it takes the tap.
    void Click(Element& element);
    // Presses at `from`, moves to `to` in four frames and lets go there.
    void Drag(Vector2 from, Vector2 to, std::int64_t id = Input::MousePointerId);
    void PressEscape();

    Engine& GetEngine() const { return engine_; }
    const UiProbe& Probe() const { return probe_; }

private:
    Engine& engine_;
    UiProbe probe_;
};

}  // namespace qm::test
