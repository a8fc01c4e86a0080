#pragma once

#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/ui/ElementParts.h"
#include "platform/ui/RectTransform.h"

namespace qm {

class Canvas;
class Graphic;

// A node of the UI tree: a GameObject with a rect transform. It carries at most one graphic and
// any number of UI components, added as behaviours (AddBehaviour<Image>(), AddBehaviour<Button>()).
class Element : public GameObject {
public:
    Element(Engine& engine, std::string name);

    RectTransform& Transform() { return transform_; }
    const RectTransform& Transform() const { return transform_; }

    // The parent when it is an element; null at a canvas root or under a plain object.
    Element* ParentElement() const;
    // The canvas of this element's tree: on this element or the nearest ancestor.
    Canvas* RootCanvas() const;

    const ElementParts& Parts() const { return parts_; }
    Graphic* GetGraphic() const { return parts_.graphic; }

    // A new child element on this element's layer.
    Element& AddElement(std::string name);
    // FindPath, as an element: "Current Frame/NewGame".
    Element* FindElement(std::string_view path) const;

private:
    friend class UIComponent;

    RectTransform transform_;
    ElementParts parts_;
    mutable const GameObject* cachedParent_ = nullptr;
    mutable Element* cachedParentElement_ = nullptr;
};

}  // namespace qm
