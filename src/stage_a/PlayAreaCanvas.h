#pragma once

#include <string>

namespace qm {

class AStageViewport;
class Camera;
class Canvas;
class Element;
class GameObject;

// The canvas both stages draw in: a camera-space canvas on the UI layer under the controller's
// object, holding the "16x9 Play Area" that its viewport fitter keeps inside the safe area.
struct PlayAreaCanvas {
    Element* canvasElement = nullptr;
    Canvas* canvas = nullptr;
    Element* playArea = nullptr;
    AStageViewport* fitter = nullptr;

    // Builds the canvas and fits the play area to the current screen at once.
    static PlayAreaCanvas Create(GameObject& owner, const std::string& name, Camera& camera);
};

}  // namespace qm
