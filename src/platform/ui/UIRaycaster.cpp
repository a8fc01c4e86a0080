/*
 * Answers which graphic a screen point lands on by walking the element trees against the drawing
 * order and stopping at the first graphic that accepts it. Raycast picks the canvas and its
 * camera, Visit recurses through that canvas's tree, and FiltersAccept has the last word on a
 * candidate. The hit is written only on success, so after a miss the caller's value is unchanged.
 */
#include "platform/ui/UIRaycaster.h"

#include "platform/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Element.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask.h"

namespace qm {
namespace {

// A disabled group has no say: it is treated like no group at all.
bool LetsRaycastsThrough(const Element& element) {
    const CanvasGroup* group = element.Parts().group;
    return group != nullptr && group->IsActiveAndEnabled() && !group->BlocksRaycasts();
}

bool ClipsChildren(const Element& element) {
    const RectMask* mask = element.Parts().mask;
    return mask != nullptr && mask->IsActiveAndEnabled();
}

}  // namespace

bool UIRaycaster::Raycast(const Engine& engine, Vector2 screenPoint, RaycastHit& hit) {
    Canvas::EnabledCanvases(engine, canvases_);
    for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
        if (!(*canvas)->Raycasting()) {
            continue;
        }
        Camera* camera = (*canvas)->EventCamera();
        if (Visit((*canvas)->GetElement(), screenPoint, camera, hit)) {
            hit.canvas = *canvas;
            hit.camera = camera;
            return true;
        }
    }
    return false;
}

// Children draw after their parent, so the last child's subtree is looked at first and the
// element's own graphic last.
bool UIRaycaster::Visit(Element& element, Vector2 screenPoint, const Camera* camera,
                        RaycastHit& hit) const {
    // Returning here drops the whole subtree, so a group's setting reaches the descendants without
    // each of them looking upwards.
    if (!element.ActiveSelf() || element.IsDestroyed() || LetsRaycastsThrough(element)) {
        return false;
    }
    // A mask cuts off only the children. Without one they are searched even when the point is
    // outside this element, since they may extend beyond its rectangle.
    if (!ClipsChildren(element) || element.Transform().ContainsScreenPoint(screenPoint, camera)) {
        const auto& children = element.Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            auto* childElement = dynamic_cast<Element*>(child->get());
            if (childElement != nullptr && Visit(*childElement, screenPoint, camera, hit)) {
                return true;
            }
        }
    }
    // With no camera the layer test is skipped. FiltersAccept comes last because it walks all the
    // ancestors.
    Graphic* graphic = element.GetGraphic();
    if (graphic == nullptr || !graphic->RaycastTarget() || !graphic->IsActiveAndEnabled() ||
        (camera != nullptr && !camera->SeesLayer(element.Layer())) ||
        !element.Transform().ContainsScreenPoint(screenPoint, camera) ||
        !FiltersAccept(element, screenPoint, camera)) {
        return false;
    }
    hit.element = &element;
    hit.graphic = graphic;
    return true;
}

// One refusing filter on an ancestor is enough to hide the element; disabled filters are ignored.
bool UIRaycaster::FiltersAccept(const Element& element, Vector2 screenPoint, const Camera* camera) {
    for (const Element* node = &element; node != nullptr; node = node->ParentElement()) {
        const auto& behaviours = node->Behaviours();
        for (std::size_t index = 0; index < behaviours.size(); ++index) {
            Behaviour* behaviour = behaviours[index].get();
            auto* filter = dynamic_cast<HitTestFilter*>(behaviour);
            if (filter != nullptr && behaviour->IsActiveAndEnabled() &&
                !filter->AcceptsHit(screenPoint, camera)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace qm
