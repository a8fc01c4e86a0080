/*
 * Adds the orange outer flame first and the pale inner one second, so the inner one lies on top.
 */
#include "artwork/BStageFlameGraphic.h"

namespace qm {

void BStageFlameGraphic::FillMesh(UIMesh& mesh) {
    Polygon(mesh, {1.0f, 0.62f, 0.12f, 1.0f},
            {{0.5f, 0.03f}, {0.13f, 0.3f}, {0.22f, 0.65f}, {0.6f, 1.0f}, {0.9f, 0.35f}});
    Polygon(mesh, {1.0f, 0.95f, 0.6f, 1.0f},
            {{0.5f, 0.04f}, {0.32f, 0.3f}, {0.56f, 0.72f}, {0.72f, 0.3f}});
}

}  // namespace qm
