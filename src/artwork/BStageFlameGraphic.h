#pragma once

#include "artwork/ShapeGraphic.h"

namespace qm {

// A candle flame in two fixed colours; the graphic's own colour is ignored.
class BStageFlameGraphic : public ShapeGraphic {
protected:
    void FillMesh(UIMesh& mesh) override;
};

}  // namespace qm
