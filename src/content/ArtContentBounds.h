#pragma once

#include "platform/Picture.h"
#include "platform/Rect.h"

namespace qm {

// The part of a picture's texture that holds its content, in texture coordinates.
struct ArtContentBounds {
    Picture sprite;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("sprite", self.sprite);
        visit("uv", self.uv);
    }
};

}  // namespace qm
