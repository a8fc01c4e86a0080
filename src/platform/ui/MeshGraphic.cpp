/*
 * Empties the mesh before handing it to the subclass's FillMesh.
 */
#include "platform/ui/MeshGraphic.h"

namespace qm {

void MeshGraphic::PopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    FillMesh(mesh);
}

}  // namespace qm
