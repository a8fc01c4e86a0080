#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/PointerEvent.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/ui/TapTargets.h"

namespace qm {

class Element;
class Engine;

// Play with the keyboard alone or a gamepad. A focus stands on one of the screen's tap targets
// and the directions move it to the nearest target that way, in screen space; Confirm taps it,
// and on a target that only drags (a rug letter) lifts it, the directions carry it and Confirm
// drops it; on a slider left and right move the value. The pad's right stick moves a free
// cursor instead, and Confirm presses where it is. A screen with no target but a backdrop (the
// narration's tap-anywhere) takes Confirm there. What the focus does is played as the pad's own
// pointer, through the event system like a mouse, so every tap is a tap the game already knows.
// The focus shows, drawn as the hint outline of its target, while Input::Navigating holds.
class FocusNavigator {
public:
    static constexpr const char* CanvasName = "Focus";
    static constexpr const char* OutlineName = "Focus Outline";
    static constexpr const char* CursorName = "Pad Cursor";
    // Over the game's canvases, under the screen notice.
    static constexpr int SortingOrder = 900;
    // A held direction steps again after this, then at this pace.
    static constexpr double RepeatDelaySeconds = 0.4;
    static constexpr double RepeatSeconds = 0.12;
    static constexpr float SliderStep = 0.1f;
    static constexpr float StickDeadZone = 0.2f;
    static constexpr float StickStep = 0.5f;
    // How far a lifted thing or the cursor goes in a second, in screen heights, at full speed.
    static constexpr float ScreensPerSecond = 0.6f;

    explicit FocusNavigator(Engine& engine) : engine_(engine) {}

    // Reads this frame's focus keys and sticks, moves the focus, and says what the pad's
    // pointer does for the event system to play.
    const std::vector<PointerEvent>& Process();
    // Takes the focus and its drawing away; the pad's pointer lets go.
    void Hide();

    // Every frame while a direction or a stick is held or something is carried (a held pad
    // sends no events to wake a still screen); never otherwise.
    double NextFrameDue() const;

    Element* Focused() const { return focused_.Get(); }
    // Whether the focus can stand on it now.
    bool TakesFocus(const Element& element) const;
    bool Showing() const { return showing_; }
    bool Lifting() const { return lifting_; }
    bool CursorShown() const { return showing_ && cursorMode_; }
    Vector2 Cursor() const { return cursor_; }

private:
    enum class Direction { Up, Down, Left, Right };

    std::vector<TapTargets::Target> Targets(bool withBackdrops) const;
    void KeepFocus();
    bool StillATarget(Element& element);
    void Refocus(const std::vector<TapTargets::Target>& targets);
    void Focus(const TapTargets::Target& target);
    void FocusNear(Vector2 point);
    void Step(Direction direction);
    bool StepSlider(Direction direction);
    std::optional<Direction> DirectionStep();
    void MoveCursor();
    void Carry();
    void Confirm();
    void TapBackdrop();
    void Press(Vector2 point);
    void Release();
    void MovePointer(Vector2 point);
    Vector2 FocusPoint() const;
    Vector2 ClampToScreen(Vector2 point) const;
    float Speed() const;
    void Draw();
    void Mark(Handle<Element>& mark, const std::optional<Rect>& where, bool cursor);
    Element& Layer();

    Engine& engine_;
    std::vector<PointerEvent> played_;
    bool showing_ = false;
    Handle<Element> focused_;
    std::string focusedPath_;
    Rect focusedBounds_;
    Vector2 focusPoint_;  // within focusedBounds_, 0..1
    Vector2 pointer_;
    bool pointerKnown_ = false;
    bool down_ = false;
    bool lifting_ = false;
    bool cursorMode_ = false;
    Vector2 cursor_;
    std::optional<Direction> heldDirection_;
    double heldSeconds_ = 0.0;
    double nextRepeat_ = 0.0;
    Handle<Element> layer_;
    Handle<Element> outline_;
    Handle<Element> cursorMark_;
};

}  // namespace qm
