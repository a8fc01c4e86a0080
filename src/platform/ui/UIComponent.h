#pragma once

#include <string_view>

#include "platform/Behaviour.h"
#include "platform/ui/ElementParts.h"

namespace qm {

class Element;

// Base of the UI components: a behaviour that lives on an Element. Added to an object that is
// not an element it logs an error and destroys itself.
class UIComponent : public Behaviour {
public:
    Element& GetElement() const { return *element_; }

protected:
    // Subclasses that override these call them first.
    void OnCreated() override;
    void OnDestroyed() override;

    // Claim or release this component's slot among the element's parts.
    virtual void Register(ElementParts& /*parts*/) {}
    virtual void Unregister(ElementParts& /*parts*/) {}

    // True for a positive, finite value; otherwise false with a warning that `kept` stays.
    bool AcceptPositive(float value, std::string_view what, float kept) const;

    // False when another component holds the slot already.
    template <typename Component>
    static bool ClaimPart(Component*& slot, Component* self) {
        if (slot != nullptr && slot != self) {
            return false;
        }
        slot = self;
        return true;
    }
    template <typename Component>
    static void ReleasePart(Component*& slot, const Component* self) {
        if (slot == self) {
            slot = nullptr;
        }
    }

private:
    Element* element_ = nullptr;
};

}  // namespace qm
