#pragma once

#include <string>

#include "platform/Rect.h"

namespace qm {

class Element;

// How the game points at something a tap acts on: a soft glow and an edge just inside its
// rectangle and a small marker at its middle. The hotspot hint draws one for every target,
// the focus one for the focused target; none of it takes taps.
class HintOutline {
public:
    // A child of `layer`, named `name`, around `target` (screen pixels, origin bottom-left).
    // Without the marker it leaves a label inside it readable.
    static Element& Draw(Element& layer, const std::string& name, const Rect& target,
                         bool marker = true);
    // Just the marker, centred on `point`: the pad's free cursor.
    static Element& DrawMarker(Element& layer, const std::string& name, Vector2 point);
    // Moves an outline or a marker drawn here onto another rectangle or point (a rectangle of
    // no size).
    static void Place(Element& drawn, const Rect& target);
};

}  // namespace qm
