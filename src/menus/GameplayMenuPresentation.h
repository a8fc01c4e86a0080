#pragma once

#include <functional>
#include <string>

namespace qm {

class Button;
class Element;
class GameplayVignetteGraphic;

// The in-game menu's book-icon button in the top-left corner, and the dark vignette laid over
// every gameplay picture, shared by both stages.
class GameplayMenuPresentation {
public:
    static constexpr const char* IconPicture = "TitleMenu/pause-icon";

    static Button& Build(Element& parent, const std::string& name, std::function<void()> toggle,
                         std::function<void()> clickSound);
    // Right above the room picture, below every hotspot; it never takes a tap.
    static GameplayVignetteGraphic& BuildVignette(Element& parent);
};

}  // namespace qm
