/*
 * Builds a flat picture of the room by appending shapes to one mesh, back to front, so later
 * pieces cover earlier ones. SetFrame stores the stage and marks the mesh dirty; FillMesh then
 * reads the stage and adds each group of furniture whose threshold it has reached. The draw
 * methods share no state but the mesh and the frame, which only the bed reads for itself. Their
 * call order is therefore the layering, and moving a call changes what hides what.
 */
#include "artwork/RoomIllustrationGraphic.h"

#include <span>

namespace qm {
namespace {

struct BoxShape {
    float x;
    float y;
    float w;
    float h;
    const char* colour;
};

// Appends the boxes in table order, so a later row lies over an earlier one. A colour that C
// cannot parse gives a fully transparent box and no error.
void DrawBoxes(const ShapeGraphic& graphic, UIMesh& mesh, std::span<const BoxShape> boxes) {
    for (const BoxShape& box : boxes) {
        graphic.Box(mesh, box.x, box.y, box.w, box.h, ShapeGraphic::C(box.colour));
    }
}

}  // namespace

void RoomIllustrationGraphic::SetFrame(RoomFrame frame) {
    frame_ = frame;
    SetVerticesDirty();
}

// The tests are cumulative and need RoomFrame's values to rise in this order: at Rug, the shell,
// bookcase and rug are drawn, but not the bed.
void RoomIllustrationGraphic::FillMesh(UIMesh& mesh) {
    DrawShell(mesh);
    if (frame_ >= RoomFrame::Bookcase) {
        DrawBookcase(mesh);
    }
    if (frame_ >= RoomFrame::Rug) {
        DrawRug(mesh);
    }
    if (frame_ >= RoomFrame::Bed) {
        DrawBed(mesh);
    }
    if (frame_ >= RoomFrame::Furnished) {
        DrawFurniture(mesh);
    }
    if (frame_ >= RoomFrame::Complete) {
        DrawDesk(mesh);
    }
}

// The floor's far edge runs from x 0.31 to 0.73 at y 0.35, exactly the bottom of the back wall
// (0.31 + 0.42 = 0.73). Change the two together or a gap opens. The door also starts at y 0.35, so
// it stands on that edge.
void RoomIllustrationGraphic::DrawShell(UIMesh& mesh) const {
    static constexpr BoxShape Walls[] = {
        {0.0f, 0.0f, 1.0f, 1.0f, "#ECDABD"},
        {0.31f, 0.35f, 0.42f, 0.65f, "#D4C2A2"},
    };
    static constexpr BoxShape Door[] = {
        {0.365f, 0.35f, 0.155f, 0.54f, "#6D8050"},
        {0.367f, 0.35f, 0.006f, 0.54f, "#B4BE91"},
        {0.48f, 0.59f, 0.022f, 0.007f, "#EDE6D5"},
        {0.497f, 0.577f, 0.005f, 0.028f, "#EDE6D5"},
    };
    DrawBoxes(*this, mesh, Walls);
    Polygon(mesh, C("#805A40"), {{0.0f, 0.0f}, {0.31f, 0.35f}, {0.73f, 0.35f}, {1.0f, 0.0f}});
    DrawBoxes(*this, mesh, Door);
}

void RoomIllustrationGraphic::DrawBookcase(UIMesh& mesh) const {
    Polygon(mesh, C("#473623"),
            {{0.025f, 0.2f}, {0.025f, 0.965f}, {0.317f, 0.905f}, {0.317f, 0.34f}});
    const Color darkBook = C("#557190");
    const Color lightBook = C("#607E9E");
    const Color spine = C("#8295AB");
    const Color board = C("#63462E");
    constexpr int Rows = 3;
    constexpr int BooksPerRow = 28;
    // Row bases are 0.54, 0.663 and 0.786. Books are 0.0078 wide at a pitch of 0.0093, which
    // leaves a thin dark gap between them; the last one ends near x 0.298, inside the board's
    // right end at 0.308.
    for (int row = 0; row < Rows; ++row) {
        const float base = 0.54f + 0.123f * static_cast<float>(row);
        for (int book = 0; book < BooksPerRow; ++book) {
            const float x = 0.039f + 0.0093f * static_cast<float>(book);
            Box(mesh, x, base, 0.0078f, 0.095f, book % 3 == 0 ? darkBook : lightBook);
            Box(mesh, x + 0.001f, base + 0.014f, 0.004f, 0.002f, spine);
        }
        // Drawn after its row because it reaches 0.002 above the base and covers the feet of the
        // books.
        Box(mesh, 0.035f, base - 0.014f, 0.273f, 0.016f, board);
    }
    Box(mesh, 0.041f, 0.274f, 0.266f, 0.215f, C("#B79969"));
    const Color knobShadow = C("#997258");
    const Color knob = C("#D8C699");
    const Color seam = C("#594633");
    constexpr int Doors = 3;
    // Each door shifts the same three shapes by 0.083. The third seam lands at x 0.298, just
    // inside the panel, which ends at 0.307, so a fourth door would not fit.
    for (int door = 0; door < Doors; ++door) {
        const float step = 0.083f * static_cast<float>(door);
        Oval(mesh, 0.084f + step, 0.371f, 0.056f, 0.117f, knobShadow);
        Oval(mesh, 0.066f + step, 0.328f, 0.028f, 0.048f, knob);
        Box(mesh, 0.132f + step, 0.276f, 0.002f, 0.207f, seam);
    }
}

void RoomIllustrationGraphic::DrawRug(UIMesh& mesh) const {
    Polygon(mesh, C("#3A4E55"),
            {{0.335f, 0.015f}, {0.82f, 0.015f}, {0.709f, 0.326f}, {0.458f, 0.326f}});
    const Color blossoms[] = {C("#DCB85A"), C("#789367"), C("#CB7956")};
    const Color stem = C("#5B7657");
    constexpr int Flowers = 15;
    constexpr int Columns = 5;
    // Lays the flowers out in three rows of five, from the bottom: flower 7 is column 2, row 1, at
    // (0.544, 0.14). Five is not a multiple of three, so the rows start with colours 0, 2 and 1
    // and no column repeats one colour.
    for (int i = 0; i < Flowers; ++i) {
        const float x = 0.41f + 0.067f * static_cast<float>(i % Columns);
        const float y = 0.055f + 0.085f * static_cast<float>(i / Columns);
        Oval(mesh, x, y, 0.05f, 0.051f, blossoms[i % 3]);
        Box(mesh, x, y - 0.012f, 0.006f, 0.042f, stem);
    }
}

void RoomIllustrationGraphic::DrawBed(UIMesh& mesh) const {
    Box(mesh, 0.385f, 0.12f, 0.41f, 0.195f, C("#B99B50"));
    Polygon(mesh, C("#D8BB61"),
            {{0.385f, 0.315f}, {0.43f, 0.435f}, {0.775f, 0.435f}, {0.795f, 0.315f}});
    Box(mesh, 0.755f, 0.25f, 0.08f, 0.29f, C("#897259"));
    // Aligning the bedside pattern slides the two ovals left.
    const float patternX = frame_ == RoomFrame::Bed ? 0.812f : 0.775f;
    Oval(mesh, patternX, 0.41f, 0.039f, 0.093f, C("#A77963"));
    Oval(mesh, patternX, 0.323f, 0.025f, 0.051f, C("#D6C7A3"));
}

void RoomIllustrationGraphic::DrawFurniture(UIMesh& mesh) const {
    static constexpr BoxShape FrameAndCabinet[] = {
        {0.678f, 0.436f, 0.006f, 0.2f, "#3C3024"},
        {0.72f, 0.436f, 0.006f, 0.2f, "#3C3024"},
        {0.678f, 0.61f, 0.048f, 0.01f, "#3C3024"},
        {0.845f, 0.07f, 0.137f, 0.34f, "#E6E2D8"},
    };
    DrawBoxes(*this, mesh, FrameAndCabinet);
    Polygon(mesh, C("#483B34"),
            {{0.837f, 0.41f}, {0.856f, 0.458f}, {0.984f, 0.425f}, {0.982f, 0.402f}});
    Box(mesh, 0.915f, 0.456f, 0.006f, 0.183f, C("#8C294F"));
    // Starts at y 0.619, below the bar's top at 0.639, so the overlap hides the join.
    Polygon(mesh, C("#AB2556"),
            {{0.871f, 0.619f}, {0.894f, 0.705f}, {0.938f, 0.705f}, {0.96f, 0.619f}});
    static constexpr BoxShape DrawerLines[] = {
        {0.862f, 0.194f, 0.1f, 0.005f, "#C7C6BF"},
        {0.862f, 0.306f, 0.1f, 0.005f, "#C7C6BF"},
    };
    // Kept apart from the first table so that the lines come after the cabinet front they lie on.
    DrawBoxes(*this, mesh, DrawerLines);
}

void RoomIllustrationGraphic::DrawDesk(UIMesh& mesh) const {
    static constexpr BoxShape Desk[] = {
        {0.55f, 0.626f, 0.115f, 0.254f, "#C8AF67"},  {0.559f, 0.646f, 0.097f, 0.218f, "#CABEA0"},
        {0.544f, 0.441f, 0.13f, 0.153f, "#E6E4DD"},  {0.54f, 0.579f, 0.138f, 0.018f, "#F6F4ED"},
        {0.604f, 0.598f, 0.008f, 0.045f, "#EBE8DA"},
    };
    // The second row is inset in the first, and the fourth overlaps the top of the third, so the
    // table order matters.
    DrawBoxes(*this, mesh, Desk);
    const Color dot = C("#F5F3E8");
    constexpr int Dots = 4;
    for (int k = 0; k < Dots; ++k) {
        Oval(mesh, 0.566f + 0.025f * static_cast<float>(k), 0.65f, 0.012f, 0.026f, dot);
    }
}

}  // namespace qm
