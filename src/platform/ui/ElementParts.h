#pragma once

namespace qm {

class RatioFitter;
class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;
class Shadow;

// The UI components on one element that layout, drawing and raycasting look at every frame,
// kept by the components themselves so nobody searches for them.
struct ElementParts {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    Shadow* shadow = nullptr;
    RatioFitter* fitter = nullptr;
};

}  // namespace qm
