/*
 * Finds, measures and prints live UI elements, and settles where a tap lands by asking the event
 * system instead of trusting rectangles. Find and TextOf share VisitTree, which stops as soon as
 * its callback returns true; Dump has its own walk because it also prints inactive elements.
 * TapPoint takes its candidates from ScreenBounds and its verdict from Reaches. TapPoint and Dump
 * update the canvases before measuring, while the other queries read the state as it stands.
 */
#include "platform/ui/UiProbe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace qm {
namespace {

// Compares whole names from the last segment backwards while climbing the parents. For "Menu/Play"
// the element must be named Play and its parent Menu; anything above that is not looked at.
// Running out of parents with segments left is a mismatch.
bool MatchesPathSuffix(const Element& element, const std::string& path) {
    std::string_view remaining(path);
    const GameObject* node = &element;
    while (node != nullptr) {
        const std::size_t slash = remaining.rfind('/');
        const std::string_view segment =
            slash == std::string_view::npos ? remaining : remaining.substr(slash + 1);
        if (node->Name() != segment) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        remaining = remaining.substr(0, slash);
        node = node->Parent();
    }
    return false;
}

// Visits a parent before its children. True means the callback ended the search, and it is passed
// up so that the remaining siblings are skipped too. An inactive element ends its branch
// unvisited.
bool VisitTree(Element& element, const std::function<bool(Element&)>& visit) {
    if (!element.ActiveInHierarchy()) {
        return false;
    }
    if (visit(element)) {
        return true;
    }
    for (const auto& child : element.Children()) {
        if (auto* childElement = dynamic_cast<Element*>(child.get());
            childElement != nullptr && VisitTree(*childElement, visit)) {
            return true;
        }
    }
    return false;
}

// A node counts as within itself, and a null node is within nothing.
bool IsWithin(const GameObject* node, const GameObject& ancestor) {
    for (; node != nullptr; node = node->Parent()) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

void UiProbe::VisitInDrawingOrder(const std::function<bool(Element&)>& visit) const {
    std::vector<Canvas*> canvases;
    Canvas::EnabledCanvases(engine_, canvases);
    for (Canvas* canvas : canvases) {
        if (auto* root = dynamic_cast<Element*>(&canvas->Object());
            root != nullptr && VisitTree(*root, visit)) {
            return;
        }
    }
}

Element* UiProbe::Find(const std::string& path) const {
    Element* found = nullptr;
    VisitInDrawingOrder([&](Element& element) {
        if (MatchesPathSuffix(element, path)) {
            found = &element;
        }
        // Ending the walk at the first match keeps a later one from replacing it.
        return found != nullptr;
    });
    return found;
}

// A rotated element gets the smallest upright rectangle around it: corners (0, 1), (1, 0), (2, 1)
// and (1, 2) give x 0, y 0, width 2, height 2. Starting from the first corner instead of zero
// keeps the origin out of the result.
Rect UiProbe::ScreenBounds(Element& element) const {
    const auto corners = element.Transform().WorldCorners();
    float xMin = corners[0].x;
    float xMax = corners[0].x;
    float yMin = corners[0].y;
    float yMax = corners[0].y;
    for (const Vector2& corner : corners) {
        xMin = std::min(xMin, corner.x);
        xMax = std::max(xMax, corner.x);
        yMin = std::min(yMin, corner.y);
        yMax = std::max(yMax, corner.y);
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

// The hit may be a descendant, such as a label on a button, and still counts. Without a current
// event system nothing can be reached.
bool UiProbe::Reaches(Element& element, Vector2 point) const {
    EventSystem* events = EventSystem::Current();
    RaycastHit hit;
    return events != nullptr && events->Raycast(point, hit) && IsWithin(hit.element, element);
}

std::optional<Vector2> UiProbe::TapPoint(Element& element) const {
    // Pending layout has to be applied first, or the bounds and the raycasts would use old
    // positions.
    Canvas::ForceUpdateCanvases(engine_);
    const Rect bounds = ScreenBounds(element);
    const Vector2 centre = bounds.Center();
    if (Reaches(element, centre)) {
        return centre;
    }
    // Candidates on a grid over the element, nearest to the centre first.
    constexpr int Steps = 24;
    std::vector<Vector2> candidates;
    candidates.reserve((Steps + 1) * (Steps + 1));
    // Both edges are included, giving 25 by 25 points: at a width of 240 the columns lie 10 apart,
    // from bounds.x to bounds.x + 240.
    for (int row = 0; row <= Steps; ++row) {
        for (int column = 0; column <= Steps; ++column) {
            candidates.push_back({bounds.x + bounds.width * static_cast<float>(column) / Steps,
                                  bounds.y + bounds.height * static_cast<float>(row) / Steps});
        }
    }
    // Points equally far from the centre keep their grid order, so the same layout gives the same
    // tap point.
    std::stable_sort(candidates.begin(), candidates.end(), [&](Vector2 a, Vector2 b) {
        return (a - centre).Length() < (b - centre).Length();
    });
    for (const Vector2& candidate : candidates) {
        if (Reaches(element, candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// An empty label still counts as text and ends the search, because only the presence of a value is
// tested. An inactive element gives nothing.
std::optional<std::string> UiProbe::TextOf(Element& element) const {
    std::optional<std::string> text;
    VisitTree(element, [&](Element& node) {
        if (auto* label = dynamic_cast<Text*>(node.GetGraphic())) {
            text = label->GetText();
        }
        return text.has_value();
    });
    return text;
}

void UiProbe::Dump(std::ostream& out) const {
    Canvas::ForceUpdateCanvases(engine_);
    std::vector<Canvas*> canvases;
    Canvas::EnabledCanvases(engine_, canvases);
    // A std::function, so that the lambda can call itself through the captured name.
    std::function<void(Element&, int)> dump = [&](Element& element, int depth) {
        const Rect bounds = ScreenBounds(element);
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << element.Name()
            << (element.ActiveSelf() ? "" : " [inactive]") << " (" << std::lround(bounds.x) << ", "
            << std::lround(bounds.y) << ", " << std::lround(bounds.width) << " x "
            << std::lround(bounds.height) << ")";
        if (auto* label = dynamic_cast<Text*>(element.GetGraphic())) {
            out << " \"" << label->GetText() << "\"";
        }
        out << '\n';
        for (const auto& child : element.Children()) {
            // Inactive children are printed with their mark; destroyed ones that are still listed
            // are left out.
            if (auto* childElement = dynamic_cast<Element*>(child.get());
                childElement != nullptr && !childElement->IsDestroyed()) {
                dump(*childElement, depth + 1);
            }
        }
    };
    for (Canvas* canvas : canvases) {
        if (auto* root = dynamic_cast<Element*>(&canvas->Object())) {
            dump(*root, 0);
        }
    }
}

}  // namespace qm
