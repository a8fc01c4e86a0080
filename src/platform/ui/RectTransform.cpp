/*
 * Computes an element's rectangle and its matrix to world space lazily. Setters store values and
 * set a dirty flag on this transform alone; nothing is pushed to children. Reads go through
 * ForceUpdate, which checks the cached result against the chain of parents and recomputes where it
 * is stale, parents first. Each recompute takes a new stamp, and a child that remembers an older
 * stamp of its parent knows it is out of date. An element with a canvas is a root, sized by the
 * screen instead of by a parent.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/RatioFitter.h"

namespace qm {
namespace {

// One counter serves all transforms, so no two recomputes share a stamp, even when a different
// parent turns up at an address used before.
std::uint64_t NextStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}

Vector2 Multiply(Vector2 first, Vector2 second) {
    return {first.x * second.x, first.y * second.y};
}

Affine2D LocalMatrix(Vector2 position, float rotationDegrees, Vector2 scale) {
    const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    // Applied from right to left: scale, rotation, then the move, so the local origin lands on the
    // position whatever the angle and scale.
    return Affine2D::Translation(position) * Affine2D::Rotation(radians) * Affine2D::Scale(scale);
}

}  // namespace

RectTransform::RectTransform(Element& owner) : owner_(owner) {}

// Offset of the lower-left corner from its anchor. With position 10, size 100 and pivot 0.5 on an
// axis it is 10 - 50 = -40, and OffsetMax is 10 + 50 = 60.
Vector2 RectTransform::OffsetMin() const {
    return anchoredPosition_ - Multiply(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + Multiply(sizeDelta_, Vector2{1.0f, 1.0f} - pivot_);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    anchorMin_ = value;
    SetDirty();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    anchorMax_ = value;
    SetDirty();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    SetDirty();
}

void RectTransform::SetPivot(Vector2 value) {
    pivot_ = value;
    SetDirty();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    SetDirty();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta_ = value;
    SetDirty();
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Read before sizeDelta_ changes, since it derives from it; this keeps the opposite corner in
    // place. Moving the minimum from -40 to -20 with the maximum at 60 and pivot 0.5 gives size 80
    // and position 20.
    const Vector2 offsetMax = OffsetMax();
    sizeDelta_ = offsetMax - value;
    anchoredPosition_ = value + Multiply(sizeDelta_, pivot_);
    SetDirty();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offsetMin = OffsetMin();
    sizeDelta_ = value - offsetMin;
    anchoredPosition_ = offsetMin + Multiply(sizeDelta_, pivot_);
    SetDirty();
}

void RectTransform::SetRotationDegrees(float degrees) {
    rotationDegrees_ = degrees;
    SetDirty();
}

void RectTransform::SetScale(Vector3 value) {
    scale_ = value;
    SetDirty();
}

// The area is in fractions of the parent, as anchors are. With size and position zeroed the
// corners sit on the anchors: x 0.25 and width 0.5 span 0.25 to 0.75 of the parent's width.
void RectTransform::SetArea(const Rect& area) {
    anchorMin_ = {area.x, area.y};
    anchorMax_ = {area.x + area.width, area.y + area.height};
    sizeDelta_ = {};
    anchoredPosition_ = {};
    SetDirty();
}

void RectTransform::SetDirty() {
    dirty_ = true;
}

Rect RectTransform::LocalRect() const {
    ForceUpdate();
    return rect_;
}

const Affine2D& RectTransform::LocalToWorld() const {
    ForceUpdate();
    return localToWorld_;
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    const Rect rect = LocalRect();
    // LocalRect has just refreshed the matrix along with the rectangle, so the field can be read
    // directly.
    const Affine2D& matrix = localToWorld_;
    return {matrix.Apply({rect.XMin(), rect.YMin()}), matrix.Apply({rect.XMin(), rect.YMax()}),
            matrix.Apply({rect.XMax(), rect.YMax()}), matrix.Apply({rect.XMax(), rect.YMin()})};
}

Rect RectTransform::WorldBounds() const {
    const std::array<Vector2, 4> corners = WorldCorners();
    // Starting from a real corner rather than from zero keeps the origin out of the bounds when
    // the element lies away from it.
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectTransform::ScreenToLocal(Vector2 screenPoint, const Camera* camera, Vector2& local) const {
    const Vector2 world = camera != nullptr ? camera->ScreenToWorld(screenPoint) : screenPoint;
    Affine2D inverse;
    // A matrix without an inverse, such as one with zero scale, leaves `local` untouched, and
    // ContainsScreenPoint then reports no hit.
    if (!LocalToWorld().Invert(inverse)) {
        return false;
    }
    local = inverse.Apply(world);
    return true;
}

Vector2 RectTransform::LocalToScreen(Vector2 local, const Camera* camera) const {
    const Vector2 world = LocalToWorld().Apply(local);
    return camera != nullptr ? camera->WorldToScreen(world) : world;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    Vector2 local;
    return ScreenToLocal(screenPoint, camera, local) && LocalRect().Contains(local);
}

// Climbs to the root while the links hold, because a setter on an ancestor marks only that
// ancestor.
bool RectTransform::IsCurrent() const {
    if (dirty_) {
        return false;
    }
    const Canvas* canvas = owner_.Parts().canvas;
    const Element* parentElement = canvas != nullptr ? nullptr : owner_.ParentElement();
    const RectTransform* parent = parentElement != nullptr ? &parentElement->Transform() : nullptr;
    // A move to another parent shows up here even if the dirty flag was not set.
    if (parent != computedParent_) {
        return false;
    }
    if (parent != nullptr) {
        // The parent may be current and yet have been recomputed since this transform last used
        // it, so the stamps must match too.
        return parent->IsCurrent() && parent->stamp_ == parentStamp_;
    }
    return canvas == nullptr || (canvas->ScreenSize() == computedScreenSize_ &&
                                 canvas->ScaleFactor() == computedScaleFactor_);
}

void RectTransform::ForceUpdate() const {
    if (!IsCurrent()) {
        Recompute();
    }
}

void RectTransform::Recompute() const {
    const Canvas* canvas = owner_.Parts().canvas;
    const Element* parentElement = canvas != nullptr ? nullptr : owner_.ParentElement();
    computedParent_ = parentElement != nullptr ? &parentElement->Transform() : nullptr;
    if (canvas != nullptr) {
        ComputeRoot();
    } else if (computedParent_ != nullptr) {
        // The parent must be up to date before its stamp, rectangle and matrix are read.
        computedParent_->ForceUpdate();
        parentStamp_ = computedParent_->stamp_;
        ComputeInParent(computedParent_->rect_, computedParent_->localToWorld_);
    } else {
        // Outside any canvas: laid out in an empty rectangle at the origin.
        ComputeInParent(Rect{}, Affine2D{});
    }
    dirty_ = false;
    // Children still hold the previous stamp, so they recompute when next read.
    stamp_ = NextStamp();
}

// A canvas covers the screen: its rectangle is the screen in canvas units, scaled back up to
// pixels, so world space is screen pixels.
void RectTransform::ComputeRoot() const {
    const Canvas& canvas = *owner_.Parts().canvas;
    // Both values are kept for IsCurrent, which notices a resize by them. A 1920 by 1080 screen at
    // scale factor 2 gives 960 by 540 units; with pivot 0.5 the left edge is at -480, which maps
    // to 960 - 480 * 2 = 0 pixels.
    computedScreenSize_ = canvas.ScreenSize();
    computedScaleFactor_ = canvas.ScaleFactor();
    const Vector2 size = computedScreenSize_ / computedScaleFactor_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    localToWorld_ = Affine2D::Translation(Multiply(computedScreenSize_, pivot_)) *
                    Affine2D::Scale({computedScaleFactor_, computedScaleFactor_});
}

void RectTransform::ComputeInParent(const Rect& parentRect, const Affine2D& parentToWorld) const {
    Vector2 cornerMin;
    Vector2 cornerMax;
    const RatioFitter* fitter = owner_.Parts().fitter;
    // A driving fitter replaces the anchors, position and size; pivot, rotation and scale still
    // apply.
    if (fitter != nullptr && fitter->Driving()) {
        const Rect fitted = fitter->FittedRect(parentRect);
        cornerMin = {fitted.XMin(), fitted.YMin()};
        cornerMax = {fitted.XMax(), fitted.YMax()};
    } else {
        const Vector2 parentMin{parentRect.x, parentRect.y};
        const Vector2 parentSize{parentRect.width, parentRect.height};
        // For a parent starting at x -100 and 200 wide, anchors 0 and 1 with offsets 10 and -10
        // put the corners at -90 and 90.
        cornerMin = parentMin + Multiply(anchorMin_, parentSize) + OffsetMin();
        cornerMax = parentMin + Multiply(anchorMax_, parentSize) + OffsetMax();
    }
    const Vector2 size = cornerMax - cornerMin;
    // The corners are in the parent's units, while rect_ is relative to the pivot. Corners -90 and
    // 90 with pivot 0.25 put the pivot at -45 in the parent and start rect_ at -45 with width 180.
    const Vector2 pivotPosition = cornerMin + Multiply(size, pivot_);
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    localToWorld_ =
        parentToWorld * LocalMatrix(pivotPosition, rotationDegrees_, {scale_.x, scale_.y});
}

}  // namespace qm
