/*
 * Draws the artwork in a real window, saves screenshots and compares single pixels with the
 * expected colours. The fixture owns the scene. Each test places graphics by fractions of the
 * window, with y measured from the bottom, takes a shot, and then samples it through PixelAt,
 * whose y is measured from the top. Sample positions assume a 1280 by 720 window.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "artwork/InGameNavigationArtwork.h"
#include "artwork/ParchmentButtonGraphic.h"
#include "artwork/PetalIllustrationGraphic.h"
#include "artwork/PixelArrowGraphic.h"
#include "artwork/PuzzleCloseGraphic.h"
#include "artwork/RoomIllustrationGraphic.h"
#include "artwork/TileIllustrationGraphic.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"

namespace qm::test {
namespace {

// The pixel at (x, y) from the top-left of a screenshot.
Color32 PixelAt(const std::filesystem::path& file, int x, int y) {
    // The function returns a value, so a fatal gtest assertion cannot be used here. The failed
    // expectation is recorded, and the early return keeps the null picture from being read.
    const std::shared_ptr<Texture> shot = Resources::DecodeImage(file, "shot");
    EXPECT_NE(shot, nullptr) << file;
    if (!shot) {
        return {};
    }
    // Rows run from the top with four bytes per pixel. In a shot 1280 wide, (742, 700) starts at
    // byte (700 * 1280 + 742) * 4 = 3586968.
    const std::size_t at = (static_cast<std::size_t>(y) * shot->Width() + x) * 4;
    const auto& p = shot->Pixels();
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

// Alpha is not compared. The tolerance is per channel, so each may be off by up to 3.
void ExpectNear(Color32 actual, Color32 expected, int tolerance = 3) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

class ArtworkScreenshotTest : public ::testing::Test {
protected:
    ArtworkScreenshotTest() : scene_(UiSceneSetup::Window()) {
        scene_.GetEngine().DrawOnlyScreenshots(true);
    }
    UiScene scene_;
};

TEST_F(ArtworkScreenshotTest, RoomGrowsFrameByFrame) {
    ASSERT_TRUE(scene_.Windowed());
    auto& room = UiScene::Area(scene_.Root(), "Temporary Room Illustration", {0, 0, 1, 1})
                     .AddBehaviour<RoomIllustrationGraphic>();
    room.SetRaycastTarget(false);
    struct Shot {
        RoomFrame frame;
        const char* name;
    };
    // One room graphic goes through all three frames, so a later shot also shows that SetFrame
    // redraws what was there before.
    for (const Shot shot : {Shot{RoomFrame::Empty, "room-empty"}, Shot{RoomFrame::Rug, "room-rug"},
                            Shot{RoomFrame::Complete, "room-complete"}}) {
        room.SetFrame(shot.frame);
        const auto file = scene_.Screenshot(shot.name);
        // The middle of the rug: floor before the rug exists, rug from then on.
        const Color32 rug = PixelAt(file, static_cast<int>(0.58 * 1280), 720 - 20);
        ExpectNear(rug, Color32::From(ShapeGraphic::C(shot.frame == RoomFrame::Empty ? "#805A40"
                                                                                     : "#3A4E55")));
    }
}

TEST_F(ArtworkScreenshotTest, TilesPetalsArrowsAndButtons) {
    ASSERT_TRUE(scene_.Windowed());
    auto& backdrop = UiScene::Area(scene_.Root(), "Backdrop", {0, 0, 1, 1}).AddBehaviour<Image>();
    backdrop.SetColor({0.3f, 0.26f, 0.22f, 1});
    // A tile at each turn along the top, 160 px squares.
    for (int turns = 0; turns < 4; ++turns) {
        // The left edges fall at 0.05, 0.21, 0.37 and 0.53. Each tile is 0.125 wide, so the last
        // ends at 0.655, short of the first petal at 0.7.
        const float x = 0.05f + 0.16f * static_cast<float>(turns);
        auto& tile = UiScene::Area(scene_.Root(), "Tile", {x, 0.6f, 0.125f, 0.2222f})
                         .AddBehaviour<TileIllustrationGraphic>();
        // The index wraps after three: the fourth tile shows index 0 again, this time with three
        // turns.
        tile.SetIndex(turns % 3);
        tile.SetTurns(turns);
    }
    for (const bool gray : {false, true}) {
        auto& petal =
            UiScene::Area(scene_.Root(), "Petal", {gray ? 0.82f : 0.7f, 0.6f, 0.09f, 0.2222f})
                .AddBehaviour<PetalIllustrationGraphic>();
        petal.SetGray(gray);
    }
    UiScene::Area(scene_.Root(), "Pixel arrow", {0.05f, 0.15f, 0.15f, 0.2666f})
        .AddBehaviour<PixelArrowGraphic>();
    for (const bool left : {true, false}) {
        InGameNavigationArtwork::AddArrow(
            UiScene::Area(scene_.Root(), "Arrow", {left ? 0.25f : 0.36f, 0.15f, 0.1f, 0.2f}), left);
    }
    UiScene::Area(UiScene::Area(scene_.Root(), "Close", {0.47f, 0.15f, 0.1f, 0.2f}), "Face",
                  {0, 0, 1, 1})
        .AddBehaviour<PuzzleCloseGraphic>();
    auto& parchment = UiScene::Area(scene_.Root(), "Parchment", {0.62f, 0.2f, 0.28f, 0.082f})
                          .AddBehaviour<ParchmentButtonGraphic>();
    parchment.SetColor({1, 1, 1, 1});
    // The first tile spans x 64 to 224 and, from the top, y 128 to 288. The pixel sampled below,
    // (216, 280), is therefore 8 pixels inside its right and bottom edges. Moving or resizing that
    // tile means moving the sample too.
    const auto file = scene_.Screenshot("artwork-pieces");
    // The upright tile's bottom-right corner is background, outside its rings.
    ExpectNear(PixelAt(file, 64 + 152, 288 - 8), Color32::From(ShapeGraphic::C("#B6A17B")));
}

}  // namespace
}  // namespace qm::test
