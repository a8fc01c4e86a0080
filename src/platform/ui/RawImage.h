#pragma once

#include "platform/ui/Graphic.h"

namespace qm {

// A texture stretched over the rectangle, showing only its texture window (uv rectangle,
// origin bottom-left), multiplied by the colour. Without a texture it is a plain colour.
class RawImage : public Graphic {
public:
    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uvRect);

protected:
    void PopulateMesh(UIMesh& mesh) override;

private:
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace qm
