#pragma once

#include "artwork/ShapeGraphic.h"

namespace qm {

// One of the three bookcase tiles of a shared picture, turned by the player in clockwise
// quarter turns about the tile's centre. The background and edge strips never turn.
class TileIllustrationGraphic : public ShapeGraphic {
public:
    static constexpr int TileCount = 3;

    int Index() const { return index_; }
    // 0..2; other values are clamped with a warning.
    void SetIndex(int index);
    int Turns() const { return turns_; }
    // Quarter turns, wrapped to 0..3.
    void SetTurns(int turns);

protected:
    void FillMesh(UIMesh& mesh) override;

private:
    void DrawFlower(UIMesh& mesh) const;
    void Turn(UIMesh& mesh, std::uint32_t first) const;

    int index_ = 0;
    int turns_ = 0;
};

}  // namespace qm
