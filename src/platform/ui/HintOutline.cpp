/*
 * Builds the highlight drawn over a tap target from plain Image strips under a caller's layer. A
 * holder element is placed as a share of the layer's bounds, and its strips and marker are
 * anchored to that holder. Placing the holder again therefore carries the whole drawing along,
 * with nothing rebuilt. The holder must already be a child of the layer, since its parent supplies
 * the bounds.
 */
#include "platform/ui/HintOutline.h"

#include <array>

#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace qm {
namespace {

constexpr Color OutlineInk{1.0f, 0.93f, 0.72f, 0.9f};
constexpr Color GlowInk{1.0f, 0.88f, 0.55f, 0.28f};
constexpr Color MarkerInk{1.0f, 0.95f, 0.8f, 0.95f};
constexpr float OutlinePixels = 3.0f;
constexpr float GlowPixels = 9.0f;
constexpr float MarkerPixels = 16.0f;

// Both rectangles share one coordinate space, and `within` must have a non-zero size because it
// divides. In a layer 1000 wide starting at 0, a target at x 250 and 100 wide gives 0.25 and 0.1.
Rect Normalized(const Rect& rect, const Rect& within) {
    return {(rect.x - within.x) / within.width, (rect.y - within.y) / within.height,
            rect.width / within.width, rect.height / within.height};
}

Image& Stroke(Element& parent, const std::string& name, const Color& ink) {
    Image& image = parent.AddElement(name).AddBehaviour<Image>();
    image.SetColor(ink);
    // Graphics take raycasts by default, so without this the strokes could catch taps meant for
    // the target beneath.
    image.SetRaycastTarget(false);
    return image;
}

// A frame of `width` pixels just inside the parent's edges, as four strips: each strip's
// anchors and the directions its two offsets take the width in.
void Frame(Element& parent, const std::string& name, const Color& ink, float width) {
    struct Strip {
        Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    constexpr std::array<Strip, 4> Strips{{
        {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}},
        {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -1.0f}, {0.0f, 0.0f}},
        {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}},
        {{1.0f, 0.0f}, {1.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}},
    }};
    for (const Strip& strip : Strips) {
        RectTransform& transform = Stroke(parent, name, ink).GetElement().Transform();
        transform.SetAnchors(strip.anchorMin, strip.anchorMax);
        // For the top strip at width 9, the offsets run from -9 to 0 below the upper edge, so the
        // frame grows inwards.
        transform.SetOffsetMin({strip.offsetMin.x * width, strip.offsetMin.y * width});
        transform.SetOffsetMax({strip.offsetMax.x * width, strip.offsetMax.y * width});
    }
}

void Marker(Element& parent) {
    RectTransform& marker = Stroke(parent, "Marker", MarkerInk).GetElement().Transform();
    marker.SetArea({0.5f, 0.5f, 0.0f, 0.0f});
    // The area has no size, so these pixels alone size the marker, and it shows even in the
    // sizeless holder DrawMarker makes.
    marker.SetSizeDelta({MarkerPixels, MarkerPixels});
    marker.SetRotationDegrees(45.0f);
}

}  // namespace

Element& HintOutline::Draw(Element& layer, const std::string& name, const Rect& target,
                           bool marker) {
    Element& outline = layer.AddElement(name);
    Place(outline, target);
    Frame(outline, "Glow", GlowInk, GlowPixels);
    Frame(outline, "Edge", OutlineInk, OutlinePixels);
    if (marker) {
        Marker(outline);
    }
    return outline;
}

Element& HintOutline::DrawMarker(Element& layer, const std::string& name, Vector2 point) {
    Element& holder = layer.AddElement(name);
    Place(holder, {point.x, point.y, 0.0f, 0.0f});
    Marker(holder);
    return holder;
}

// Without a parent there are no bounds to measure against, and the element stays where it was.
void HintOutline::Place(Element& drawn, const Rect& target) {
    const Element* layer = drawn.ParentElement();
    if (layer != nullptr) {
        drawn.Transform().SetArea(Normalized(target, layer->Transform().WorldBounds()));
    }
}

}  // namespace qm
