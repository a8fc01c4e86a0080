#pragma once

#include "platform/ui/RawImage.h"

namespace qm {

// The close button's face: the "Interface/Close" picture, square and centred in the button.
class PuzzleCloseGraphic : public RawImage {
protected:
    void OnCreated() override;
};

}  // namespace qm
