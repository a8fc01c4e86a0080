/*
 * Tests the drawing primitives of ShapeGraphic, its colour parser and two finished graphics.
 * Canvas2D draws nothing of its own, so a test can hand a UIMesh to Box, Oval or Polygon and see
 * just what they append; the flame and the spot are read through Mesh() instead. Positions go in
 * as fractions of the element's rectangle and come out in its units.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiScene.h"
#include "artwork/BStageFlameGraphic.h"
#include "artwork/BStageSpotGraphic.h"
#include "artwork/ShapeGraphic.h"

namespace qm::test {
namespace {

// A shape graphic that draws nothing itself, so tests can call the primitives.
class Canvas2D : public ShapeGraphic {
protected:
    void FillMesh(UIMesh& /*mesh*/) override {}
};

class ShapeGraphicTest : public ::testing::Test {
protected:
    // A 200 × 100 element with the given pivot.
    Canvas2D& Shape(Vector2 pivot = {0.5f, 0.5f}) {
        Element& element = scene_.Root().AddElement("Shape");
        element.Transform().SetPivot(pivot);
        element.Transform().SetSizeDelta({200.0f, 100.0f});
        return element.AddBehaviour<Canvas2D>();
    }

    UiScene scene_;
};

// A polygon of n points is a fan of n - 2 triangles, so two points add vertices but no triangle.
// An oval has a centre and one rim vertex more than it has segments: the default 24 give 1 + 25 =
// 26 vertices, and 20 give 22.
TEST_F(ShapeGraphicTest, PrimitivesAppendTheirVerticesAndFans) {
    Canvas2D& shape = Shape();
    const Color ink{0.2f, 0.4f, 0.6f, 1.0f};
    struct Case {
        const char* name;
        std::function<void(UIMesh&)> draw;
        std::uint32_t vertices;
        std::size_t triangles;
    };
    const Case cases[] = {
        {"box", [&](UIMesh& m) { shape.Box(m, 0, 0, 1, 1, ink); }, 4, 2},
        {"oval", [&](UIMesh& m) { shape.Oval(m, 0.5f, 0.5f, 1, 1, ink); }, 26, 24},
        {"oval of 20", [&](UIMesh& m) { shape.Oval(m, 0.5f, 0.5f, 1, 1, ink, 20); }, 22, 20},
        {"two points",
         [&](UIMesh& m) {
             shape.Polygon(m, ink, {{0, 0}, {1, 1}});
         },
         2, 0},
        {"hexagon",
         [&](UIMesh& m) {
             shape.Polygon(m, ink, {{0, 0}, {0, 1}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}});
         },
         6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIMesh mesh;
        mesh.AddVertex({}, {});  // primitives append after what is there
        c.draw(mesh);
        EXPECT_EQ(mesh.VertexCount(), c.vertices + 1);
        ASSERT_EQ(mesh.indices.size(), c.triangles * 3);
        // Vertex 0 is the one added beforehand, so a primitive that numbered its vertices from 0
        // would fail here.
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            EXPECT_EQ(mesh.indices[i], 1U) << "fans start at the first new vertex";
        }
        for (std::uint32_t v = 1; v < mesh.VertexCount(); ++v) {
            EXPECT_EQ(mesh.vertices[v].color, Color32::From(ink));
            EXPECT_EQ(mesh.vertices[v].uv, (Vector2{0, 0}));
        }
    }
}

TEST_F(ShapeGraphicTest, BoxCoversTheElementAndOvalRimsCloseOnThemselves) {
    Canvas2D& shape = Shape();
    UIMesh mesh;
    shape.Box(mesh, 0, 0, 1, 1, {});
    // Corners run clockwise from the bottom left; with the pivot in the middle of 200 x 100 they
    // lie at 100 and 50 either side of zero.
    EXPECT_EQ(mesh.vertices[0].position, (Vector3{-100, -50, 0}));
    EXPECT_EQ(mesh.vertices[1].position, (Vector3{-100, 50, 0}));
    EXPECT_EQ(mesh.vertices[2].position, (Vector3{100, 50, 0}));
    EXPECT_EQ(mesh.vertices[3].position, (Vector3{100, -50, 0}));
    mesh.Clear();
    shape.Oval(mesh, 0.5f, 0.5f, 1, 1, {});
    EXPECT_EQ(mesh.vertices[0].position, (Vector3{0, 0, 0}));
    // Rim vertices are 360 / 24 = 15 degrees apart and start at the right, so vertex 7 is at 6 x
    // 15 = 90 degrees and vertex 25 is back at the start.
    EXPECT_NEAR(mesh.vertices[1].position.x, 100.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[1].position.x, mesh.vertices[25].position.x, 1e-3f);
    EXPECT_NEAR(mesh.vertices[1].position.y, mesh.vertices[25].position.y, 1e-3f);
    EXPECT_NEAR(mesh.vertices[7].position.y, 50.0f, 1e-4f) << "a quarter turn is the top";
}

// The rectangle is measured from the pivot, so Point has to start from the rectangle's corner;
// taking the origin as the middle would pass for the centred pivot only.
TEST_F(ShapeGraphicTest, PointsFollowTheRectangleWhateverThePivot) {
    for (const Vector2 pivot : {Vector2{0, 0}, Vector2{0.5f, 0.5f}, Vector2{1, 1}}) {
        Canvas2D& shape = Shape(pivot);
        const Rect r = shape.GetRect();
        EXPECT_EQ(shape.Point(0.5f, 0.5f), r.Center());
        EXPECT_EQ(shape.Point(1, 1), (Vector2{r.XMax(), r.YMax()}));
        EXPECT_EQ(shape.Point(0, 0), (Vector2{r.XMin(), r.YMin()}));
        EXPECT_EQ(r.width, 200.0f);
    }
}

// Two hex digits make a channel: E9 is 14 x 16 + 9 = 233, then divided by 255. Small letters work
// as well.
TEST(ShapeColourTest, ParsesHtmlColoursAndRejectsTheRest) {
    const Color parchment = ShapeGraphic::C("#E9DFC8");
    EXPECT_FLOAT_EQ(parchment.r, 233.0f / 255.0f);
    EXPECT_FLOAT_EQ(parchment.g, 223.0f / 255.0f);
    EXPECT_FLOAT_EQ(parchment.b, 200.0f / 255.0f);
    EXPECT_FLOAT_EQ(parchment.a, 1.0f);
    EXPECT_EQ(ShapeGraphic::C("#00ff7f"), (Color{0, 1, 127.0f / 255.0f, 1}));
    // A colour needs the # and exactly six hex digits. The sign and the space after the # matter
    // because number parsers such as strtol would accept them.
    for (const char* bad : {"", "E9DFC8", "#E9DFC", "#E9DFC8A", "#GG0000", "#-12345", "# 12345"}) {
        EXPECT_EQ(ShapeGraphic::C(bad), (Color{0, 0, 0, 0})) << bad;
    }
}

// The blue from SetColor must leave no trace. Nine vertices with five triangles are two fans, of
// five and of four points (3 + 2), and the second colour starts at vertex 5.
TEST_F(ShapeGraphicTest, FlameHasFixedColoursAndStretchesWithItsElement) {
    Element& element = UiScene::Area(scene_.Root(), "Flame", {0, 0, 0.1f, 0.4f});  // tall
    auto& flame = element.AddBehaviour<BStageFlameGraphic>();
    flame.SetColor({0, 0, 1, 1});
    const UIMesh& mesh = flame.Mesh();
    ASSERT_EQ(mesh.VertexCount(), 9U);
    EXPECT_EQ(mesh.indices.size(), 5U * 3);
    EXPECT_EQ(mesh.vertices[0].color, (Color32{255, 158, 31, 255}));
    EXPECT_EQ(mesh.vertices[5].color, (Color32{255, 242, 153, 255}));
    const Rect r = flame.GetRect();
    EXPECT_FLOAT_EQ(mesh.vertices[3].position.x, r.x + r.width * 0.6f);
    EXPECT_FLOAT_EQ(mesh.vertices[3].position.y, r.YMax());
}

TEST_F(ShapeGraphicTest, SpotIsAFlatEllipseInTheGraphicsColour) {
    auto& spot =
        UiScene::Area(scene_.Root(), "Spot", {0, 0, 0.5f, 0.5f}).AddBehaviour<BStageSpotGraphic>();
    spot.SetColor({1, 0.5f, 0, 0.5f});
    const UIMesh& mesh = spot.Mesh();
    EXPECT_EQ(mesh.VertexCount(), 22U);
    EXPECT_EQ(mesh.indices.size(), 20U * 3);
    for (const UIVertex& vertex : mesh.vertices) {
        // 0.5 x 255 = 127.5 becomes 128, for green and for alpha.
        EXPECT_EQ(vertex.color, (Color32{255, 128, 0, 128}));
    }
}

}  // namespace
}  // namespace qm::test
