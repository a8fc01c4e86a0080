#pragma once

#include <vector>

#include "platform/Handle.h"
#include "platform/Vector2.h"
#include "platform/ui/UIComponent.h"

namespace qm {

class Camera;
class Engine;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree. Its element covers the screen: size = screen pixels / scale factor,
// so one canvas unit is `ScaleFactor` pixels. Canvases raycast by default and are drawn by the
// renderer, which the first canvas of a windowed engine installs.
class Canvas : public UIComponent {
public:
    float ScaleFactor() const { return scaleFactor_; }
    // Values that are not positive and finite are refused with a warning.
    void SetScaleFactor(float scale);

    CanvasRenderMode RenderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    Camera* WorldCamera() const { return camera_.Get(); }
    void SetWorldCamera(Camera* camera);
    // The camera events and drawing use: the world camera in camera mode, else none.
    Camera* EventCamera() const;
    // The orthographic camera draws the same at any distance; kept for what the builders say.
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }
    // Canvases draw in ascending order and take events in descending order.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool Raycasting() const { return raycasting_; }
    void SetRaycasting(bool raycasting) { raycasting_ = raycasting; }

    // The screen size the canvas lays out for, in pixels.
    Vector2 ScreenSize() const;

    // Brings every element's layout under this canvas up to date now.
    void ForceLayout();
    // The same for every enabled canvas of the engine.
    static void ForceUpdateCanvases(Engine& engine);

    // Every enabled canvas of that engine, drawing order (sorting order, then creation).
    static void EnabledCanvases(const Engine& engine, std::vector<Canvas*>& canvases);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void Register(ElementParts& parts) override;
    void Unregister(ElementParts& parts) override;

private:
    float scaleFactor_ = 1.0f;
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    Handle<Camera> camera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    bool raycasting_ = true;
};

}  // namespace qm
