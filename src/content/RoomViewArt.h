#pragma once

#include <string>
#include <vector>

#include "content/StoryVocabulary.h"
#include "platform/Picture.h"

namespace qm {

// One side of the room: a picture per room frame. The game reads neither the id nor the label.
struct RoomViewArt {
    std::string viewId = "front";
    std::string label = "正面";
    std::vector<Picture> frames = std::vector<Picture>(7);

    // The picture for the frame, or an empty one; the aligned bed borrows the bed's picture
    // when it has none of its own.
    Picture GetFrame(RoomFrame frame) const;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("viewId", self.viewId);
        visit("label", self.label);
        visit("frames", self.frames);
    }
};

}  // namespace qm
