/*
 * Approximates the ellipse with twenty segments in the graphic's own colour.
 */
#include "artwork/BStageSpotGraphic.h"

namespace qm {

void BStageSpotGraphic::FillMesh(UIMesh& mesh) {
    constexpr int Segments = 20;
    Oval(mesh, 0.5f, 0.5f, 1.0f, 1.0f, GetColor(), Segments);
}

}  // namespace qm
