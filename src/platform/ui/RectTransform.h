#pragma once

#include <array>
#include <cstdint>

#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "platform/ui/Affine2D.h"

namespace qm {

class Camera;
class Element;

// Where an element sits in its parent's rectangle: anchors (fractions of the parent), offsets
// of its corners from them, a pivot, a turn about the view axis and a scale. World space is
// screen pixels (origin bottom-left). Layout is computed when read, so values read right after
// a change are current; ForceUpdate only makes the work happen now.
class RectTransform {
public:
    explicit RectTransform(Element& owner);
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    // The corners relative to their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    float RotationDegrees() const { return rotationDegrees_; }
    Vector3 Scale() const { return scale_; }

    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Counter-clockwise, since y grows upwards; -90 is a clockwise quarter turn.
    void SetRotationDegrees(float degrees);
    // (-1, 1, 1) mirrors left to right about the pivot.
    void SetScale(Vector3 value);
    // Anchors at a normalized area (x, y, width, height) of the parent, offsets zero.
    void SetArea(const Rect& area);

    // The rectangle in the element's own units, relative to its pivot.
    Rect LocalRect() const;
    // Local units to screen pixels.
    const Affine2D& LocalToWorld() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> WorldCorners() const;
    // The screen rectangle around those corners.
    Rect WorldBounds() const;

    // A screen point (pixels, origin bottom-left) in the element's local units, through every
    // turn and scale above it. False when it cannot be had (a zero scale, no canvas).
    bool ScreenToLocal(Vector2 screenPoint, const Camera* camera, Vector2& local) const;
    Vector2 LocalToScreen(Vector2 local, const Camera* camera) const;
    // Whether the screen point lies in LocalRect (edges included).
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;

    // Computes the layout now (ancestors first).
    void ForceUpdate() const;
    // Marks the layout stale, as a change of the values does.
    void SetDirty();

private:
    bool IsCurrent() const;
    void Recompute() const;
    void ComputeRoot() const;
    void ComputeInParent(const Rect& parentRect, const Affine2D& parentToWorld) const;

    Element& owner_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    float rotationDegrees_ = 0.0f;
    Vector3 scale_{1.0f, 1.0f, 1.0f};

    // The computed layout and what it was computed from.
    mutable bool dirty_ = true;
    mutable std::uint64_t stamp_ = 0;
    mutable std::uint64_t parentStamp_ = 0;
    mutable const RectTransform* computedParent_ = nullptr;
    mutable Vector2 computedScreenSize_;
    mutable float computedScaleFactor_ = 0.0f;
    mutable Rect rect_;
    mutable Affine2D localToWorld_;
};

}  // namespace qm
