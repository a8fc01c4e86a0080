#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/ScreenRect.h"

namespace qm {

class Camera;
class Canvas;
class Element;

// A screen size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// Keeps the 16:9 play area as large as it can be inside the safe area, centred there, with the
// canvas scaled so that one canvas unit is one pixel of the 1920-wide reference frame. Sits on
// the canvas element and applies itself again at the end of any frame in which the screen
// size or the safe area changed.
class AStageViewport : public Behaviour {
public:
    static constexpr float ReferenceWidth = 1920.0f;

    // The 16:9 rectangle (screen pixels, origin bottom-left) inside both rectangles.
    static ScreenRect Fit(const ScreenRect& screen, const ScreenRect& safe);

    void SetViewport(Element* viewport) { viewport_ = viewport; }
    void SetCanvas(Canvas* canvas);
    void SetUiCamera(Camera* camera);
    PixelSize LastSize() const { return lastSize_; }
    ScreenRect LastSafeArea() const { return lastSafeArea_; }

    // Sets the canvas scale and places and sizes the play area.
    void Apply(const ScreenRect& screen, const ScreenRect& safe);
    // Applies the last screen size and safe area seen again; nothing before the first check.
    void RestoreLiveLayout();

protected:
    // A new size or safe area comes with a window event, which wakes the loop.
    double NextUpdateDue() const override { return DueNever; }
    void LateUpdate() override;

private:
    Handle<Element> viewport_;
    Handle<Canvas> canvas_;
    Handle<Camera> uiCamera_;
    PixelSize lastSize_;
    ScreenRect lastSafeArea_;
};

}  // namespace qm
