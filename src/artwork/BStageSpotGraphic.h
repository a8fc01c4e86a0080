#pragma once

#include "artwork/ShapeGraphic.h"

namespace qm {

// A flat ellipse of the graphic's colour touching the four sides of its rectangle.
class BStageSpotGraphic : public ShapeGraphic {
protected:
    void FillMesh(UIMesh& mesh) override;
};

}  // namespace qm
