#pragma once

#include "platform/Handle.h"
#include "platform/Vector2.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace qm {

class Element;

// A horizontal slider on its track element. The fill stretches from the track's left edge to
// the value; the handle keeps its width and is centred on the value. A press on the track
// jumps to it, a press on the handle keeps the grab offset, and a drag moves the value.
class Slider : public Selectable, public DragHandler {
public:
    Element* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(Element* fill);
    Element* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(Element* handle);

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    // A range with max below min is refused with a warning.
    void SetRange(float minValue, float maxValue);
    float Value() const { return value_; }
    // Clamped to the range; listeners hear only real changes.
    void SetValue(float value);
    // Without notifying the listeners.
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    UIEvent<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerInfo& event) override;
    void OnBeginDrag(const PointerInfo& event) override;
    void OnDrag(const PointerInfo& event) override;
    void OnEndDrag(const PointerInfo& event) override;
    bool UsesDragThreshold() const override { return false; }

protected:
    void OnEnabled() override;

private:
    bool Set(float value, bool notify);
    void UpdateVisuals();
    // The track-relative value (0..1) under a screen point, minus the grab offset.
    bool NormalizedAt(Vector2 screenPoint, const Camera* camera, float& normalized) const;
    void MoveTo(const PointerInfo& event);

    Handle<Element> fillRect_;
    Handle<Element> handleRect_;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    float grabOffset_ = 0.0f;
    UIEvent<float> onValueChanged_;
};

}  // namespace qm
