/*
 * Turns pointer events into a letter's anchored position on its board. AcceptsHit first decides
 * whether a touch counts, by sampling the picture's alpha. OnBeginDrag then stores the pointer and
 * the grab offset, OnDrag adds that offset to each new board point and clamps the result, and
 * OnEndDrag passes the last position to the callback. Moves and releases from other pointers are
 * ignored. Starting and moving need the controller's permission but releasing does not, so a drag
 * can still end after the puzzle stops accepting input.
 */
#include "stage_a/DragLetter.h"

#include <algorithm>
#include <cmath>

#include "platform/Texture.h"
#include "platform/ui/Element.h"
#include "platform/ui/PointerInfo.h"
#include "platform/ui/RawImage.h"
#include "stage_a/AStageController.h"

namespace qm {

namespace {

// Searches depth first, so an earlier child's descendants win over a later sibling. The object's
// own RawImage is not considered, and a destroyed child is skipped with its whole subtree.
RawImage* FirstRawImage(const GameObject& object) {
    for (const auto& child : object.Children()) {
        if (child->IsDestroyed()) {
            continue;
        }
        if (auto* raw = child->GetBehaviour<RawImage>()) {
            return raw;
        }
        if (RawImage* deeper = FirstRawImage(*child)) {
            return deeper;
        }
    }
    return nullptr;
}

// Alpha 0..1 at texture coordinates (v from the bottom), interpolated between texel centres.
float BilinearAlpha(const Texture& texture, float u, float v) {
    const float x = u * static_cast<float>(texture.Width()) - 0.5f;
    // Rows count from the top while v counts from the bottom, hence the flip. Texel centres sit at
    // half steps: with width 4, u = 0.5 gives x = 1.5, an even blend of columns 1 and 2. At the
    // edges the indices reach -1 or the full size, so AlphaTexel must accept them.
    const float y = (1.0f - v) * static_cast<float>(texture.Height()) - 0.5f;
    const float x0 = std::floor(x);
    const float y0 = std::floor(y);
    const auto at = [&](float column, float row) {
        return static_cast<float>(
                   texture.AlphaTexel(static_cast<int>(column), static_cast<int>(row))) /
               255.0f;
    };
    const float fx = x - x0;
    const float fy = y - y0;
    const float top = at(x0, y0) * (1.0f - fx) + at(x0 + 1.0f, y0) * fx;
    const float bottom = at(x0, y0 + 1.0f) * (1.0f - fx) + at(x0 + 1.0f, y0 + 1.0f) * fx;
    return top * (1.0f - fy) + bottom * fy;
}

}  // namespace

DragLetter::DragLetter(std::int32_t letterIndex, Element& board, AStageController& controller,
                       DropCallback dropped)
    : letterIndex_(letterIndex),
      board_(&board),
      controller_(controller),
      dropped_(std::move(dropped)) {}

RectTransform& DragLetter::Rect() const {
    return GetElement().Transform();
}

RawImage* DragLetter::LetterPicture() const {
    return FirstRawImage(GetElement());
}

bool DragLetter::AcceptsHit(Vector2 screenPoint, const Camera* camera) {
    RawImage* picture = LetterPicture();
    if (picture == nullptr) {
        return true;
    }
    const Texture* texture = picture->GetTexture().get();
    // When the alpha cannot be sampled, the whole letter takes the touch rather than becoming
    // impossible to grab.
    if (texture == nullptr || texture->IsRenderTarget() || !texture->IsReady() ||
        texture->Width() <= 0 || texture->Height() <= 0) {
        return true;
    }
    Vector2 local;
    const RectTransform& transform = picture->GetElement().Transform();
    if (!transform.ScreenToLocal(screenPoint, camera, local)) {
        return false;
    }
    const qm::Rect rect = transform.LocalRect();
    // The upper bounds are exclusive, so a rectangle of zero width or height rejects every point
    // here, before the divisions below.
    if (local.x < rect.XMin() || local.x >= rect.XMax() || local.y < rect.YMin() ||
        local.y >= rect.YMax()) {
        return false;
    }
    const qm::Rect& window = picture->UvRect();
    // Maps the point into the part of the texture on show: 50 units into a 200-wide picture with a
    // window from 0.25, 0.5 wide, gives 0.25 + 0.25 * 0.5 = 0.375.
    const float u = window.x + (local.x - rect.XMin()) / rect.width * window.width;
    const float v = window.y + (local.y - rect.YMin()) / rect.height * window.height;
    return BilinearAlpha(*texture, u, v) > OpaqueAlpha;
}

bool DragLetter::ToBoard(Vector2 screenPoint, const Camera* camera, Vector2& local) const {
    const Element* board = board_.Get();
    return board != nullptr && board->Transform().ScreenToLocal(screenPoint, camera, local);
}

void DragLetter::OnBeginDrag(const PointerInfo& event) {
    if (dragging_ || !controller_.CanUsePuzzle(StoryBeat::Rug)) {
        return;
    }
    dragging_ = true;
    controller_.PlayMouseClick();
    pointerId_ = event.pointerId;
    Vector2 press;
    // The offset is taken from where the finger went down, not where the drag was recognised, so
    // the letter does not jump. A letter at (100, 50) pressed at (90, 45) keeps an offset of (10,
    // 5).
    if (ToBoard(event.pressPosition, event.PressCamera(), press)) {
        grabOffset_ = Rect().AnchoredPosition() - press;
    }
    GetElement().SetAsLastSibling();
}

// Call this only after ToBoard has succeeded, since board_ is used here without a null check. Half
// the letter's size is held back at each side: a 100-wide letter on a board from -400 to 400 stays
// within -350 to 350.
Vector2 DragLetter::ClampToBoard(Vector2 position) const {
    const qm::Rect board = board_->Transform().LocalRect();
    const qm::Rect letter = Rect().LocalRect();
    const float halfWidth = letter.width * 0.5f;
    const float halfHeight = letter.height * 0.5f;
    const auto clamp = [](float value, float low, float high) {
        return value < low ? low : (value > high ? high : value);
    };
    return {clamp(position.x, board.XMin() + halfWidth, board.XMax() - halfWidth),
            clamp(position.y, board.YMin() + halfHeight, board.YMax() - halfHeight)};
}

void DragLetter::OnDrag(const PointerInfo& event) {
    if (!dragging_ || event.pointerId != pointerId_ || !controller_.CanUsePuzzle(StoryBeat::Rug)) {
        return;
    }
    Vector2 point;
    if (ToBoard(event.position, event.PressCamera(), point)) {
        Rect().SetAnchoredPosition(ClampToBoard(point + grabOffset_));
    }
}

void DragLetter::OnEndDrag(const PointerInfo& event) {
    if (!dragging_ || event.pointerId != pointerId_) {
        return;
    }
    // Cleared before the callback, so code run by the drop already sees Dragging() as false.
    dragging_ = false;
    if (dropped_) {
        dropped_(letterIndex_, Rect().AnchoredPosition());
    }
}

void DragLetter::OnDisabled() {
    // A drag cut off by disabling reports no drop, and a later release event is ignored.
    dragging_ = false;
}

}  // namespace qm
