#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/HintOutline.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace qm {
namespace {

// Targets whose tops lie this close (a share of the screen's height) count as one row.
constexpr float RowShare = 0.04f;
// A pointer that leaves the screen hovers over nothing.
constexpr Vector2 Away{-100000.0f, -100000.0f};

bool Navigable(const Element& element) {
    const auto* selectable = element.GetBehaviour<Selectable>();
    return selectable == nullptr || selectable->Navigable();
}

// Something that is lifted and carried rather than tapped.
bool OnlyDrags(const Element& element) {
    bool drags = false;
    bool clicks = false;
    for (const auto& behaviour : element.Behaviours()) {
        if (!behaviour->IsActiveAndEnabled()) {
            continue;
        }
        drags = drags || dynamic_cast<const DragHandler*>(behaviour.get()) != nullptr;
        clicks = clicks || dynamic_cast<const PointerClickHandler*>(behaviour.get()) != nullptr;
    }
    return drags && !clicks;
}

Slider* SliderOf(const Element& element) {
    auto* slider = element.GetBehaviour<Slider>();
    return slider != nullptr && slider->IsActiveAndEnabled() && slider->IsInteractable() ? slider
                                                                                         : nullptr;
}

// Whether `inner` lies within `outer` (a pixel's rounding allowed).
bool Encloses(const Rect& outer, const Rect& inner) {
    constexpr float Slack = 1.0f;
    return inner.XMin() >= outer.XMin() - Slack && inner.XMax() <= outer.XMax() + Slack &&
           inner.YMin() >= outer.YMin() - Slack && inner.YMax() <= outer.YMax() + Slack;
}

float Along(const Rect& rect, bool horizontal, bool far) {
    if (horizontal) {
        return far ? rect.XMax() : rect.XMin();
    }
    return far ? rect.YMax() : rect.YMin();
}

}  // namespace

const std::vector<PointerEvent>& FocusNavigator::Process() {
    played_.clear();
    Input& input = engine_.GetInput();
    const bool wasShowing = showing_;
    if (!input.Navigating()) {
        if (wasShowing) {
            Hide();
        }
        return played_;
    }
    showing_ = true;
    KeepFocus();
    const std::optional<Direction> step = DirectionStep();
    // The press that brings the focus back only shows where it stands.
    if (wasShowing || focused_.Get() == nullptr) {
        MoveCursor();
        if (lifting_) {
            Carry();
        } else if (step && cursorMode_) {
            cursorMode_ = false;
            FocusNear(cursor_);
        } else if (step && !StepSlider(*step)) {
            Step(*step);
        }
        if (input.KeyWentDown(Key::Confirm)) {
            Confirm();
        } else if (down_ && !lifting_ && !input.KeyHeld(Key::Confirm)) {
            Release();
        }
        if (lifting_ && input.KeyWentDown(Key::Escape)) {
            Release();
            input.ConsumeKey(Key::Escape);
        }
    }
    // The pad's pointer rests on the focus, so that it shows as hovered.
    if (!cursorMode_ && !down_ && focused_.Get() != nullptr) {
        MovePointer(FocusPoint());
    }
    Draw();
    return played_;
}

double FocusNavigator::NextFrameDue() const {
    const Input& input = engine_.GetInput();
    const bool sticks = input.StickDeflection(Stick::Left).Length() >= StickDeadZone ||
                        input.StickDeflection(Stick::Right).Length() >= StickDeadZone;
    const bool busy = showing_ && (heldDirection_ || lifting_ || sticks);
    return busy ? 0.0 : std::numeric_limits<double>::infinity();
}

void FocusNavigator::Hide() {
    if (down_) {
        played_.push_back({Input::PadPointerId, PointerPhase::Cancel, pointer_.x, pointer_.y});
        down_ = false;
    }
    lifting_ = false;
    cursorMode_ = false;
    if (pointerKnown_) {
        MovePointer(Away);
    }
    showing_ = false;
    Draw();
}

// A target as large as the screen is a backdrop only when it lies under every other target of
// its canvas, the page's own tap anywhere (clear a selection, go on with the story); a large
// hotspot drawn over others (an open doorway) is one more place for the focus.
std::vector<TapTargets::Target> FocusNavigator::Targets(bool withBackdrops) const {
    std::vector<Canvas*> canvases;
    Canvas::EnabledCanvases(engine_, canvases);
    std::vector<TapTargets::Target> targets;
    for (Canvas* canvas : canvases) {
        auto* root = dynamic_cast<Element*>(&canvas->Object());
        if (!canvas->Raycasting() || root == nullptr) {
            continue;
        }
        const std::size_t first = targets.size();
        TapTargets::Collect(*root, true, targets);
        for (std::size_t index = first + 1; index < targets.size(); ++index) {
            targets[index].backdrop = false;
        }
    }
    std::erase_if(targets, [withBackdrops](const TapTargets::Target& target) {
        return target.backdrop ? !withBackdrops : !Navigable(*target.element);
    });
    return targets;
}

bool FocusNavigator::TakesFocus(const Element& element) const {
    const std::vector<TapTargets::Target> targets = Targets(false);
    return std::any_of(targets.begin(), targets.end(), [&](const TapTargets::Target& target) {
        return target.element == &element;
    });
}

// The focus keeps to its target while it is still one; a rebuilt screen gets the element of
// the same path, else the one nearest to where the focus stood, else the first in reading order.
void FocusNavigator::KeepFocus() {
    if (Element* element = focused_.Get(); element != nullptr && StillATarget(*element)) {
        focusedBounds_ = element->Transform().WorldBounds();
        return;
    }
    Refocus(Targets(false));
}

bool FocusNavigator::StillATarget(Element& element) {
    if (element.IsDestroyed() || !element.ActiveInHierarchy() || !TapTargets::Tappable(element) ||
        !Navigable(element)) {
        return false;
    }
    focusedBounds_ = element.Transform().WorldBounds();
    if (TapTargets::Reaches(element, FocusPoint())) {
        return true;
    }
    const std::optional<Vector2> point = TapTargets::ReachingPoint(element);
    if (!point) {
        return false;
    }
    focusPoint_ = {(point->x - focusedBounds_.x) / std::max(1.0f, focusedBounds_.width),
                   (point->y - focusedBounds_.y) / std::max(1.0f, focusedBounds_.height)};
    return true;
}

void FocusNavigator::Refocus(const std::vector<TapTargets::Target>& targets) {
    const bool hadFocus = !focusedPath_.empty();
    focused_.Reset();
    if (targets.empty()) {
        return;
    }
    const auto samePath = std::find_if(targets.begin(), targets.end(), [&](const auto& target) {
        return target.element->Path() == focusedPath_;
    });
    if (samePath != targets.end()) {
        Focus(*samePath);
        return;
    }
    if (hadFocus) {
        FocusNear(focusedBounds_.Center());
        return;
    }
    // Reading order: the top row, then its leftmost.
    const float row = RowShare * static_cast<float>(engine_.GetScreen().Height());
    const TapTargets::Target* first = &targets.front();
    for (const TapTargets::Target& target : targets) {
        const float above = target.bounds.YMax() - first->bounds.YMax();
        if (above > row || (std::abs(above) <= row && target.bounds.x < first->bounds.x)) {
            first = &target;
        }
    }
    Focus(*first);
}

void FocusNavigator::Focus(const TapTargets::Target& target) {
    focused_ = target.element;
    focusedPath_ = target.element->Path();
    focusedBounds_ = target.bounds;
    focusPoint_ = {(target.point.x - target.bounds.x) / std::max(1.0f, target.bounds.width),
                   (target.point.y - target.bounds.y) / std::max(1.0f, target.bounds.height)};
}

void FocusNavigator::FocusNear(Vector2 point) {
    const std::vector<TapTargets::Target> targets = Targets(false);
    const auto nearest =
        std::min_element(targets.begin(), targets.end(), [&](const auto& a, const auto& b) {
            return (a.bounds.Center() - point).Length() < (b.bounds.Center() - point).Length();
        });
    if (nearest != targets.end()) {
        Focus(*nearest);
    }
}

// The nearest target that way: one beyond the focus on that side (a target around the focus is
// no way out of it). One in line with the focus (overlapping it across the direction) comes
// first, then one inside the focus (a key behind an opened door) past its middle, then any
// other; among equals the smaller gap counts thirteen times more than the sideways offset, as
// two-dimensional menus expect.
void FocusNavigator::Step(Direction direction) {
    const std::vector<TapTargets::Target> targets = Targets(false);
    if (focused_.Get() == nullptr) {
        Refocus(targets);
        return;
    }
    const bool horizontal = direction == Direction::Left || direction == Direction::Right;
    const bool forward = direction == Direction::Right || direction == Direction::Up;
    const float sign = forward ? 1.0f : -1.0f;
    const Rect& from = focusedBounds_;
    const auto middle = [horizontal](const Rect& rect) {
        return horizontal ? rect.Center().x : rect.Center().y;
    };
    const TapTargets::Target* best = nullptr;
    int bestRank = 0;
    float bestScore = 0.0f;
    for (const TapTargets::Target& target : targets) {
        const Rect& to = target.bounds;
        if (target.element == focused_.Get() || Encloses(to, from)) {
            continue;
        }
        const bool inside = Encloses(from, to);
        const float farFrom = sign * Along(from, horizontal, forward);
        const float nearFrom = sign * Along(from, horizontal, !forward);
        const float farTo = sign * Along(to, horizontal, forward);
        const float nearTo = sign * Along(to, horizontal, !forward);
        const float past = sign * (middle(to) - middle(from));
        if (inside ? past <= 0.0f : !(farTo > farFrom && nearTo > nearFrom)) {
            continue;
        }
        const float gap = inside ? past : std::max(0.0f, nearTo - farFrom);
        const float offset = horizontal ? std::abs(to.Center().y - from.Center().y)
                                        : std::abs(to.Center().x - from.Center().x);
        const bool inLine = horizontal ? to.YMin() < from.YMax() && to.YMax() > from.YMin()
                                       : to.XMin() < from.XMax() && to.XMax() > from.XMin();
        const int rank = inside ? 1 : inLine ? 0 : 2;
        const float score = 13.0f * gap * gap + offset * offset;
        if (best == nullptr || rank < bestRank || (rank == bestRank && score < bestScore)) {
            best = &target;
            bestRank = rank;
            bestScore = score;
        }
    }
    if (best != nullptr) {
        Focus(*best);
    }
}

bool FocusNavigator::StepSlider(Direction direction) {
    Element* element = focused_.Get();
    Slider* slider = element != nullptr ? SliderOf(*element) : nullptr;
    if (slider == nullptr || (direction != Direction::Left && direction != Direction::Right)) {
        return false;
    }
    const float step = SliderStep * (slider->MaxValue() - slider->MinValue());
    slider->SetValue(slider->Value() + (direction == Direction::Right ? step : -step));
    return true;
}

// A direction once when pressed (a key, the D-pad, the left stick pushed past half way), then
// again while it is held, after a delay.
std::optional<FocusNavigator::Direction> FocusNavigator::DirectionStep() {
    const Input& input = engine_.GetInput();
    constexpr std::array<std::pair<Key, Direction>, 4> Keys{{{Key::Up, Direction::Up},
                                                             {Key::Down, Direction::Down},
                                                             {Key::Left, Direction::Left},
                                                             {Key::Right, Direction::Right}}};
    std::optional<Direction> pressed;
    std::optional<Direction> held;
    for (const auto& [key, direction] : Keys) {
        if (input.KeyWentDown(key) && !pressed) {
            pressed = direction;
        }
        if (input.KeyHeld(key) && !held) {
            held = direction;
        }
    }
    const Vector2 stick = input.StickDeflection(Stick::Left);
    if (!held && stick.Length() >= StickStep) {
        if (std::abs(stick.x) > std::abs(stick.y)) {
            held = stick.x > 0.0f ? Direction::Right : Direction::Left;
        } else {
            held = stick.y > 0.0f ? Direction::Up : Direction::Down;
        }
    }
    if (pressed || held != heldDirection_) {
        heldDirection_ = pressed ? pressed : held;
        heldSeconds_ = 0.0;
        nextRepeat_ = RepeatDelaySeconds;
        return heldDirection_;
    }
    if (!heldDirection_) {
        return std::nullopt;
    }
    heldSeconds_ += engine_.UnscaledDeltaTime();
    if (heldSeconds_ < nextRepeat_) {
        return std::nullopt;
    }
    nextRepeat_ += RepeatSeconds;
    return heldDirection_;
}

float FocusNavigator::Speed() const {
    return ScreensPerSecond * static_cast<float>(engine_.GetScreen().Height()) *
           static_cast<float>(engine_.UnscaledDeltaTime());
}

Vector2 FocusNavigator::ClampToScreen(Vector2 point) const {
    return {std::clamp(point.x, 0.0f, static_cast<float>(engine_.GetScreen().Width())),
            std::clamp(point.y, 0.0f, static_cast<float>(engine_.GetScreen().Height()))};
}

// The right stick: a cursor that starts where the focus stood.
void FocusNavigator::MoveCursor() {
    const Vector2 stick = engine_.GetInput().StickDeflection(Stick::Right);
    if (stick.Length() < StickDeadZone || lifting_) {
        return;
    }
    if (!cursorMode_) {
        cursorMode_ = true;
        cursor_ = focused_.Get() != nullptr ? FocusPoint() : pointer_;
    }
    cursor_ = ClampToScreen(cursor_ + stick * Speed());
    MovePointer(cursor_);
}

// A lifted thing goes with the held directions and the left stick; it is let go when it
// is gone from the screen.
void FocusNavigator::Carry() {
    if (focused_.Get() == nullptr) {
        Release();
        return;
    }
    const Input& input = engine_.GetInput();
    Vector2 velocity{
        (input.KeyHeld(Key::Right) ? 1.0f : 0.0f) - (input.KeyHeld(Key::Left) ? 1.0f : 0.0f),
        (input.KeyHeld(Key::Up) ? 1.0f : 0.0f) - (input.KeyHeld(Key::Down) ? 1.0f : 0.0f)};
    if (const Vector2 stick = input.StickDeflection(Stick::Left); stick.Length() >= StickDeadZone) {
        velocity = velocity + stick;
    }
    if (const float length = velocity.Length(); length > 1.0f) {
        velocity = velocity / length;
    }
    if (velocity.Length() > 0.0f) {
        MovePointer(ClampToScreen(pointer_ + velocity * Speed()));
    }
}

void FocusNavigator::Confirm() {
    if (lifting_) {
        Release();
        return;
    }
    if (cursorMode_) {
        Press(cursor_);
        return;
    }
    Element* element = focused_.Get();
    if (element == nullptr) {
        TapBackdrop();
        return;
    }
    if (SliderOf(*element) != nullptr) {
        return;
    }
    Press(FocusPoint());
    lifting_ = OnlyDrags(*element);
}

// The screen-wide tap nearest the top, where nothing else can take the focus.
void FocusNavigator::TapBackdrop() {
    const std::vector<TapTargets::Target> targets = Targets(true);
    for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
        if (target->backdrop) {
            Press(target->point);
            return;
        }
    }
}

void FocusNavigator::Press(Vector2 point) {
    MovePointer(point);
    played_.push_back({Input::PadPointerId, PointerPhase::Down, point.x, point.y});
    down_ = true;
}

void FocusNavigator::Release() {
    played_.push_back({Input::PadPointerId, PointerPhase::Up, pointer_.x, pointer_.y});
    down_ = false;
    lifting_ = false;
}

void FocusNavigator::MovePointer(Vector2 point) {
    if (pointerKnown_ && point == pointer_) {
        return;
    }
    pointer_ = point;
    pointerKnown_ = true;
    played_.push_back({Input::PadPointerId, PointerPhase::Move, point.x, point.y});
}

Vector2 FocusNavigator::FocusPoint() const {
    return {focusedBounds_.x + focusPoint_.x * focusedBounds_.width,
            focusedBounds_.y + focusPoint_.y * focusedBounds_.height};
}

void FocusNavigator::Draw() {
    const bool onTarget = showing_ && !cursorMode_ && focused_.Get() != nullptr;
    Mark(outline_, onTarget ? std::optional(focusedBounds_) : std::nullopt, false);
    Mark(cursorMark_,
         CursorShown() ? std::optional(Rect{cursor_.x, cursor_.y, 0.0f, 0.0f}) : std::nullopt,
         true);
}

// Drawn once, then moved along with what it marks.
void FocusNavigator::Mark(Handle<Element>& mark, const std::optional<Rect>& where, bool cursor) {
    Element* drawn = mark.Get();
    if (!where) {
        if (drawn != nullptr) {
            drawn->Destroy();
            mark.Reset();
        }
        return;
    }
    if (drawn != nullptr) {
        HintOutline::Place(*drawn, *where);
    } else if (cursor) {
        mark = &HintOutline::DrawMarker(Layer(), CursorName, {where->x, where->y});
    } else {
        // The focus often stands on a labelled button: no marker over its words.
        mark = &HintOutline::Draw(Layer(), OutlineName, *where, false);
    }
}

// A canvas of its own over the game's, that takes no taps.
Element& FocusNavigator::Layer() {
    if (Element* layer = layer_.Get()) {
        return *layer;
    }
    Element& root = engine_.CreateObject<Element>(CanvasName);
    Canvas& canvas = root.AddBehaviour<Canvas>();
    canvas.SetSortingOrder(SortingOrder);
    canvas.SetRaycasting(false);
    layer_ = &root;
    return root;
}

}  // namespace qm
