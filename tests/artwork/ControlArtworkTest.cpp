/*
 * Puts the control graphics on a headless UiScene canvas and checks the geometry they generate,
 * without drawing a frame. Most tests lay out an area, add a graphic to it, ask for its mesh and
 * look up vertices by position in the list. They therefore depend on the order in which a graphic
 * emits its parts: reordering the parts breaks these indices even if the picture looks the same.
 * The close button and navigation arrows are textured pictures, so their texture, layout and
 * fitting are checked instead.
 */
#include <gtest/gtest.h>

#include <optional>

#include "UiScene.h"
#include "artwork/GameplayVignetteGraphic.h"
#include "artwork/InGameNavigationArtwork.h"
#include "artwork/PaperCardGraphic.h"
#include "artwork/ParchmentButtonGraphic.h"
#include "artwork/PixelArrowGraphic.h"
#include "artwork/PuzzleCloseGraphic.h"
#include "platform/Texture.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"

namespace qm::test {
namespace {

class ControlArtworkTest : public ::testing::Test {
protected:
    // The area is given in fractions of the parent, from its bottom-left corner, so {0, 0, 1, 1}
    // fills the canvas.
    Element& Area(Rect area, const std::string& name = "Control") {
        return UiScene::Area(scene_.Root(), name, area);
    }

    UiScene scene_;
};

// The colour of grid cell (x, y) (rows from the top), or none when it is not drawn.
std::optional<Color32> CellColour(const PixelArrowGraphic& arrow, const UIMesh& mesh, int x,
                                  int y) {
    constexpr float Cell = 1.0f / PixelArrowGraphic::GridSize;
    // Rows count down from the top while Point's y goes up, so a cell's lower edge is at 1 - (y +
    // 1) * Cell: row 0 ends one cell below the top.
    const Vector2 corner = arrow.Point(x * Cell, 1.0f - (y + 1) * Cell);
    // Four sparkles of four vertices each are left out, so that one lying on a cell corner is not
    // taken for the cell. The mesh must hold at least those 16 vertices.
    const std::uint32_t gridVertices = mesh.VertexCount() - 16;  // the sparkles come last
    // Steps from quad to quad and compares the first vertex, which has to be the cell's lower-left
    // corner for a match.
    for (std::uint32_t v = 0; v < gridVertices; v += 4) {
        const Vector3 p = mesh.vertices[v].position;
        if (std::fabs(p.x - corner.x) < 1e-3f && std::fabs(p.y - corner.y) < 1e-3f) {
            return mesh.vertices[v].color;
        }
    }
    return std::nullopt;
}

TEST_F(ControlArtworkTest, PixelArrowIsWhiteWithABlackOutline) {
    auto& arrow = Area({0, 0, 0.3f, 0.5f}).AddBehaviour<PixelArrowGraphic>();
    const UIMesh& mesh = arrow.Mesh();
    const Color32 white{255, 255, 255, 255};
    const Color32 black{0, 0, 0, 255};
    // Inside takes grid units with y downwards, so (12.5, 8.5) is the centre of cell (12, 8).
    EXPECT_TRUE(PixelArrowGraphic::Inside({12.5f, 8.5f}));
    EXPECT_EQ(CellColour(arrow, mesh, 12, 8), white) << "just below the top point";
    for (int x = 1; x < 25; ++x) {
        const auto above = CellColour(arrow, mesh, x, 7);
        EXPECT_TRUE(!above || *above == black) << "row 7 is outline or empty at " << x;
    }
    // Walks the four outermost sides of the grid, where no cell may be drawn; the outline needs
    // that free ring around it.
    for (int i = 0; i < 26; ++i) {
        for (const auto& [x, y] :
             {std::pair{0, i}, std::pair{25, i}, std::pair{i, 0}, std::pair{i, 25}}) {
            EXPECT_FALSE(CellColour(arrow, mesh, x, y)) << x << ", " << y;
        }
    }
    // At most the inner 24 by 24 cells and four sparkles, at four vertices a quad: 2320.
    EXPECT_LE(mesh.VertexCount(), (24U * 24U + 4U) * 4U);
    EXPECT_EQ(mesh.vertices[mesh.VertexCount() - 16].color, black) << "first sparkle";
    EXPECT_EQ(mesh.vertices[mesh.VertexCount() - 4].color, white) << "last sparkle";
}

TEST(PixelArrowOutlineTest, InsideFollowsTheEvenOddRule) {
    struct Case {
        Vector2 point;
        bool inside;
    };
    // Column 12.5 shows the rule at work: y = 6.5 is outside, 8.5 inside and 12.5 outside again,
    // as a ray from there crosses the outline an even number of times.
    const Case cases[] = {{{12.5f, 8.5f}, true},  {{12.5f, 6.5f}, false}, {{15.5f, 20.5f}, true},
                          {{0.5f, 0.5f}, false},  {{4.5f, 12.5f}, true},  {{12.5f, 12.5f}, false},
                          {{24.5f, 24.5f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PixelArrowGraphic::Inside(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(ControlArtworkTest, VignetteIsClearInTheMiddleAndDarkestInTheCorners) {
    auto& vignette = Area({0, 0, 1, 1}).AddBehaviour<GameplayVignetteGraphic>();
    const UIMesh& mesh = vignette.Mesh();
    // 64 by 36 cells have 65 by 37 = 2405 corners, shared between neighbours, and two triangles
    // each, 4608 in all.
    ASSERT_EQ(mesh.VertexCount(), 2405U);
    EXPECT_EQ(mesh.indices.size(), 4608U * 3);
    // Vertices run along a row of 65 from the left, and row 0 is the bottom one.
    const auto alphaAt = [&](int row, int column) {
        return mesh.vertices[static_cast<std::size_t>(row * 65 + column)].color.a;
    };
    struct Case {
        const char* where;
        int row;
        int column;
        std::uint8_t alpha;
    };
    // d = 1 at the edge middles: t = 0.52 / 0.87, alpha 0.86 (3t² − 2t³) ≈ 0.554.
    const Case cases[] = {{"centre", 18, 32, 0},         {"left middle", 18, 0, 141},
                          {"right middle", 18, 64, 141}, {"bottom middle", 0, 32, 141},
                          {"top middle", 36, 32, 141},   {"bottom-left", 0, 0, 219},
                          {"top-right", 36, 64, 219}};
    // In bytes, 0.554 * 255 gives 141. At the corners d is about 1.41, so t would be 0.93 / 0.87,
    // which is held at 1 and leaves the full 0.86, or 219.
    for (const Case& c : cases) {
        EXPECT_EQ(alphaAt(c.row, c.column), c.alpha) << c.where;
    }
    // A disc of radius 0.48 stays clear: on a 16:9 area that is an ellipse.
    EXPECT_EQ(GameplayVignetteGraphic::AlphaAt(0.5f + 0.23f, 0.5f), 0.0f);
    EXPECT_GT(GameplayVignetteGraphic::AlphaAt(0.5f + 0.25f, 0.5f), 0.0f);
    EXPECT_EQ(mesh.vertices[65 * 36 + 64].uv, (Vector2{1, 1}));
    // The first cell's triangles start at vertex 0, go to 65 straight above it and end on 66, the
    // corner diagonally opposite.
    EXPECT_EQ(mesh.indices[0], 0U);
    EXPECT_EQ(mesh.indices[1], 65U);
    EXPECT_EQ(mesh.indices[5], 66U);
}

// Text laid near an edge keeps its ground: the corner under a turned quadrilateral is clear, the
// darkening returns within a short margin of it, and the other corners are untouched.
TEST_F(ControlArtworkTest, VignetteStaysClearUnderAnAreaKeptForText) {
    auto& vignette = Area({0, 0, 1, 1}).AddBehaviour<GameplayVignetteGraphic>();
    const Rect r = vignette.GetRect();
    // Turns fractions of the graphic into its own coordinates. Values below 0 or above 1 are
    // allowed and land outside it.
    const auto at = [&](float u, float v) {
        return Vector2{r.x + r.width * u, r.y + r.height * v};
    };
    // Asks for the mesh on every call instead of holding on to one, so reads after KeepClear see
    // its effect.
    const auto alphaAt = [&](int row, int column) {
        return vignette.Mesh().vertices[static_cast<std::size_t>(row * 65 + column)].color.a;
    };
    const std::uint8_t corner = alphaAt(0, 64);
    // Without real darkness here beforehand, the check for 0 after KeepClear would prove nothing.
    ASSERT_GT(corner, 200);
    // A diamond round the bottom-right corner's vertex, reaching past the edge.
    vignette.KeepClear({at(0.96f, 0.0f), at(1.04f, 0.05f), at(1.0f, -0.05f), at(0.92f, -0.02f)});
    EXPECT_EQ(alphaAt(0, 64), 0) << "inside";
    // Column 56 is at u = 0.875, a little left of the quadrilateral's farthest point at 0.92.
    EXPECT_GT(alphaAt(0, 64 - 8), 0) << "a margin away, darkening again";
    EXPECT_EQ(alphaAt(36, 64), corner) << "the top-right corner is as it was";
    EXPECT_EQ(alphaAt(0, 0), corner) << "the bottom-left corner too";
}

// The card above stays as it is: the rim lies just outside it, and the shadow under it falls down
// and to the right, solid in the middle and clear at its feathered edge.
TEST_F(ControlArtworkTest, PaperCardsLieOnARimAndASoftShadow) {
    auto& card = Area({0.4f, 0.4f, 0.2f, 0.2f}).AddBehaviour<PaperCardGraphic>();
    const Rect r = card.GetRect();
    constexpr float M = PaperCardGraphic::Margin;
    // The face is the graphic's rectangle less Margin on each side; shadow and rim are measured
    // against it.
    const Rect face{r.x + M, r.y + M, r.width - 2 * M, r.height - 2 * M};
    const UIMesh& mesh = card.Mesh();
    // Four vertices for the shadow's middle, eight for its feather and eight for the rim, in that
    // order, so the shadow is 0 to 11 and the rim 12 to 19.
    ASSERT_EQ(mesh.VertexCount(), 4U + 8U + 8U);
    float left = 1e9f;
    float right = -1e9f;
    float bottom = 1e9f;
    float top = -1e9f;
    for (std::uint32_t v = 0; v < 12; ++v) {  // the shadow
        const Vector3& p = mesh.vertices[v].position;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
        // The middle and the feather's inner ring share the solid alpha of 128; vertices 8 to 11
        // are the outer ring, faded to 0.
        EXPECT_EQ(mesh.vertices[v].color.a, v < 8 ? 128 : 0) << v;
    }
    // The feather is equally wide on opposite sides, so the middle of the shadow's extent is the
    // face's centre moved by ShadowOffset.
    EXPECT_NEAR((left + right) * 0.5f,
                face.x + face.width * 0.5f + PaperCardGraphic::ShadowOffset.x, 1e-3f);
    EXPECT_NEAR((bottom + top) * 0.5f,
                face.y + face.height * 0.5f + PaperCardGraphic::ShadowOffset.y, 1e-3f);
    for (std::uint32_t v = 12; v < 20; ++v) {  // the rim
        const Vector3& p = mesh.vertices[v].position;
        // A vertex exactly on the face's edge counts as outside, since the rim may touch the card
        // but not cover it.
        const bool outside =
            p.x <= face.XMin() || p.x >= face.XMax() || p.y <= face.YMin() || p.y >= face.YMax();
        EXPECT_TRUE(outside) << v;
        EXPECT_LE(p.x, face.XMax() + PaperCardGraphic::EdgeWidth + 1e-3f);
        EXPECT_EQ(mesh.vertices[v].color, Color32::From(PaperCardGraphic::EdgeColor));
    }
}

TEST_F(ControlArtworkTest, ParchmentFaceIsTintedGrainWithInkFramesAndRings) {
    auto& parchment = Area({0, 0, 0.28f, 0.082f}).AddBehaviour<ParchmentButtonGraphic>();
    // A white tint leaves the paper and ink colours as they are, so they can be compared directly.
    parchment.SetColor({1, 1, 1, 1});
    const UIMesh& mesh = parchment.Mesh();
    // 64 paper quads come first, then 24 frame strokes (three frames of eight) and 48 ring
    // strokes, each a quad of four vertices.
    ASSERT_EQ(mesh.VertexCount(), 256U + 96U + 192U);
    EXPECT_EQ(mesh.indices.size(), (64U + 24U + 48U) * 2U * 3U);
    // Paper cell (t 1, v 2): grain 0.007 sin(7.19 + 24.74).
    const float grain = 0.007f * std::sin(7.19f + 2 * 12.37f);
    // Cells are stored 16 to a value of t, so this one is quad 18. Its grain is about 0.0034,
    // enough to lift red from 237 to 238.
    EXPECT_EQ(mesh.vertices[(16 + 2) * 4].color,
              Color32::From({0.93f + grain, 0.884f + grain, 0.769f + grain, 1}));
    // A frame takes 8 * 4 = 32 vertices, so the three frames start at 256, 288 and 320, and the
    // rings at 352.
    EXPECT_EQ(mesh.vertices[256].color, Color32::From({0.88f, 0.81f, 0.61f, 1}));
    EXPECT_EQ(mesh.vertices[256 + 32].color, Color32::From({0.51f, 0.43f, 0.27f, 0.85f}));
    EXPECT_EQ(mesh.vertices[256 + 64].color, Color32::From({0.69f, 0.59f, 0.39f, 0.65f}));
    EXPECT_EQ(mesh.vertices[352].color, Color32::From({0.55f, 0.46f, 0.29f, 0.85f}));
    // The outer frame's first stroke runs along the bottom, 1 unit in, 2 units thick.
    const Rect r = parchment.GetRect();
    EXPECT_NEAR(mesh.vertices[256].position.y, r.y + 1 - 1, 1e-3f);
    EXPECT_NEAR(mesh.vertices[257].position.y, r.y + 1 + 1, 1e-3f);
    EXPECT_NEAR(mesh.vertices[256].position.x, r.x + 1 + 4, 1e-3f);
}

TEST(ParchmentStrokeTest, LinesAreQuadsAroundTheirSegment) {
    UIMesh mesh;
    ParchmentButtonGraphic::Line(mesh, {0, 0}, {10, 0}, 2, {1, 0, 0, 1});
    ASSERT_EQ(mesh.VertexCount(), 4U);
    // The segment is widened by half its thickness to either side: a thickness of 2 puts the
    // corners at y = -1 and 1.
    EXPECT_EQ(mesh.vertices[0].position, (Vector3{0, -1, 0}));
    EXPECT_EQ(mesh.vertices[1].position, (Vector3{0, 1, 0}));
    EXPECT_EQ(mesh.vertices[2].position, (Vector3{10, 1, 0}));
    EXPECT_EQ(mesh.vertices[3].position, (Vector3{10, -1, 0}));
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    ParchmentButtonGraphic::Frame(mesh, {0, 0, 100, 40}, 5, 5, 1, {});
    EXPECT_EQ(mesh.VertexCount(), 4U + 8U * 4U);
    // Indices must be offset by the vertices already in the mesh, or the new strokes would draw
    // the earlier quad again.
    EXPECT_EQ(mesh.indices[6], 4U) << "indices continue after what was there";
}

TEST_F(ControlArtworkTest, CloseButtonsShowTheirPictureSquareAndCentred) {
    // In canvas units this is 576 by 108, so the picture has to shrink to a square of 108.
    Element& button = Area({0.1f, 0.1f, 0.3f, 0.1f}, "Close");  // wide and low
    Element& face = UiScene::Area(button, "Close artwork", {0, 0, 1, 1});
    auto& close = face.AddBehaviour<PuzzleCloseGraphic>();
    ASSERT_NE(close.GetTexture(), nullptr);
    EXPECT_EQ(close.GetTexture()->Name(), "Interface/Close");
    // The picture must not take the pointer itself, as the button beneath it is what should be
    // pressed.
    EXPECT_FALSE(close.RaycastTarget());
    EXPECT_EQ(close.GetColor(), (Color{1, 1, 1, 1}));
    const Rect outer = button.Transform().LocalRect();
    const Rect inner = face.Transform().LocalRect();
    EXPECT_FLOAT_EQ(inner.width, outer.height);
    EXPECT_FLOAT_EQ(inner.height, outer.height);
    EXPECT_NEAR(inner.Center().x, outer.Center().x, 1e-3f);
}

TEST_F(ControlArtworkTest, NavigationArrowsStretchOverTheirButton) {
    for (const bool left : {true, false}) {
        Element& button = Area({0, 0, 0.1f, 0.2f}, left ? "Left" : "Right");
        // A layer picked to stand out, so that finding it on the artwork shows AddArrow copied it
        // from the button.
        button.SetLayer(5);
        RawImage& arrow = InGameNavigationArtwork::AddArrow(button, left);
        Element& artwork = arrow.GetElement();
        EXPECT_EQ(artwork.Name(), "Room navigation artwork");
        EXPECT_EQ(artwork.Parent(), &button);
        EXPECT_EQ(artwork.Layer(), 5);
        // Anchors from 0 to 1 stretch the artwork over the button; the fitter checked below then
        // holds it to a square inside.
        EXPECT_EQ(artwork.Transform().AnchorMin(), (Vector2{0, 0}));
        EXPECT_EQ(artwork.Transform().AnchorMax(), (Vector2{1, 1}));
        ASSERT_NE(arrow.GetTexture(), nullptr);
        EXPECT_EQ(arrow.GetTexture()->Name(),
                  left ? "Interface/NavigateLeft" : "Interface/NavigateRight");
        ASSERT_NE(artwork.Parts().fitter, nullptr);
        EXPECT_EQ(artwork.Parts().fitter->Mode(), AspectMode::FitInParent);
        EXPECT_EQ(artwork.Parts().fitter->AspectRatio(), 1.0f);
    }
}

}  // namespace
}  // namespace qm::test
