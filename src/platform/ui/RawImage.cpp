/*
 * Draws one quad over the whole rectangle, with the uv window's corners as its texture
 * coordinates.
 */
#include "platform/ui/RawImage.h"

namespace qm {

void RawImage::SetUvRect(const Rect& uvRect) {
    if (uvRect_ == uvRect) {
        return;
    }
    uvRect_ = uvRect;
    SetVerticesDirty();
}

void RawImage::PopulateMesh(UIMesh& mesh) {
    AddQuad(mesh, GetRect(), Color32::From(GetColor()), uvRect_);
}

}  // namespace qm
