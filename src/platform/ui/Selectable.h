#pragma once

#include "platform/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/TintColors.h"
#include "platform/ui/UIComponent.h"

namespace qm {

class Graphic;

// Base of the controls: an interactable flag (also off inside a non-interactable canvas
// group) and a colour-tint transition of its target graphic through the states normal,
// highlighted (pointer over it), pressed, selected (last pressed) and disabled.
class Selectable : public UIComponent,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // The own flag and every canvas group above.
    bool IsInteractable() const;
    // Whether the keyboard's and the pad's focus stops on it (a control they reach another way,
    // such as the menu button that Escape and Start open, need not).
    bool Navigable() const { return navigable_; }
    void SetNavigable(bool navigable) { navigable_ = navigable; }

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition);
    const TintColors& Colors() const { return colors_; }
    void SetColors(const TintColors& colors);
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentState() const;

    void OnPointerDown(const PointerInfo& event) override;
    void OnPointerUp(const PointerInfo& event) override;
    void OnPointerEnter(const PointerInfo& event) override;
    void OnPointerExit(const PointerInfo& event) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    double NextUpdateDue() const override;
    void Update() override;

private:
    Color StateColor(SelectionState state) const;
    void StartTint(bool instant);

    bool interactable_ = true;
    bool navigable_ = true;
    Transition transition_ = Transition::ColorTint;
    TintColors colors_;
    Handle<Graphic> targetGraphic_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    SelectionState shownState_ = SelectionState::Normal;
    Color tintFrom_;
    Color tintTo_;
    float tintElapsed_ = 0.0f;
    bool fading_ = false;
};

}  // namespace qm
