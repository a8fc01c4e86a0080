#pragma once

#include "platform/Picture.h"
#include "platform/Rect.h"

namespace qm {

// A lily petal: where it sits in the room and in the close-up, and its two pictures.
struct PetalArt {
    Rect area;
    Rect popupArea;
    Picture colored;
    Picture gray;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("area", self.area);
        visit("popupArea", self.popupArea);
        visit("colored", self.colored);
        visit("gray", self.gray);
    }
};

}  // namespace qm
