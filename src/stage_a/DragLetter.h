#pragma once

#include <cstdint>
#include <functional>

#include "platform/Handle.h"
#include "platform/Vector2.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIComponent.h"

namespace qm {

class AStageController;
class Element;
class RawImage;
class RectTransform;

// One draggable rug letter. Only the opaque pixels of its picture take the touch; it follows
// the finger that grabbed it, stays on the board, and reports where it was let go. The record
// decides where it rests, so the rug modal re-places it after every drop.
class DragLetter : public UIComponent, public DragHandler, public HitTestFilter {
public:
    using DropCallback = std::function<void(std::int32_t letter, Vector2 position)>;

    static constexpr float OpaqueAlpha = 0.08f;

    DragLetter(std::int32_t letterIndex, Element& board, AStageController& controller,
               DropCallback dropped);

    RectTransform& Rect() const;
    bool Dragging() const { return dragging_; }

    bool AcceptsHit(Vector2 screenPoint, const Camera* camera) override;
    void OnBeginDrag(const PointerInfo& event) override;
    void OnDrag(const PointerInfo& event) override;
    void OnEndDrag(const PointerInfo& event) override;

protected:
    void OnDisabled() override;

private:
    RawImage* LetterPicture() const;
    bool ToBoard(Vector2 screenPoint, const Camera* camera, Vector2& local) const;
    Vector2 ClampToBoard(Vector2 position) const;

    std::int32_t letterIndex_;
    Handle<Element> board_;
    AStageController& controller_;
    DropCallback dropped_;
    std::int64_t pointerId_ = 0;
    Vector2 grabOffset_;
    bool dragging_ = false;
};

}  // namespace qm
