/*
 * Checks how the play area is fitted to the screen as the largest centred 16:9 rectangle inside
 * the safe area. Fit does the arithmetic, Apply turns its result into a canvas scale and a
 * placement, and a check after each frame calls for a new fit when the screen size or safe area
 * has changed. The fixture wires a fitter to a canvas, camera and play area, and the tests compare
 * the rectangle that ends up on screen.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/UITestFixture.h"
#include "session/AStageViewport.h"

namespace qm::test {
namespace {

void ExpectRect(const ScreenRect& actual, const ScreenRect& expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << name;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << name;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << name;
}

TEST(AStageViewportFitTest, KeepsTheLargestCentredSixteenByNineInsideTheSafeArea) {
    struct Case {
        const char* name;
        ScreenRect screen;
        ScreenRect safe;
        ScreenRect expected;
    };
    // Whichever side is too long is cut and the rest split evenly. At 2400x1080 the width is 1080
    // * 16 / 9 = 1920, leaving 240 on each side; at 1600x1200 the height is 900, leaving 150. With
    // the notch the centring happens inside the safe area: 100 + (2300 - 1920) / 2 = 290. Without
    // overlap the edges cross, 900 against 800 and 700 against 600, so the centre is (850, 650)
    // and the width is held at 1, with height 0.5625.
    const Case cases[] = {
        {"reference screen", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {"wide screen: bands left and right",
         {0, 0, 2400, 1080},
         {0, 0, 2400, 1080},
         {240, 0, 1920, 1080}},
        {"tall screen: bands top and bottom",
         {0, 0, 1600, 1200},
         {0, 0, 1600, 1200},
         {0, 150, 1600, 900}},
        {"notch on the left", {0, 0, 2400, 1080}, {100, 0, 2300, 1080}, {290, 0, 1920, 1080}},
        {"exactly 16:9 keeps its width", {0, 0, 1280, 720}, {0, 0, 1280, 720}, {0, 0, 1280, 720}},
        {"no overlap at all still gives a rectangle",
         {0, 0, 800, 600},
         {900, 700, 50, 50},
         {849.5f, 649.71875f, 1, 0.5625f}},
    };
    for (const Case& fit : cases) {
        ExpectRect(AStageViewport::Fit(fit.screen, fit.safe), fit.expected, fit.name);
    }
}

class AStageViewportTest : public UITest {
protected:
    AStageViewportTest() {
        play_ = &Area(Root(), "16x9 Play Area", {0, 0, 1, 1});
        fitter_ = &Root().AddBehaviour<AStageViewport>();
        fitter_->SetViewport(play_);
        fitter_->SetCanvas(canvas_);
        fitter_->SetUiCamera(camera_);
    }

    ScreenRect PlayArea() const {
        // Corners 0 and 2 are diagonally opposite, so their difference gives the size as it
        // appears on screen, canvas scale included.
        const auto corners = play_->Transform().WorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }

    Element* play_ = nullptr;
    AStageViewport* fitter_ = nullptr;
};

TEST_F(AStageViewportTest, ApplyScalesTheCanvasAndPlacesTheReferenceFrame) {
    engine_.GetScreen().SetSize(1600, 1200);
    fitter_->Apply({0, 0, 1600, 1200}, {0, 0, 1600, 1200});
    // The scale is the fitted width over the reference width, 1600 / 1920. The play area itself
    // keeps its 1920x1080 local size, and the scale brings it to 1600x900.
    EXPECT_NEAR(canvas_->ScaleFactor(), 0.8333333f, 1e-6f);
    EXPECT_EQ(play_->Transform().AnchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_NEAR(play_->Transform().LocalRect().width, 1920, 1e-2f);
    EXPECT_NEAR(play_->Transform().LocalRect().height, 1080, 1e-2f);
    ExpectRect(PlayArea(), {0, 150, 1600, 900}, "play area on screen");

    engine_.GetScreen().SetSize(2400, 1080);
    fitter_->Apply({0, 0, 2400, 1080}, {100, 0, 2300, 1080});
    EXPECT_NEAR(canvas_->ScaleFactor(), 1.0f, 1e-6f);
    ExpectRect(PlayArea(), {290, 0, 1920, 1080}, "beside a notch");
}

TEST_F(AStageViewportTest, TheAfterFrameCheckFollowsSizeAndSafeAreaChangesOnly) {
    engine_.GetScreen().SetSize(1920, 1080);
    engine_.Step(1.0 / 60);
    engine_.Step(1.0 / 60);  // the first check always applies
    EXPECT_EQ(fitter_->LastSize(), (PixelSize{1920, 1080}));
    ExpectRect(PlayArea(), {0, 0, 1920, 1080}, "first check");

    play_->Transform().SetAnchoredPosition({33, 44});  // an unchanged screen leaves this be
    engine_.Step(1.0 / 60);
    // The displaced position acts as a marker: another fit would have overwritten it.
    EXPECT_EQ(play_->Transform().AnchoredPosition(), (Vector2{33, 44}));

    // Only the safe area changes here. A height of 1000 allows a width of 1777.78, which leaves
    // 71.11 on each side of 1920.
    engine_.GetScreen().SetSafeArea({0, 0, 1920, 1000});
    engine_.Step(1.0 / 60);
    ExpectRect(PlayArea(), {71.1111f, 0, 1777.7778f, 1000}, "safe area moved");

    engine_.GetScreen().SetSize(2400, 1080);  // a window resize resets the safe area too
    engine_.Step(1.0 / 60);
    ExpectRect(PlayArea(), {240, 0, 1920, 1080}, "window resized");
    EXPECT_EQ(fitter_->LastSafeArea(), (ScreenRect{0, 0, 2400, 1080}));
}

// A phone's cut-out on the left, as the platform reports it for each new window size.
TEST_F(AStageViewportTest, ThePlayAreaKeepsOutOfTheCutOutThePlatformReports) {
    // The query is installed before the size is set, so the new size already gets a safe area that
    // starts 132 pixels in.
    engine_.GetScreen().SetSafeAreaQuery([](int width, int height) {
        return ScreenRect{132.0f, 0.0f, static_cast<float>(width) - 132.0f,
                          static_cast<float>(height)};
    });
    engine_.GetScreen().SetSize(1920, 1080);
    engine_.Step(1.0 / 60);
    engine_.Step(1.0 / 60);
    ExpectRect(engine_.GetScreen().SafeArea(), {132, 0, 1788, 1080}, "safe area");
    // Width is now the limit: 1920 - 132 = 1788, so the height is 1788 * 9 / 16 = 1005.75, with
    // 37.125 left above and below.
    ExpectRect(PlayArea(), {132, 37.125f, 1788, 1005.75f}, "beside the cut-out");

    engine_.GetScreen().SetSize(2400, 1080);  // wider: the cut-out no longer limits the width
    engine_.Step(1.0 / 60);
    // The safe area is 2268 wide and the fit needs 1920, so the left edge is 132 + 348 / 2 = 306.
    ExpectRect(PlayArea(), {306, 0, 1920, 1080}, "centred in the safe area");
}

TEST_F(AStageViewportTest, RestoreLiveLayoutReappliesWhatWasLastSeen) {
    play_->Transform().SetAnchoredPosition({33, 44});
    fitter_->RestoreLiveLayout();  // nothing seen yet
    EXPECT_EQ(play_->Transform().AnchoredPosition(), (Vector2{33, 44}));

    engine_.GetScreen().SetSize(1600, 1200);
    engine_.Step(1.0 / 60);
    engine_.Step(1.0 / 60);
    // Both things a fit controls, scale and position, are disturbed, so the restore has to bring
    // back each of them from the last size and safe area seen.
    canvas_->SetScaleFactor(3);
    play_->Transform().SetAnchoredPosition({33, 44});
    fitter_->RestoreLiveLayout();
    EXPECT_NEAR(canvas_->ScaleFactor(), 0.8333333f, 1e-6f);
    ExpectRect(PlayArea(), {0, 150, 1600, 900}, "restored");
}

TEST_F(AStageViewportTest, WithoutItsPartsItSaysSoAndFitsNothing) {
    LogCapture log;
    // Losing the canvas alone is enough to stop the fit, although the play area is still set.
    fitter_->SetCanvas(nullptr);
    fitter_->Apply({0, 0, 1920, 1080}, {0, 0, 1920, 1080});
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "The play-area fitter has no canvas or play area; nothing was "
                             "fitted."));
}

}  // namespace
}  // namespace qm::test
