#pragma once

#include "artwork/ShapeGraphic.h"
#include "content/StoryVocabulary.h"

namespace qm {

// The first-stage room drawn as flat shapes, for views without room pictures. Each frame adds
// the furniture uncovered so far, so the room stays readable without any artwork.
class RoomIllustrationGraphic : public ShapeGraphic {
public:
    RoomFrame Frame() const { return frame_; }
    void SetFrame(RoomFrame frame);

protected:
    void FillMesh(UIMesh& mesh) override;

private:
    void DrawShell(UIMesh& mesh) const;
    void DrawBookcase(UIMesh& mesh) const;
    void DrawRug(UIMesh& mesh) const;
    void DrawBed(UIMesh& mesh) const;
    void DrawFurniture(UIMesh& mesh) const;
    void DrawDesk(UIMesh& mesh) const;

    RoomFrame frame_ = RoomFrame::Empty;
};

}  // namespace qm
