#pragma once

#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/ui/MeshGraphic.h"

namespace qm {

// A button face of grainy parchment with three chamfered ink frames and four corner rings,
// tinted by the graphic's colour. Lengths are in the element's local units, so the frames keep
// their weight whatever the button's size.
class ParchmentButtonGraphic : public MeshGraphic {
public:
    static void Quad(UIMesh& mesh, const Rect& rect, const Color& ink);
    // A straight stroke of the given weight centred on the segment a..b.
    static void Line(UIMesh& mesh, Vector2 a, Vector2 b, float weight, const Color& ink);
    // The rectangle inset by `inset`, its corners cut by `cut`, stroked as eight lines.
    static void Frame(UIMesh& mesh, const Rect& rect, float inset, float cut, float weight,
                      const Color& ink);

protected:
    void FillMesh(UIMesh& mesh) override;

private:
    static void DrawPaper(UIMesh& mesh, const Rect& r, const Color& c);
    static void DrawCornerRings(UIMesh& mesh, const Rect& r, const Color& ink);
};

}  // namespace qm
