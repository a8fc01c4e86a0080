#pragma once

#include "artwork/ShapeGraphic.h"

namespace qm {

// One lily petal with its vein, in colour or greyed out.
class PetalIllustrationGraphic : public ShapeGraphic {
public:
    bool Gray() const { return gray_; }
    void SetGray(bool gray);

protected:
    void FillMesh(UIMesh& mesh) override;

private:
    bool gray_ = false;
};

}  // namespace qm
