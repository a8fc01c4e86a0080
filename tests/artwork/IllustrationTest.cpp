/*
 * Checks the meshes that the room, tile and petal illustrations build, without a window and
 * without comparing pictures. A test adds a graphic to the fixture's UiScene, chooses its frame,
 * index, turns or look, and compares the vertices, triangles and colours that Mesh() gives. The
 * checks rest on the order in which shapes are appended: a vertex index stands for a certain
 * shape, so moving a shape or changing its corners shifts the expected numbers after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiScene.h"
#include "artwork/PetalIllustrationGraphic.h"
#include "artwork/RoomIllustrationGraphic.h"
#include "artwork/ShapeGraphic.h"
#include "artwork/TileIllustrationGraphic.h"
#include "platform/LogCapture.h"

namespace qm::test {
namespace {

// Rounds to bytes because mesh vertices hold Color32. C gives transparent black for text it cannot
// parse, so a mistyped constant fails the comparison instead of throwing.
Color32 Hex(const char* hex) {
    return Color32::From(ShapeGraphic::C(hex));
}

class IllustrationTest : public ::testing::Test {
protected:
    template <typename Graphic>
    Graphic& Add(Rect area = {0, 0, 1, 1}) {
        return UiScene::Area(scene_.Root(), "Illustration", area).AddBehaviour<Graphic>();
    }

    UiScene scene_;
};

// Layers build up, so layerStart is the vertex count of the frame before. AlignedBed replaces the
// Bed layer instead of adding one, which is why both start at 1342. Traced for the bookcase:
// polygon and cabinet give 8 vertices, the boxes 171 x 4 = 684 and the doors 3 x (26 + 26 + 4) =
// 168, so 28 + 860 = 888.
TEST_F(IllustrationTest, EachRoomFrameAddsItsLayer) {
    struct Case {
        RoomFrame frame;
        std::uint32_t vertices;
        std::size_t triangles;
        std::uint32_t layerStart;  // first vertex of the frame's own layer
        const char* layerColour;
    };
    // Layer 0: 7 four-corner shapes; 1: a polygon, 171 shelf boxes, the cabinet and three doors
    // of two ovals and a seam; 2: the rug and 15 flowers with stems; 3: three shapes, two ovals;
    // 4: nine shapes; 5: five boxes and four ovals.
    const Case cases[] = {
        {RoomFrame::Empty, 28, 14, 0, "#ECDABD"},
        {RoomFrame::Bookcase, 888, 510, 28, "#473623"},
        {RoomFrame::Rug, 1342, 902, 888, "#3A4E55"},
        {RoomFrame::Bed, 1406, 956, 1342, "#B99B50"},
        {RoomFrame::AlignedBed, 1406, 956, 1342, "#B99B50"},
        {RoomFrame::Furnished, 1442, 974, 1406, "#3C3024"},
        {RoomFrame::Complete, 1566, 1080, 1442, "#C8AF67"},
    };
    auto& room = Add<RoomIllustrationGraphic>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.frame));
        room.SetFrame(c.frame);
        const UIMesh& mesh = room.Mesh();
        EXPECT_EQ(mesh.VertexCount(), c.vertices);
        EXPECT_EQ(mesh.indices.size(), c.triangles * 3);
        EXPECT_EQ(mesh.vertices[c.layerStart].color, Hex(c.layerColour));
    }
}

// Uses a new graphic, so it also fixes the empty room as the state before SetFrame is called. With
// four vertices to a shape, shape n begins at vertex 4n; the floor is shape 2, so vertex 9 is its
// second corner.
TEST_F(IllustrationTest, EmptyRoomIsTheSevenShellShapes) {
    auto& room = Add<RoomIllustrationGraphic>();
    const UIMesh& mesh = room.Mesh();
    const char* colours[] = {"#ECDABD", "#D4C2A2", "#805A40", "#6D8050",
                             "#B4BE91", "#EDE6D5", "#EDE6D5"};
    for (std::uint32_t shape = 0; shape < 7; ++shape) {
        EXPECT_EQ(mesh.vertices[shape * 4].color, Hex(colours[shape])) << shape;
    }
    // The floor is the one polygon: (0, 0), (0.31, 0.35), (0.73, 0.35), (1, 0).
    EXPECT_EQ(mesh.vertices[9].position.x, room.Point(0.31f, 0.35f).x);
}

TEST_F(IllustrationTest, AligningTheBedsideMovesOnlyItsTwoOvals) {
    auto& room = Add<RoomIllustrationGraphic>();
    room.SetFrame(RoomFrame::Bed);
    // A copy, so that changing the frame below cannot alter it.
    const UIMesh bed = room.Mesh();
    room.SetFrame(RoomFrame::AlignedBed);
    const UIMesh& aligned = room.Mesh();
    ASSERT_EQ(bed.VertexCount(), aligned.VertexCount());
    EXPECT_EQ(bed.indices, aligned.indices);
    const std::uint32_t ovals = 1342 + 12;  // after the bed's side, top and bedside boxes
    const float shift = (0.812f - 0.775f) * room.GetRect().width;
    for (std::uint32_t v = 0; v < bed.VertexCount(); ++v) {
        const float dx = bed.vertices[v].position.x - aligned.vertices[v].position.x;
        // The 52 vertices from 1354 on are the two ovals, which AlignedBed draws 0.037 of the
        // width further left, so bed minus aligned is positive.
        EXPECT_NEAR(dx, v >= ovals ? shift : 0.0f, 1e-3f) << v;
        EXPECT_EQ(bed.vertices[v].position.y, aligned.vertices[v].position.y);
        EXPECT_EQ(bed.vertices[v].color, aligned.vertices[v].color);
    }
}

TEST_F(IllustrationTest, ResizedRoomIsTheSamePictureAtTheNewSize) {
    auto& room = Add<RoomIllustrationGraphic>({0, 0, 0.5f, 0.5f});
    room.SetFrame(RoomFrame::Complete);
    const UIMesh small = room.Mesh();
    const Rect before = room.GetRect();
    room.GetElement().Transform().SetArea({0, 0, 1, 1});
    const UIMesh& large = room.Mesh();
    const Rect after = room.GetRect();
    ASSERT_EQ(small.VertexCount(), large.VertexCount());
    // A step of 97 samples 17 of the 1566 vertices. Each must keep its fraction of the width.
    for (std::uint32_t v = 0; v < small.VertexCount(); v += 97) {
        const float u = (small.vertices[v].position.x - before.x) / before.width;
        EXPECT_NEAR(large.vertices[v].position.x, after.x + u * after.width, 1e-2f);
    }
}

// A tile is a background box, a turned group, then two edge strips of four vertices each.
struct TileParts {
    static constexpr std::uint32_t Background = 4;
    static constexpr std::uint32_t Total = 298;
    // 298 - 8 = 290: the group is vertices 4 to 289, and the strips are 290 to 297.
    static constexpr std::uint32_t TurnedEnd = Total - 8;
};

// Offsets have y pointing up, so one turn sends (10, 0) to (0, -10), which is clockwise. Using one
// tile for all cases shows that turns replace one another and do not add up: 2 set after 1 is a
// half turn, not three quarters.
TEST_F(IllustrationTest, TileTurnsOnlyItsTurnedGroupClockwise) {
    auto& tile = Add<TileIllustrationGraphic>({0, 0, 0.3f, 0.3f});
    tile.SetIndex(1);
    const UIMesh upright = tile.Mesh();
    ASSERT_EQ(upright.VertexCount(), TileParts::Total);
    const Vector2 c = tile.GetRect().Center();
    struct Turned {
        int turns;
        // Where an upright offset (dx, dy) from the centre goes.
        Vector2 (*map)(Vector2);
    };
    const Turned cases[] = {
        {0, [](Vector2 d) { return d; }},
        {1,
         [](Vector2 d) {
             return Vector2{d.y, -d.x};
         }},
        {2,
         [](Vector2 d) {
             return Vector2{-d.x, -d.y};
         }},
        {3,
         [](Vector2 d) {
             return Vector2{-d.y, d.x};
         }},
    };
    for (const Turned& turned : cases) {
        SCOPED_TRACE(turned.turns);
        tile.SetTurns(turned.turns);
        const UIMesh& mesh = tile.Mesh();
        for (std::uint32_t v = 0; v < mesh.VertexCount(); ++v) {
            const Vector3 from = upright.vertices[v].position;
            const bool inGroup = v >= TileParts::Background && v < TileParts::TurnedEnd;
            const Vector2 expected =
                inGroup ? c + turned.map({from.x - c.x, from.y - c.y}) : Vector2{from.x, from.y};
            EXPECT_NEAR(mesh.vertices[v].position.x, expected.x, 1e-3f) << v;
            EXPECT_NEAR(mesh.vertices[v].position.y, expected.y, 1e-3f) << v;
        }
    }
}

// An oval is a centre followed by 25 rim vertices, so the heart's centre is vertex 290 - 26 = 264.
// No turns are set, so it stands at its upright place.
TEST_F(IllustrationTest, EachTileHasItsFlowerInItsOwnPlace) {
    auto& tile = Add<TileIllustrationGraphic>();
    const Vector2 hearts[] = {{0.24f, 0.75f}, {0.9f, 0.75f}, {0.24f, 0.25f}};
    // The heart is the last oval of the group: its centre comes 26 vertices before the strips.
    const std::uint32_t heart = TileParts::TurnedEnd - 26;
    for (int index = 0; index < 3; ++index) {
        tile.SetIndex(index);
        const Vector3 centre = tile.Mesh().vertices[heart].position;
        const Vector2 expected = tile.Point(hearts[index]);
        EXPECT_NEAR(centre.x, expected.x, 1e-3f) << index;
        EXPECT_NEAR(centre.y, expected.y, 1e-3f) << index;
        EXPECT_EQ(tile.Mesh().vertices[heart].color, Hex("#8B956C"));
    }
    EXPECT_EQ(tile.Mesh().vertices[0].color, Hex("#B6A17B"));
    EXPECT_EQ(tile.Mesh().vertices[TileParts::TurnedEnd].color, Hex("#4F4335"));
}

// Turns wrap in fours, below zero too: 5 becomes 1 and -1 becomes 3, where the % operator alone
// would leave -1. The index is clamped instead: 7 becomes 2, while wrapping by three would give 1.
TEST_F(IllustrationTest, OutOfRangeTileValuesAreBroughtBackInRange) {
    auto& tile = Add<TileIllustrationGraphic>();
    tile.SetTurns(5);
    EXPECT_EQ(tile.Turns(), 1);
    tile.SetTurns(-1);
    EXPECT_EQ(tile.Turns(), 3);
    const LogCapture log;
    tile.SetIndex(7);
    EXPECT_EQ(tile.Index(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Bookcase tile index 7 is out of range; using 2."));
}

// A fan of n points has n - 2 triangles, so six petal points give 4 and five vein points give 3,
// together 7. The petal's vertices come before the vein's.
TEST_F(IllustrationTest, PetalUsesItsLooksTwoColours) {
    auto& petal = Add<PetalIllustrationGraphic>();
    struct Look {
        bool gray;
        const char* petal;
        const char* vein;
    };
    for (const Look look : {Look{true, "#C4C6C1", "#9DA398"}, Look{false, "#D6BA48", "#89985E"}}) {
        petal.SetGray(look.gray);
        const UIMesh& mesh = petal.Mesh();
        ASSERT_EQ(mesh.VertexCount(), 11U);
        EXPECT_EQ(mesh.indices.size(), 7U * 3);
        for (std::uint32_t v = 0; v < 11; ++v) {
            EXPECT_EQ(mesh.vertices[v].color, Hex(v < 6 ? look.petal : look.vein)) << v;
        }
    }
}

}  // namespace
}  // namespace qm::test
