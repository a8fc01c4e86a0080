/*
 * Fits a 16:9 area to the usable part of the screen and lays the canvas out to match. LateUpdate
 * notices a changed screen or safe area, remembers it and calls Apply. RestoreLiveLayout goes back
 * to the remembered values after Apply was called with others. The canvas and play area must be
 * set beforehand, or Apply only logs a warning.
 */
#include "session/AStageViewport.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"

namespace qm {

ScreenRect AStageViewport::Fit(const ScreenRect& screen, const ScreenRect& safe) {
    const float left = std::max(screen.x, safe.x);
    const float right = std::min(screen.x + screen.width, safe.x + safe.width);
    const float bottom = std::max(screen.y, safe.y);
    const float top = std::min(screen.y + screen.height, safe.y + safe.height);
    // At least one pixel each way, so rectangles that do not overlap still give a positive size
    // and no division by zero.
    float width = std::max(1.0f, right - left);
    float height = std::max(1.0f, top - bottom);
    // When the space is wider than 16:9, the height decides: 2400 x 1080 from the origin becomes
    // 1920 x 1080 with x at 240.
    if (width / height > 1.7777778f) {
        width = height * 16.0f / 9.0f;
    } else {
        height = width * 9.0f / 16.0f;
    }
    return {(left + right - width) / 2.0f, (bottom + top - height) / 2.0f, width, height};
}

void AStageViewport::SetCanvas(Canvas* canvas) {
    canvas_ = canvas;
}

void AStageViewport::SetUiCamera(Camera* camera) {
    uiCamera_ = camera;
}

void AStageViewport::Apply(const ScreenRect& screen, const ScreenRect& safe) {
    Canvas* canvas = canvas_.Get();
    Element* viewport = viewport_.Get();
    if (canvas == nullptr || viewport == nullptr) {
        Log::Warning("The play-area fitter has no canvas or play area; nothing was fitted.");
        return;
    }
    const ScreenRect fitted = Fit(screen, safe);
    const float scale = fitted.width / ReferenceWidth;
    canvas->SetScaleFactor(scale);
    // The new scale has to be laid out before the centre is converted into the canvas's own
    // coordinates.
    canvas->ForceLayout();
    Vector2 centre;
    if (!canvas->GetElement().Transform().ScreenToLocal(
            {fitted.x + fitted.width / 2.0f, fitted.y + fitted.height / 2.0f}, uiCamera_.Get(),
            centre)) {
        return;
    }
    RectTransform& area = viewport->Transform();
    area.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Pixels divided by the scale are canvas units: a fit 1280 pixels wide has scale 0.667 and
    // becomes 1920 units.
    area.SetAnchoredPosition(centre);
    area.SetSizeDelta(
        {fitted.width / canvas->ScaleFactor(), fitted.height / canvas->ScaleFactor()});
}

// Two integer reads and a rectangle comparison; the layout work only follows a change.
void AStageViewport::LateUpdate() {
    Screen& screen = GetEngine().GetScreen();
    const PixelSize size{screen.Width(), screen.Height()};
    const ScreenRect safe = screen.SafeArea();
    if (size == lastSize_ && safe == lastSafeArea_) {
        return;
    }
    // Stored before Apply, so a fit that gives up is tried again here only after the next change.
    lastSize_ = size;
    lastSafeArea_ = safe;
    Apply({0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)}, safe);
}

void AStageViewport::RestoreLiveLayout() {
    Canvas* canvas = canvas_.Get();
    if (lastSize_.width <= 0 || lastSize_.height <= 0 || canvas == nullptr) {
        return;
    }
    canvas->ForceLayout();
    Apply({0.0f, 0.0f, static_cast<float>(lastSize_.width), static_cast<float>(lastSize_.height)},
          lastSafeArea_);
    canvas->ForceLayout();
}

}  // namespace qm
