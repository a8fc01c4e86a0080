#pragma once

#include "platform/Rect.h"
#include "platform/ui/UIComponent.h"

namespace qm {

enum class AspectMode { None, FitInParent };

// Drives its element's rectangle: in fit-in-parent mode, the largest rectangle of the aspect
// ratio (width / height) that fits inside the parent, centred there.
class RatioFitter : public UIComponent {
public:
    AspectMode Mode() const { return mode_; }
    void SetMode(AspectMode mode);
    float AspectRatio() const { return aspectRatio_; }
    // Ratios that are not positive and finite are refused with a warning.
    void SetAspectRatio(float ratio);

    bool Driving() const;
    // The element's rectangle, in the parent's local units, given the parent's rectangle.
    Rect FittedRect(const Rect& parentRect) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void Register(ElementParts& parts) override { ClaimPart(parts.fitter, this); }
    void Unregister(ElementParts& parts) override { ReleasePart(parts.fitter, this); }

private:
    void MarkLayoutDirty();

    AspectMode mode_ = AspectMode::None;
    float aspectRatio_ = 1.0f;
};

}  // namespace qm
