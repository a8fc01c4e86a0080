/*
 * Offers a rectangle of a set aspect ratio fitted inside the parent's, meant to apply while
 * Driving() is true. Changing the mode or ratio and switching the component on or off mark the
 * element's transform dirty, because each can change that answer.
 */
#include "platform/ui/AspectRatioFitter.h"

#include "platform/ui/Element.h"
#include "platform/ui/RectFit.h"

namespace qm {

void AspectRatioFitter::SetMode(AspectMode mode) {
    mode_ = mode;
    MarkLayoutDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    if (AcceptPositive(ratio, "aspect ratio", aspectRatio_)) {
        aspectRatio_ = ratio;
        MarkLayoutDirty();
    }
}

bool AspectRatioFitter::Driving() const {
    return mode_ == AspectMode::FitInParent && IsActiveAndEnabled();
}

Rect AspectRatioFitter::FittedRect(const Rect& parentRect) const {
    return FitInside(parentRect, aspectRatio_);
}

void AspectRatioFitter::OnEnabled() {
    MarkLayoutDirty();
}

void AspectRatioFitter::OnDisabled() {
    MarkLayoutDirty();
}

void AspectRatioFitter::MarkLayoutDirty() {
    GetElement().Transform().SetDirty();
}

}  // namespace qm
