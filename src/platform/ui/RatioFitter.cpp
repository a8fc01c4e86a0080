/*
 * Supplies a fitted rectangle to the element's RectTransform, which uses it while Driving is true,
 * and marks that transform dirty when the answer may change.
 */
#include "platform/ui/RatioFitter.h"

#include "platform/ui/Element.h"
#include "platform/ui/RectFit.h"

namespace qm {

void RatioFitter::SetMode(AspectMode mode) {
    mode_ = mode;
    MarkLayoutDirty();
}

void RatioFitter::SetAspectRatio(float ratio) {
    if (AcceptPositive(ratio, "aspect ratio", aspectRatio_)) {
        aspectRatio_ = ratio;
        MarkLayoutDirty();
    }
}

bool RatioFitter::Driving() const {
    return mode_ == AspectMode::FitInParent && IsActiveAndEnabled();
}

Rect RatioFitter::FittedRect(const Rect& parentRect) const {
    return FitInside(parentRect, aspectRatio_);
}

// Driving depends on the enabled state, which the transform's staleness check does not look at, so
// enabling and disabling must mark it dirty.
void RatioFitter::OnEnabled() {
    MarkLayoutDirty();
}

void RatioFitter::OnDisabled() {
    MarkLayoutDirty();
}

void RatioFitter::MarkLayoutDirty() {
    GetElement().Transform().SetDirty();
}

}  // namespace qm
