/*
 * Finds the elements a tap can act on by walking the element tree and testing candidates with real
 * raycasts. Collect enters the tree, Tappable screens each active element cheaply, and
 * ReachingPoint then looks for a screen point where Reaches confirms that the tap ends up at that
 * element. The raycasts need a current event system; without one nothing is found.
 */
#include "platform/ui/TapTargets.h"

#include <algorithm>
#include <array>

#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace qm {
namespace {

void CollectUnder(Element& element, bool withBackdrops, std::vector<TapTargets::Target>& found) {
    if (!element.ActiveSelf() || element.IsDestroyed()) {
        return;
    }
    // Failing this test, or having no reachable point, does not end the walk: the children are
    // still visited, after their parent.
    if (TapTargets::Tappable(element)) {
        const bool backdrop = EventSystem::IsBackdrop(element);
        if (!backdrop || withBackdrops) {
            if (const std::optional<Vector2> point = TapTargets::ReachingPoint(element)) {
                found.push_back({&element, element.Transform().WorldBounds(), *point, backdrop});
            }
        }
    }
    for (const auto& child : element.Children()) {
        if (auto* childElement = dynamic_cast<Element*>(child.get())) {
            CollectUnder(*childElement, withBackdrops, found);
        }
    }
}

}  // namespace

void TapTargets::Collect(Element& root, bool withBackdrops, std::vector<Target>& found) {
    // The walk below checks just each element's own active flag, so inactive ancestors of the root
    // have to be ruled out here. Results are appended to what the list already holds.
    if (root.ActiveInHierarchy()) {
        CollectUnder(root, withBackdrops, found);
    }
}

bool TapTargets::Tappable(const Element& element) {
    const Graphic* graphic = element.GetGraphic();
    return graphic != nullptr && graphic->RaycastTarget() && graphic->IsActiveAndEnabled() &&
           EventSystem::ActsOnTap(element);
}

bool TapTargets::Reaches(const Element& element, Vector2 point) {
    EventSystem* events = EventSystem::Current();
    RaycastHit hit;
    return events != nullptr && events->Raycast(point, hit) &&
           EventSystem::TapTargetAt(hit.element) == &element;
}

std::optional<Vector2> TapTargets::ReachingPoint(const Element& element) {
    const Rect bounds = element.Transform().WorldBounds();
    const Vector2 centre = bounds.Center();
    if (Reaches(element, centre)) {
        return centre;
    }
    constexpr int GridSide = 8;
    std::array<Vector2, GridSide * GridSide> grid;
    for (int row = 0; row < GridSide; ++row) {
        for (int column = 0; column < GridSide; ++column) {
            // Samples sit at cell centres, off the edges: for a width of 800 the columns fall at
            // 50, 150 and so on up to 750.
            grid[row * GridSide + column] = {
                bounds.x + (static_cast<float>(column) + 0.5f) / GridSide * bounds.width,
                bounds.y + (static_cast<float>(row) + 0.5f) / GridSide * bounds.height};
        }
    }
    // Nearest the centre first, where a player aims.
    std::stable_sort(grid.begin(), grid.end(), [&](Vector2 a, Vector2 b) {
        return (a - centre).Length() < (b - centre).Length();
    });
    // Stops at the first success; a fully covered element costs 65 raycasts, counting the centre.
    for (const Vector2& point : grid) {
        if (Reaches(element, point)) {
            return point;
        }
    }
    return std::nullopt;
}

}  // namespace qm
