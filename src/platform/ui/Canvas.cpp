/*
 * Keeps a process-wide list of enabled canvases, which they join and leave as they are switched on
 * and off. Because engines share that list, the static queries filter it by engine before laying
 * canvases out or sorting them for drawing. Layout runs from the canvas's own transform downwards.
 */
#include "platform/ui/Canvas.h"

#include "platform/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Element.h"

namespace qm {
namespace {

std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void UpdateLayoutBelow(const GameObject& object) {
    for (const auto& child : object.Children()) {
        // A parent is updated before its children. Plain objects have no transform to update but
        // are still walked, so elements beneath them are reached.
        if (const auto* element = dynamic_cast<const Element*>(child.get())) {
            element->Transform().ForceUpdate();
        }
        UpdateLayoutBelow(*child);
    }
}

}  // namespace

void Canvas::SetScaleFactor(float scale) {
    if (AcceptPositive(scale, "canvas scale factor", scaleFactor_)) {
        scaleFactor_ = scale;
    }
}

void Canvas::SetWorldCamera(Camera* camera) {
    camera_ = camera;
}

Camera* Canvas::EventCamera() const {
    return renderMode_ == CanvasRenderMode::ScreenSpaceCamera ? camera_.Get() : nullptr;
}

Vector2 Canvas::ScreenSize() const {
    Screen& screen = GetEngine().GetScreen();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

void Canvas::ForceLayout() {
    GetElement().Transform().ForceUpdate();
    UpdateLayoutBelow(GetElement());
}

void Canvas::ForceUpdateCanvases(Engine& engine) {
    for (Canvas* canvas : EnabledList()) {
        if (&canvas->GetEngine() == &engine) {
            canvas->ForceLayout();
        }
    }
}

void Canvas::EnabledCanvases(const Engine& engine, std::vector<Canvas*>& canvases) {
    canvases.clear();
    for (Canvas* canvas : EnabledList()) {
        if (&canvas->GetEngine() == &engine) {
            canvases.push_back(canvas);
        }
    }
    // An insertion sort: stable, and unlike std::stable_sort it never allocates.
    for (std::size_t index = 1; index < canvases.size(); ++index) {
        // Only a strictly greater order moves back, so equal orders keep the order of enabling: 5,
        // 0, 5 becomes 0, 5, 5 with the first 5 still ahead of the second.
        for (std::size_t at = index;
             at > 0 && canvases[at - 1]->sortingOrder_ > canvases[at]->sortingOrder_; --at) {
            std::swap(canvases[at - 1], canvases[at]);
        }
    }
}

void Canvas::OnEnabled() {
    EnabledList().push_back(this);
}

void Canvas::OnDisabled() {
    // The list holds raw pointers, so a canvas has to leave it before it is destroyed.
    std::erase(EnabledList(), this);
}

void Canvas::Register(ElementParts& parts) {
    ClaimPart(parts.canvas, this);
    GetElement().Transform().SetDirty();
}

void Canvas::Unregister(ElementParts& parts) {
    ReleasePart(parts.canvas, this);
}

}  // namespace qm
