#pragma once

#include "platform/ui/UIComponent.h"

namespace qm {

// Group settings for an element and everything below it: alpha multiplies what is drawn
// (nested groups multiply), a non-interactable group disables its controls, and a group that
// does not block raycasts lets the pointer through to what lies beneath.
class CanvasGroup : public UIComponent {
public:
    float Alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

protected:
    void Register(ElementParts& parts) override { ClaimPart(parts.group, this); }
    void Unregister(ElementParts& parts) override { ReleasePart(parts.group, this); }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace qm
