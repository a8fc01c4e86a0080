/*
 * Compares a frame's items with the copy kept from the call before and returns one rectangle
 * around the differences. Each call replaces that copy, so the lists have to come in the order
 * they are drawn, and a list passed here but not drawn would spoil the next answer.
 */
#include "platform/render/DamageTracker.h"

#include <algorithm>

#include "platform/Texture.h"

namespace qm {
namespace {

ScissorRect Union(const ScissorRect& first, const ScissorRect& second) {
    // An empty rectangle adds nothing; joined like the others, a default one would stretch the
    // result to the corner at 0, 0.
    if (first.Empty()) {
        return second;
    }
    if (second.Empty()) {
        return first;
    }
    const int left = std::min(first.x, second.x);
    const int bottom = std::min(first.y, second.y);
    const int right = std::max(first.x + first.width, second.x + second.width);
    const int top = std::max(first.y + first.height, second.y + second.height);
    return {left, bottom, right - left, top - bottom};
}

ScissorRect Around(std::vector<DrawItem>::const_iterator first,
                   std::vector<DrawItem>::const_iterator last) {
    ScissorRect around;
    for (; first != last; ++first) {
        around = Union(around, first->bounds);
    }
    return around;
}

}  // namespace

ScissorRect DamageTracker::Damage(const DrawList& list) {
    const bool sameScreen = known_ && list.screenWidth == width_ && list.screenHeight == height_ &&
                            list.clearColor == clearColor_;
    ScissorRect damage;
    if (!sameScreen) {
        damage = {0, 0, list.screenWidth, list.screenHeight};
    } else {
        const std::vector<DrawItem>& now = list.items;
        const std::size_t shorter = std::min(now.size(), drawn_.size());
        std::size_t head = 0;
        while (head < shorter && now[head] == drawn_[head]) {
            ++head;
        }
        std::size_t tail = 0;
        // The tail stops where the head ended. From A B to A B B the head is 2 and the tail must
        // stay 0, or the range in the old list would end before it begins.
        while (tail < shorter - head &&
               now[now.size() - 1 - tail] == drawn_[drawn_.size() - 1 - tail]) {
            ++tail;
        }
        const auto changed = [head, tail](const std::vector<DrawItem>& items) {
            return Around(items.begin() + static_cast<std::ptrdiff_t>(head),
                          items.end() - static_cast<std::ptrdiff_t>(tail));
        };
        // Both lists count: a moved item must be drawn in its new place and its old place
        // repainted.
        damage = Union(changed(now), changed(drawn_));
        // New pixels do not alter an item's hash, so items that compared equal are asked too.
        for (const DrawItem& item : now) {
            if (item.texture != nullptr && item.texture->PixelsChanged()) {
                damage = Union(damage, item.bounds);
            }
        }
    }
    drawn_ = list.items;
    width_ = list.screenWidth;
    height_ = list.screenHeight;
    clearColor_ = list.clearColor;
    known_ = true;
    const ScissorRect clipped = damage.Intersection({0, 0, width_, height_});
    // An intersection without area can still carry a position; callers get the plain empty
    // rectangle instead.
    return clipped.Empty() ? ScissorRect{} : clipped;
}

}  // namespace qm
