#pragma once

#include <functional>
#include <utility>

#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIComponent.h"

namespace qm {

// Asks for what a hotspot leads to while the mouse rests on it, so that its page is decoded
// by the time the click comes.
class HoverAskAhead : public UIComponent, public PointerEnterHandler {
public:
    explicit HoverAskAhead(std::function<void()> askAhead) : askAhead_(std::move(askAhead)) {}
    void OnPointerEnter(const PointerInfo& event) override;

private:
    std::function<void()> askAhead_;
};

}  // namespace qm
