#pragma once

#include "platform/ui/MeshGraphic.h"

namespace qm {

// A smooth dark vignette over the whole play area: clear inside a central ellipse, darkening
// with a smoothstep towards the corners. Drawn as a fine vertex grid so no texture is needed.
class GameplayVignetteGraphic : public MeshGraphic {
public:
    static constexpr int Rows = 37;
    static constexpr int Columns = 65;
    static constexpr float MaxAlpha = 0.86f;

    // The alpha at normalized grid coordinates u, v in 0..1.
    static float AlphaAt(float u, float v);

protected:
    void FillMesh(UIMesh& mesh) override;
};

}  // namespace qm
