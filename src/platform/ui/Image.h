#pragma once

#include "platform/ui/Graphic.h"

namespace qm {

// A coloured rectangle, optionally showing a picture (multiplied by the colour). With
// preserved aspect the picture is letter-boxed, centred in the rectangle.
class Image : public Graphic {
public:
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

    // Where the picture is drawn, in local units.
    Rect DrawnRect() const;

protected:
    void PopulateMesh(UIMesh& mesh) override;

private:
    bool preserveAspect_ = false;
};

}  // namespace qm
