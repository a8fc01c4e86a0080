/*
 * Draws the petal and then the vein over it, in one of two fixed pairs of colours chosen by gray_.
 */
#include "artwork/PetalIllustrationGraphic.h"

namespace qm {

void PetalIllustrationGraphic::SetGray(bool gray) {
    gray_ = gray;
    // The colours are stored in the mesh, so it has to be rebuilt before the change shows.
    SetVerticesDirty();
}

void PetalIllustrationGraphic::FillMesh(UIMesh& mesh) {
    Polygon(mesh, C(gray_ ? "#C4C6C1" : "#D6BA48"),
            {{0.5f, 0.06f},
             {0.09f, 0.62f},
             {0.27f, 0.95f},
             {0.5f, 0.75f},
             {0.74f, 0.95f},
             {0.94f, 0.62f}});
    Polygon(mesh, C(gray_ ? "#9DA398" : "#89985E"),
            {{0.45f, 0.14f}, {0.38f, 0.68f}, {0.5f, 0.47f}, {0.6f, 0.68f}, {0.56f, 0.14f}});
}

}  // namespace qm
