/*
 * Draws one quad in the graphic's colour, over the full rectangle or, with preserved aspect, over
 * the part that matches the texture's proportions.
 */
#include "platform/ui/Image.h"

#include "platform/Texture.h"
#include "platform/ui/RectFit.h"

namespace qm {

void Image::SetPreserveAspect(bool preserve) {
    if (preserveAspect_ == preserve) {
        return;
    }
    preserveAspect_ = preserve;
    SetVerticesDirty();
}

Rect Image::DrawnRect() const {
    const Texture* picture = MainTexture();
    if (!preserveAspect_ || picture == nullptr || picture->Width() <= 0 || picture->Height() <= 0) {
        return GetRect();
    }
    // A 200 by 100 texture in a 100 by 100 rectangle gives a quad of 100 by 50, raised by 25.
    return FitInside(GetRect(),
                     static_cast<float>(picture->Width()) / static_cast<float>(picture->Height()));
}

void Image::PopulateMesh(UIMesh& mesh) {
    AddQuad(mesh, DrawnRect(), Color32::From(GetColor()), {0.0f, 0.0f, 1.0f, 1.0f});
}

}  // namespace qm
