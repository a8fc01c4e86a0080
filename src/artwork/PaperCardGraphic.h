#pragma once

#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/ui/MeshGraphic.h"

namespace qm {

// What lies under a paper card laid on the room, as the diary page and the keypad's keys are
// painted: a thin edge a shade darker than the paper just outside the card, and a soft shadow
// falling down and to the right. The element is the card's rectangle grown by Margin on every
// side; the card itself (a white box, say) is drawn above it.
class PaperCardGraphic : public MeshGraphic {
public:
    static constexpr float Margin = 16.0f;
    static constexpr float EdgeWidth = 2.0f;
    static constexpr float ShadowFeather = 9.0f;
    static constexpr Vector2 ShadowOffset{4.0f, -6.0f};
    static constexpr Color EdgeColor{0.74f, 0.69f, 0.6f, 1.0f};
    static constexpr Color ShadowColor{0.0f, 0.0f, 0.0f, 0.5f};

protected:
    void FillMesh(UIMesh& mesh) override;
};

}  // namespace qm
