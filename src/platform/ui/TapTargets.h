#pragma once

#include <optional>
#include <vector>

#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace qm {

class Element;

// What a tap would act on, as a player sees the screen: enabled raycast targets that click or
// drag, where some point of them takes the tap rather than something drawn over them. The
// hotspot hint outlines them and the focus moves between them.
class TapTargets {
public:
    struct Target {
        Element* element = nullptr;
        Rect bounds;            // screen pixels, origin bottom-left
        Vector2 point;          // where a tap reaches it
        bool backdrop = false;  // nearly as large as its canvas: a tap anywhere, no thing
    };

    // The targets under `root`, in drawing order; backdrops only when asked for.
    static void Collect(Element& root, bool withBackdrops, std::vector<Target>& found);
    // Whether it takes taps itself: an active raycast-target graphic that clicks or drags.
    static bool Tappable(const Element& element);
    // A point where a tap reaches it, from a grid fine enough to land on the ink of a letter
    // whose middle is a hollow that taps pass through; nothing when it is covered everywhere.
    static std::optional<Vector2> ReachingPoint(const Element& element);
    // Whether a tap at that point reaches it.
    static bool Reaches(const Element& element, Vector2 point);
};

}  // namespace qm
