#pragma once

#include <functional>
#include <string>

#include "platform/Rect.h"

namespace qm {

class AStageViewport;
class Camera;
class Canvas;
class Element;
class GameObject;
class HotspotHint;

// The canvas both stages draw in: a camera-space canvas on the UI layer under the controller's
// object, holding the "16x9 Play Area" that its viewport fitter keeps inside the safe area.
struct PlayAreaCanvas {
    Element* canvasElement = nullptr;
    Canvas* canvas = nullptr;
    Element* playArea = nullptr;
    AStageViewport* fitter = nullptr;
    HotspotHint* hint = nullptr;

    static constexpr float ReferenceWidth = 1920.0f;
    static constexpr float ReferenceHeight = 1080.0f;

    // The camera a stage's canvas renders with, on the controller's object, and the event
    // system that turns pointers into taps when the scene has none yet.
    static Camera& CreateCameraAndInput(GameObject& owner);
    // Builds the canvas and fits the play area to the current screen at once. Its hotspot hint
    // shows while `hintAvailable` says the stage allows it.
    static PlayAreaCanvas Create(GameObject& owner, const std::string& name, Camera& camera,
                                 std::function<bool()> hintAvailable);
    // A rectangle of the 1920 x 1080 reference frame, in pixels from its top-left, as the
    // normalized area (from the bottom-left) that layout anchors take.
    static Rect Pixels(float x, float top, float width, float height);
};

}  // namespace qm
