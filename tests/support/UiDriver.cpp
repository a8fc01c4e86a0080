/*
 * Drives an engine in fixed frames by injecting pointer and key input and then stepping, so that a
 * frame runs between one injected event and the next.
 */
#include "support/UiDriver.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Element.h"

namespace qm::test {

int UiDriver::FramesIn(double seconds) {
    // The tolerance keeps a sum of frames such as 0.35 s from counting one frame more.
    return static_cast<int>(std::ceil(seconds / Frame - 1e-6));
}

void UiDriver::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        engine_.Step(Frame);
    }
}

bool UiDriver::StepUntil(const std::function<bool()>& condition, double seconds) {
    const int frames = FramesIn(seconds);
    // The condition is tested before a frame is spent, so one that already holds costs none; the
    // check after the loop sees the last frame's effect.
    for (int frame = 0; frame < frames; ++frame) {
        if (condition()) {
            return true;
        }
        Step();
    }
    return condition();
}

void UiDriver::Pointer(PointerPhase phase, Vector2 at, std::int64_t id) {
    engine_.GetInput().InjectPointer({id, phase, at.x, at.y});
}

void UiDriver::TapAt(Vector2 at, std::int64_t id) {
    Pointer(PointerPhase::Down, at, id);
    Step();
    Pointer(PointerPhase::Up, at, id);
    Step();
}

void UiDriver::Click(Element& element) {
    TapAt(probe_.TapPoint(element).value_or(probe_.ScreenBounds(element).Center()));
}

void UiDriver::Drag(Vector2 from, Vector2 to, std::int64_t id) {
    constexpr int Moves = 4;
    Pointer(PointerPhase::Down, from, id);
    Step();
    for (int move = 1; move <= Moves; ++move) {
        // The cast avoids integer division, which would give 0 for 1 / 4. From x = 0 to 80 the
        // moves land on 20, 40, 60 and 80.
        Pointer(PointerPhase::Move, from + (to - from) * (static_cast<float>(move) / Moves), id);
        Step();
    }
    Pointer(PointerPhase::Up, to, id);
    Step();
}

void UiDriver::PressEscape() {
    engine_.GetInput().InjectKeyDown(Key::Escape);
    Step();
}

}  // namespace qm::test
