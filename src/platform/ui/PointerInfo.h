#pragma once

#include <cstdint>

#include "platform/Handle.h"
#include "platform/Vector2.h"

namespace qm {

class Camera;

// What handlers learn about a pointer: its id (-1 the mouse, touches from 0), where it went
// down and where it is now (screen pixels, origin bottom-left), and the camera of the canvas
// it went down on.
struct PointerInfo {
    std::int64_t pointerId = -1;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    Handle<Camera> pressCamera;
    bool dragging = false;

    Camera* PressCamera() const { return pressCamera.Get(); }
};

}  // namespace qm
