/*
 * Turns presses and drags on a track into a value, and the value into the anchors of the fill and
 * handle. OnPointerDown settles the grab offset, then MoveTo maps the screen point to a track
 * fraction and on to the range. Value changes go through Set, which clamps, moves the visuals and
 * then notifies if asked.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/ui/Element.h"
#include "platform/ui/PointerInfo.h"

namespace qm {
void Slider::SetFillRect(Element* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(Element* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Slider::SetRange(float minValue, float maxValue) {
    // Written as a negation so that a NaN bound is refused as well. Equal bounds are accepted.
    if (!(maxValue >= minValue)) {
        Log::Warning("Slider '" + GetElement().Path() + "' was given the range " +
                     std::to_string(minValue) + " to " + std::to_string(maxValue) +
                     "; it keeps its range.");
        return;
    }
    minValue_ = minValue;
    maxValue_ = maxValue;
    // Pulls the value into the new range: 0.8 becomes 0.5 under 0 to 0.5, and listeners hear of
    // it.
    Set(value_, true);
    // Set returns early for an unchanged value, yet its place may have moved: 0.5 sits at 0.5 in 0
    // to 1 but at 0.25 in 0 to 2.
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

bool Slider::Set(float value, bool notify) {
    // NaN and infinity fall back to the current value, which then counts as no change.
    const float clamped = std::isfinite(value) ? std::clamp(value, minValue_, maxValue_) : value_;
    if (clamped == value_) {
        return false;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        // The value and visuals are already updated here, so a listener reads the new state.
        onValueChanged_.Invoke(value_);
    }
    return true;
}

// The fill reaches from the track's left edge to the value; the handle keeps its anchored
// width and is centred on the value.
void Slider::UpdateVisuals() {
    const float normalized = NormalizedValue();
    if (Element* fill = fillRect_.Get()) {
        RectTransform& transform = fill->Transform();
        transform.SetAnchors({0.0f, transform.AnchorMin().y},
                             {normalized, transform.AnchorMax().y});
    }
    if (Element* handle = handleRect_.Get()) {
        RectTransform& transform = handle->Transform();
        // The width is read back from the current anchors: 0.4 to 0.6 gives a half width of 0.1,
        // so a value at 0.75 puts them at 0.65 and 0.85.
        const float halfWidth = (transform.AnchorMax().x - transform.AnchorMin().x) * 0.5f;
        transform.SetAnchors({normalized - halfWidth, transform.AnchorMin().y},
                             {normalized + halfWidth, transform.AnchorMax().y});
    }
}

bool Slider::NormalizedAt(Vector2 screenPoint, const Camera* camera, float& normalized) const {
    const RectTransform& track = GetElement().Transform();
    Vector2 local;
    const Rect rect = track.LocalRect();
    if (rect.width <= 0.0f || !track.ScreenToLocal(screenPoint, camera, local)) {
        return false;
    }
    // Local x is relative to the pivot, hence the subtraction: a track 200 wide with rect.x at
    // -100 puts local 50 at 0.75. The result can lie outside 0 to 1; MoveTo clamps it after taking
    // off the grab offset.
    normalized = (local.x - rect.x) / rect.width;
    return true;
}

void Slider::MoveTo(const PointerInfo& event) {
    float normalized = 0.0f;
    if (IsInteractable() && NormalizedAt(event.position, event.PressCamera(), normalized)) {
        Set(minValue_ + std::clamp(normalized - grabOffset_, 0.0f, 1.0f) * (maxValue_ - minValue_),
            true);
    }
}

void Slider::OnPointerDown(const PointerInfo& event) {
    Selectable::OnPointerDown(event);
    // Without this reset, the offset of an earlier handle grab would shift a press on the track.
    grabOffset_ = 0.0f;
    const Element* handle = handleRect_.Get();
    float normalized = 0.0f;
    if (handle != nullptr &&
        handle->Transform().ContainsScreenPoint(event.position, event.PressCamera()) &&
        NormalizedAt(event.position, event.PressCamera(), normalized)) {
        // Grabbing at 0.53 with the value at 0.5 stores 0.03, so a drag to 0.63 gives 0.6 and the
        // handle does not jump.
        grabOffset_ = normalized - NormalizedValue();
        return;
    }
    MoveTo(event);
}

void Slider::OnBeginDrag(const PointerInfo& event) {
    MoveTo(event);
}

void Slider::OnDrag(const PointerInfo& event) {
    MoveTo(event);
}

void Slider::OnEndDrag(const PointerInfo& /*event*/) {}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    UpdateVisuals();
}

}  // namespace qm
