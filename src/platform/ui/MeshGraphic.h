#pragma once

#include "platform/ui/Graphic.h"

namespace qm {

// Base of graphics that build their own triangles (shapes, vignettes, frames): FillMesh runs
// whenever the graphic is marked dirty or its rectangle changes size. Call SetVerticesDirty
// after changing what the mesh shows. The mesh arrives empty.
class MeshGraphic : public Graphic {
protected:
    virtual void FillMesh(UIMesh& mesh) = 0;

private:
    void PopulateMesh(UIMesh& mesh) final;
};

}  // namespace qm
