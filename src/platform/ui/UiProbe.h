#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace qm {

class Element;
class Engine;

// How scripts and tests see the UI as a player does: elements by name or by the last segments
// of their path, where they are on screen, where a tap would really land, and their text.
class UiProbe {
public:
    explicit UiProbe(Engine& engine) : engine_(engine) {}

    // The first active element in drawing order whose name, or whose last path segments,
    // match `path` ("NewGame", "Current Frame/ContinueNarration").
    Element* Find(const std::string& path) const;
    // Screen rectangle (pixels, origin bottom-left) around the element's corners.
    Rect ScreenBounds(Element& element) const;
    // The point nearest the element's centre where a tap reaches the element (or a child of
    // it), as a person aims at the visible ink; nothing when no point of it can be tapped.
    std::optional<Vector2> TapPoint(Element& element) const;
    // The element's own text, else the text of its first descendant that has one.
    std::optional<std::string> TextOf(Element& element) const;

    // Names, active flags, screen rectangles and texts of every canvas tree.
    void Dump(std::ostream& out) const;

private:
    void VisitInDrawingOrder(const std::function<bool(Element&)>& visit) const;
    bool Reaches(Element& element, Vector2 point) const;

    Engine& engine_;
};

}  // namespace qm
