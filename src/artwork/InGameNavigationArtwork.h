#pragma once

#include <string>

namespace qm {

class Element;
class RawImage;

// Loads the square interface pictures ("Interface/…") onto raw images and adds the room
// navigation arrows to buttons.
class InGameNavigationArtwork {
public:
    // Shows "Interface/" + name as a square centred in the image's element.
    static void Configure(RawImage& image, const std::string& pictureName);
    // "Room navigation artwork" stretched over the parent, showing the left or right arrow.
    static RawImage& AddArrow(Element& parent, bool left);
};

}  // namespace qm
