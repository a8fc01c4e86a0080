#pragma once

#include <vector>

#include "platform/Vector2.h"

namespace qm {

class Camera;
class Canvas;
class Element;
class Engine;
class Graphic;

struct RaycastHit {
    Element* element = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;
};

// Finds the top-most raycast target under a screen point: canvases from the highest sorting
// order, elements in reverse drawing order. A target is hit when the point lies in its
// rectangle and inside every mask above it, no canvas group above it lets raycasts through,
// its layer is one its camera sees, and every hit-test filter on it and above it accepts.
class UIRaycaster {
public:
    bool Raycast(const Engine& engine, Vector2 screenPoint, RaycastHit& hit);

private:
    bool Visit(Element& element, Vector2 screenPoint, const Camera* camera, RaycastHit& hit) const;
    static bool FiltersAccept(const Element& element, Vector2 screenPoint, const Camera* camera);

    std::vector<Canvas*> canvases_;
};

}  // namespace qm
