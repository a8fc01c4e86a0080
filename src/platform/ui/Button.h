#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace qm {

// A clickable control: the click reaches OnClick's listeners when the button is interactable.
// Its element needs a raycast-target graphic to be hit.
class Button : public Selectable, public PointerClickHandler {
public:
    UIEvent<>& OnClick() { return onClick_; }
    void OnPointerClick(const PointerInfo& event) override;

private:
    UIEvent<> onClick_;
};

}  // namespace qm
