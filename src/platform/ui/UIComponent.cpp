/*
 * Ties a component to its Element: creation caches the element and registers the component in its
 * parts, and destruction unregisters it.
 */
#include "platform/ui/UIComponent.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Element.h"

namespace qm {

void UIComponent::OnCreated() {
    element_ = dynamic_cast<Element*>(&Object());
    if (element_ == nullptr) {
        Log::Error("A UI component was added to '" + Object().Path() +
                   "', which is not a UI element; the component was removed.");
        Destroy();
        return;
    }
    Register(element_->parts_);
}

bool UIComponent::AcceptPositive(float value, std::string_view what, float kept) const {
    // NaN fails the comparison, while positive infinity passes it and needs the second check.
    if (value > 0.0f && std::isfinite(value)) {
        return true;
    }
    Log::Warning(Object().Path() + " was given the " + std::string(what) + " " +
                 std::to_string(value) + "; it keeps " + std::to_string(kept) + ".");
    return false;
}

void UIComponent::OnDestroyed() {
    // Null when OnCreated refused the object, in which case nothing was registered.
    if (element_ != nullptr) {
        Unregister(element_->parts_);
    }
}

}  // namespace qm
