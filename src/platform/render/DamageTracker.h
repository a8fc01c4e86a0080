#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/render/DrawList.h"

namespace qm {

// Which part of the screen a frame's draw list changes against the list drawn before it: the
// items that differ in drawing order once the runs both lists begin and end with are set
// aside (an item moved, recoloured, added, removed or drawn in another order), and every item
// whose texture has new pixels. A new size or clear colour, or a forgotten screen, is the whole
// screen. Never touches GL.
class DamageTracker {
public:
    // The rectangle to redraw for `list` (empty: nothing changed); the list then counts as drawn.
    ScissorRect Damage(const DrawList& list);
    // The next list is drawn whole (a new target, a lost context).
    void Forget() { known_ = false; }

private:
    std::vector<DrawItem> drawn_;
    Color clearColor_;
    int width_ = 0;
    int height_ = 0;
    bool known_ = false;
};

}  // namespace qm
