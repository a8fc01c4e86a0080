/*
 * Marks what can be tapped while the hint is held. Each LateUpdate decides whether the hint is
 * wanted, walks the play area for elements a tap would reach, and compares their rectangles with
 * shown_, the list drawn last. Only a difference makes Show discard the old layer and build a new
 * one under the canvas. Until Attach supplies a play area, nothing is collected.
 */
#include "session/HotspotHint.h"

#include <array>

#include "platform/Engine.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace qm {
namespace {

constexpr Color OutlineInk{1.0f, 0.93f, 0.72f, 0.9f};
constexpr Color GlowInk{1.0f, 0.88f, 0.55f, 0.28f};
constexpr Color MarkerInk{1.0f, 0.95f, 0.8f, 0.95f};
constexpr float OutlinePixels = 3.0f;
// The glow is drawn first and the 3 pixel edge over it, so 6 pixels of glow stay visible inside
// the edge.
constexpr float GlowPixels = 9.0f;
constexpr float MarkerPixels = 16.0f;

// A rectangle at (480, 270) of size 960 x 540 within (0, 0, 1920, 1080) becomes (0.25, 0.25, 0.5,
// 0.5). `within` must have a width and height other than zero.
Rect Normalized(const Rect& rect, const Rect& within) {
    return {(rect.x - within.x) / within.width, (rect.y - within.y) / within.height,
            rect.width / within.width, rect.height / within.height};
}

Image& Stroke(Element& parent, const std::string& name, const Color& ink) {
    Image& image = parent.AddElement(name).AddBehaviour<Image>();
    image.SetColor(ink);
    // The strokes lie above the elements they mark. If they took raycasts, they would catch the
    // taps, and TapReaches would find them instead of the target.
    image.SetRaycastTarget(false);
    return image;
}

// A frame of `width` pixels just inside the parent's edges, as four strips: each strip's
// anchors and the directions its two offsets take the width in.
void Frame(Element& parent, const std::string& name, const Color& ink, float width) {
    struct Strip {
        Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    // The second strip is the top one: with a width of 3, its offsets run from -3 to 0 against the
    // top edge, so it grows inward.
    constexpr std::array<Strip, 4> Strips{{
        {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}},
        {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -1.0f}, {0.0f, 0.0f}},
        {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}},
        {{1.0f, 0.0f}, {1.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}},
    }};
    for (const Strip& strip : Strips) {
        RectTransform& transform = Stroke(parent, name, ink).GetElement().Transform();
        transform.SetAnchors(strip.anchorMin, strip.anchorMax);
        transform.SetOffsetMin({strip.offsetMin.x * width, strip.offsetMin.y * width});
        transform.SetOffsetMax({strip.offsetMax.x * width, strip.offsetMax.y * width});
    }
}

}  // namespace

void HotspotHint::Attach(Element& playArea, std::function<bool()> available) {
    playArea_ = &playArea;
    available_ = std::move(available);
}

bool HotspotHint::Held() {
    const Input& input = GetEngine().GetInput();
    return input.KeyHeld(Key::Space) || input.TouchesDown() >= 2;
}

void HotspotHint::LateUpdate() {
    // The handle is tested first because Targets dereferences it. A missing `available` callback
    // counts as permission.
    const bool wanted = playArea_ && Held() && (!available_ || available_());
    const std::vector<Rect> targets = wanted ? Targets() : std::vector<Rect>{};
    // Letting go gives an empty list, which differs from a drawn one and so clears the layer.
    // While nothing moves, the layer is left alone.
    if (targets != shown_) {
        Show(targets);
    }
}

void HotspotHint::OnDisabled() {
    // Also empties shown_, so the next LateUpdate that finds targets draws them afresh.
    Show({});
}

std::vector<Rect> HotspotHint::Targets() const {
    std::vector<Rect> found;
    Element& area = *playArea_;
    // The ancestors are checked once here; on the way down, Collect needs only each element's own
    // flag.
    if (area.ActiveInHierarchy()) {
        Collect(area, found);
    }
    return found;
}

void HotspotHint::Collect(Element& element, std::vector<Rect>& found) const {
    // Leaves out the whole subtree, whereas an element that merely fails the tests below still has
    // its children searched.
    if (!element.ActiveSelf() || element.IsDestroyed()) {
        return;
    }
    const Graphic* graphic = element.GetGraphic();
    // TapReaches comes last because it may cast 64 rays for one element.
    if (graphic != nullptr && graphic->RaycastTarget() && graphic->IsActiveAndEnabled() &&
        EventSystem::ActsOnTap(element) && !EventSystem::IsBackdrop(element) &&
        TapReaches(element)) {
        found.push_back(element.Transform().WorldBounds());
    }
    for (const auto& child : element.Children()) {
        if (auto* childElement = dynamic_cast<Element*>(child.get())) {
            Collect(*childElement, found);
        }
    }
}

// A tap somewhere on it reaches it, not something drawn over it. The points form a grid fine
// enough to land on the ink of a letter whose middle is a hollow that taps pass through.
bool HotspotHint::TapReaches(const Element& target) const {
    EventSystem* events = EventSystem::Current();
    if (events == nullptr) {
        return false;
    }
    const Rect bounds = target.Transform().WorldBounds();
    constexpr int GridSide = 8;
    for (int row = 0; row < GridSide; ++row) {
        for (int column = 0; column < GridSide; ++column) {
            // Samples cell centres: for a width of 80 they lie 5, 15 and so on up to 75 from the
            // left, never on the border.
            const Vector2 point{bounds.x + (column + 0.5f) / GridSide * bounds.width,
                                bounds.y + (row + 0.5f) / GridSide * bounds.height};
            RaycastHit hit;
            // The hit element is first resolved to the one that would handle the tap, and that one
            // must be the target.
            if (events->Raycast(point, hit) && EventSystem::TapTargetAt(hit.element) == &target) {
                return true;
            }
        }
    }
    return false;
}

void HotspotHint::Show(const std::vector<Rect>& targets) {
    if (Element* old = layer_.Get()) {
        old->SetActive(false);
        old->Destroy();
    }
    layer_.Reset();
    // Recorded before the early return, so an empty list is remembered too and LateUpdate does not
    // call Show again every frame.
    shown_ = targets;
    if (targets.empty()) {
        return;
    }
    // The hint must sit on an Element, as PlayAreaCanvas::Create arranges.
    auto* canvas = dynamic_cast<Element*>(&Object());
    Element& layer = canvas->AddElement(LayerName);
    // The stage camera draws only the UI layer, so the new element must take over the canvas's
    // layer to be seen.
    layer.SetLayer(canvas->Layer());
    layer.Transform().SetArea({0.0f, 0.0f, 1.0f, 1.0f});
    layer_ = &layer;
    const Rect layerBounds = layer.Transform().WorldBounds();
    for (const Rect& target : targets) {
        DrawOutline(layer, target, layerBounds);
    }
}

void HotspotHint::DrawOutline(Element& layer, const Rect& target, const Rect& layerBounds) {
    Element& outline = layer.AddElement(OutlineName);
    outline.Transform().SetArea(Normalized(target, layerBounds));
    Frame(outline, "Glow", GlowInk, GlowPixels);
    Frame(outline, "Edge", OutlineInk, OutlinePixels);
    RectTransform& marker = Stroke(outline, "Marker", MarkerInk).GetElement().Transform();
    // An area of no size at the centre leaves the size to the delta alone: a 16 pixel square,
    // turned into a diamond by the rotation.
    marker.SetArea({0.5f, 0.5f, 0.0f, 0.0f});
    marker.SetSizeDelta({MarkerPixels, MarkerPixels});
    marker.SetRotationDegrees(45.0f);
}

}  // namespace qm
