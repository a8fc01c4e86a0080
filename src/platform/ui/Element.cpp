/*
 * Links elements into a tree on top of plain game objects. Walks towards the root go through
 * ParentElement, which repeats its dynamic_cast only when the parent pointer has changed, and they
 * end at the first parent that is not an element.
 */
#include "platform/ui/Element.h"

namespace qm {

Element::Element(Engine& engine, std::string name)
    : GameObject(engine, std::move(name)), transform_(*this) {}

Element* Element::ParentElement() const {
    if (Parent() != cachedParent_) {
        cachedParent_ = Parent();
        cachedParentElement_ = dynamic_cast<Element*>(Parent());
    }
    return cachedParentElement_;
}

Canvas* Element::RootCanvas() const {
    for (const Element* element = this; element != nullptr; element = element->ParentElement()) {
        if (element->parts_.canvas != nullptr) {
            return element->parts_.canvas;
        }
    }
    return nullptr;
}

Element& Element::AddElement(std::string name) {
    Element& child = AddChild<Element>(std::move(name));
    child.SetLayer(Layer());
    return child;
}

Element* Element::FindElement(std::string_view path) const {
    // Null both when nothing is found and when the path leads to a plain object.
    return dynamic_cast<Element*>(FindPath(path));
}

}  // namespace qm
