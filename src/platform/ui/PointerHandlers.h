#pragma once

#include "platform/Vector2.h"

namespace qm {

class Camera;
struct PointerInfo;

// Interfaces a UI behaviour implements to take part in pointer events. The event system sends
// each event to the enabled behaviours of the nearest element, from the one hit upwards, that
// has a behaviour for it.

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerInfo& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerInfo& event) = 0;
};

// Released over the element it was pressed on, without a drag taking the press away.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerInfo& event) = 0;
};

// Enter and exit go to every element between the one hit and the root.
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerInfo& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerInfo& event) = 0;
};

// A drag begins once the pointer has moved the event system's threshold from its press (at
// once when the handler wants no threshold). Only the pointer that began it reaches Drag and
// EndDrag; a handler that is disabled or destroyed meanwhile hears nothing more.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerInfo& event) = 0;
    virtual void OnDrag(const PointerInfo& event) = 0;
    virtual void OnEndDrag(const PointerInfo& event) = 0;
    virtual bool UsesDragThreshold() const { return true; }
};

// Narrows a raycast hit on its element (or any element below it) to the points it accepts.
class HitTestFilter {
public:
    virtual ~HitTestFilter() = default;
    virtual bool AcceptsHit(Vector2 screenPoint, const Camera* camera) = 0;
};

}  // namespace qm
