#pragma once

#include <chrono>

namespace qm {

class Engine;
class SdlGamepads;
class SdlWindow;

// Turns the frame's SDL events into the engine's input (keys, pointers, gamepads as they are
// plugged in and out), quit requests, application pauses and screen sizes. Pointers are read from
// events only: pushed events never reach SDL's mouse state. F11 and Alt+Enter toggle full screen
// and F12 takes a screenshot, at any time.
class SdlEventPump {
public:
    // `window` is null for a headless engine, which then takes no mouse input.
    static void Poll(Engine& engine, SdlWindow* window, SdlGamepads& gamepads);
    // Sleeps until an event arrives or the time is due (never, for the latest time point),
    // leaving the event for Poll.
    static void WaitForEvent(std::chrono::steady_clock::time_point due);
    // Wakes a sleeping frame loop from any thread: a worker's result is ready for a frame.
    static void WakeFromWorker();
};

}  // namespace qm
