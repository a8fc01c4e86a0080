/*
 * Derives a control's state from its flags, the canvas groups above it and the event system's
 * selection, and tints the target graphic to match. The pointer handlers just set flags;
 * NextUpdateDue compares the derived state with the one last shown and asks for an update when
 * they differ. Update then starts a fade through StartTint and advances it frame by frame. Setters
 * that change the look, and enabling or disabling, go through StartTint at once without a fade.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace qm {
namespace {

Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Color Scaled(const Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}

}  // namespace

bool Selectable::IsInteractable() const {
    if (!interactable_) {
        return false;
    }
    for (const Element* element = &GetElement(); element != nullptr;
         element = element->ParentElement()) {
        // A disabled group does not count, and the walk goes on past groups that allow
        // interaction, so one blocking group at any height is enough.
        const CanvasGroup* group = element->Parts().group;
        if (group != nullptr && group->IsActiveAndEnabled() && !group->Interactable()) {
            return false;
        }
    }
    return true;
}

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    // StartTint leaves the graphic alone when the transition is None, so the last state's tint has
    // to be reset here.
    if (Graphic* target = targetGraphic_.Get();
        target != nullptr && transition == Transition::None) {
        target->SetTint({});
    }
    StartTint(true);
}

void Selectable::SetColors(const TintColors& colors) {
    colors_ = colors;
    StartTint(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The graphic being let go would otherwise keep the tint of the last state, since later fades
    // reach just the new target.
    if (Graphic* previous = targetGraphic_.Get(); previous != nullptr && previous != graphic) {
        previous->SetTint({});
    }
    targetGraphic_ = graphic;
    StartTint(true);
}

// The order of the tests is the priority: a pressed control under the pointer is Pressed, and a
// selected one stays Selected rather than Highlighted while the pointer is over it.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointerDown_) {
        return SelectionState::Pressed;
    }
    const EventSystem* events = EventSystem::Current();
    if (events != nullptr && events->Selected() == this) {
        return SelectionState::Selected;
    }
    return pointerInside_ ? SelectionState::Highlighted : SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal:
            return colors_.normal;
        case SelectionState::Highlighted:
            return colors_.highlighted;
        case SelectionState::Pressed:
            return colors_.pressed;
        case SelectionState::Selected:
            return colors_.selected;
        case SelectionState::Disabled:
            return colors_.disabled;
    }
    return colors_.normal;
}

void Selectable::OnPointerDown(const PointerInfo& /*event*/) {
    pointerDown_ = true;
}

void Selectable::OnPointerUp(const PointerInfo& /*event*/) {
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(const PointerInfo& /*event*/) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(const PointerInfo& /*event*/) {
    pointerInside_ = false;
}

void Selectable::OnEnabled() {
    StartTint(true);
}

void Selectable::OnDisabled() {
    // Cleared before StartTint, which reads them through CurrentState; otherwise a control
    // disabled in mid-press would still count as pressed when enabled again.
    pointerDown_ = false;
    pointerInside_ = false;
    StartTint(true);
}

double Selectable::NextUpdateDue() const {
    // Polling the state catches changes that call nothing here, such as SetInteractable, a group
    // above or a new selection.
    return fading_ || CurrentState() != shownState_ ? DueNow : DueNever;
}

void Selectable::Update() {
    if (CurrentState() != shownState_) {
        StartTint(false);
    }
    Graphic* target = targetGraphic_.Get();
    if (!fading_ || target == nullptr) {
        return;
    }
    tintElapsed_ += static_cast<float>(GetEngine().UnscaledDeltaTime());
    const float duration = colors_.fadeDuration;
    // With a duration of 0.2 and 0.05 elapsed, progress is 0.25. The cap at 1 makes the last step
    // land on the end colour and end the fade.
    const float progress = duration > 0.0f ? std::min(1.0f, tintElapsed_ / duration) : 1.0f;
    target->SetTint(Lerp(tintFrom_, tintTo_, progress));
    fading_ = progress < 1.0f;
}

// Fades the target graphic's tint towards the colour of the current state.
void Selectable::StartTint(bool instant) {
    shownState_ = IsDestroyed() ? SelectionState::Normal : CurrentState();
    Graphic* target = targetGraphic_.Get();
    if (transition_ != Transition::ColorTint || target == nullptr) {
        fading_ = false;
        return;
    }
    // Starting from the tint now on the graphic lets a fade interrupted by another state change
    // carry on without a jump.
    tintFrom_ = target->Tint();
    tintTo_ = Scaled(StateColor(shownState_), colors_.colorMultiplier);
    tintElapsed_ = 0.0f;
    fading_ = !instant && colors_.fadeDuration > 0.0f;
    if (!fading_) {
        target->SetTint(tintTo_);
    }
}

}  // namespace qm
