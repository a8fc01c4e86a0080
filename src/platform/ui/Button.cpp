/*
 * Passes a click on to the listeners unless the button is inactive or not interactable.
 */
#include "platform/ui/Button.h"

namespace qm {

void Button::OnPointerClick(const PointerInfo& /*event*/) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick_.Invoke();
    }
}

}  // namespace qm
