#pragma once

#include "platform/ui/UIComponent.h"

namespace qm {

// Clips the drawing and the raycasts of the element's descendants to its rectangle (not its
// own graphic). Masks nest: a child sees the intersection.
class RectMask : public UIComponent {
protected:
    void Register(ElementParts& parts) override { ClaimPart(parts.mask, this); }
    void Unregister(ElementParts& parts) override { ReleasePart(parts.mask, this); }
};

}  // namespace qm
