/*
 * Checks where anchors, offsets, pivot, rotation and scale put the corners of UI rectangles, and
 * how points map between screen and local space. Expected values are worked out for the fixture's
 * 1000 x 500 canvas with y pointing up. The tests read results directly after a setter, a screen
 * resize or a new parent, so changes must take effect without an engine step.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "UITestFixture.h"
#include "platform/ui/RatioFitter.h"

namespace qm::test {
namespace {

using Corners = std::array<Vector2, 4>;  // bottom-left, top-left, top-right, bottom-right

// The place function gets a freshly added child of the canvas, so whatever it leaves alone keeps
// its default, such as the central anchor and pivot.
struct LayoutCase {
    const char* name;
    std::function<void(RectTransform&)> place;
    Corners expected;
};

// The tolerance absorbs floating-point error from turns and scales. Corner order counts: a
// mirrored rectangle with the right outline but the wrong order fails.
void ExpectCorners(const Corners& actual, const Corners& expected, const char* name) {
    for (std::size_t index = 0; index < 4; ++index) {
        EXPECT_NEAR(actual[index].x, expected[index].x, 1e-3f) << name << " corner " << index;
        EXPECT_NEAR(actual[index].y, expected[index].y, 1e-3f) << name << " corner " << index;
    }
}

class RectTransformTest : public UITest {};

TEST_F(RectTransformTest, PlacesChildrenOfTheCanvasByAnchorsOffsetsPivotTurnAndScale) {
    const LayoutCase cases[] = {
        {"stretched",
         [](RectTransform& t) {
             t.SetArea({0, 0, 1, 1});
         },
         {{{0, 0}, {0, 500}, {1000, 500}, {1000, 0}}}},
        {"normalized area",
         [](RectTransform& t) {
             t.SetArea({0.1f, 0.2f, 0.5f, 0.5f});
         },
         {{{100, 100}, {100, 350}, {600, 350}, {600, 100}}}},
        {"offsets inside stretched anchors",
         [](RectTransform& t) {
             t.SetArea({0, 0, 1, 1});
             // Offsets are measured from the anchors, positive to the right and up, so the far
             // corner needs negative values to lie inside: 1000 - 30 = 970 and 500 - 40 = 460.
             t.SetOffsetMin({10, 20});
             t.SetOffsetMax({-30, -40});
         },
         {{{10, 20}, {10, 460}, {970, 460}, {970, 20}}}},
        {"size and position at a centre anchor, pivot bottom-left",
         [](RectTransform& t) {
             t.SetPivot({0, 0});
             t.SetSizeDelta({100, 50});
             t.SetAnchoredPosition({10, 20});
         },
         {{{510, 270}, {510, 320}, {610, 320}, {610, 270}}}},
        {"pivot top-right",
         [](RectTransform& t) {
             t.SetPivot({1, 1});
             t.SetSizeDelta({100, 50});
         },
         {{{400, 200}, {400, 250}, {500, 250}, {500, 200}}}},
        {"quarter turn about the centre",
         [](RectTransform& t) {
             t.SetSizeDelta({100, 50});
             // Positive angles turn counterclockwise: the bottom-left corner, (-50, -25) from the
             // centre, goes to (25, -50), which is (525, 200).
             t.SetRotationDegrees(90);
         },
         {{{525, 200}, {475, 200}, {475, 300}, {525, 300}}}},
        {"clockwise quarter turn about a corner pivot",
         [](RectTransform& t) {
             t.SetPivot({0, 0});
             t.SetSizeDelta({100, 50});
             t.SetRotationDegrees(-90);
         },
         {{{500, 250}, {550, 250}, {550, 150}, {500, 150}}}},
        {"mirrored left to right",
         [](RectTransform& t) {
             t.SetSizeDelta({100, 50});
             // Corners keep their local names, so the bottom-left one ends up on the right, at x =
             // 550.
             t.SetScale({-1, 1, 1});
         },
         {{{550, 225}, {550, 275}, {450, 275}, {450, 225}}}},
        {"scaled about an off-centre pivot",
         [](RectTransform& t) {
             t.SetPivot({0, 0});
             t.SetSizeDelta({100, 50});
             // The pivot stays at (500, 250): 100 * 2 puts the right edge at 700 and 50 * 0.5 puts
             // the top at 275.
             t.SetScale({2, 0.5f, 1});
         },
         {{{500, 250}, {500, 275}, {700, 275}, {700, 250}}}},
    };
    for (const LayoutCase& layout : cases) {
        Element& element = Root().AddElement(layout.name);
        layout.place(element.Transform());
        ExpectCorners(element.Transform().WorldCorners(), layout.expected, layout.name);
    }
}

TEST_F(RectTransformTest, LocalRectIsRelativeToThePivotAndOffsetsRoundTrip) {
    Element& element = Area(Root(), "Panel", {0.1f, 0.2f, 0.5f, 0.5f});
    // The panel measures 500 x 250, so its left edge is 0.25 * 500 = 125 left of the pivot and its
    // bottom the full 250 below.
    element.Transform().SetPivot({0.25f, 1.0f});
    EXPECT_EQ(element.Transform().LocalRect(), (Rect{-125, -250, 500, 250}));

    // Offsets must read back as set even with an off-centre pivot; the width shrinks to 500 - 5 -
    // 7 = 488.
    element.Transform().SetOffsetMin({5, 6});
    element.Transform().SetOffsetMax({-7, -8});
    EXPECT_NEAR(element.Transform().OffsetMin().x, 5, 1e-4f);
    EXPECT_NEAR(element.Transform().OffsetMin().y, 6, 1e-4f);
    EXPECT_NEAR(element.Transform().OffsetMax().x, -7, 1e-4f);
    EXPECT_NEAR(element.Transform().OffsetMax().y, -8, 1e-4f);
    EXPECT_EQ(element.Transform().LocalRect().width, 488);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentAndTheScreen) {
    Element& parent = Area(Root(), "Parent", {0.5f, 0, 0.5f, 1});
    Element& child = Area(parent, "Child", {0, 0, 0.5f, 0.5f});
    ExpectCorners(child.Transform().WorldCorners(), {{{500, 0}, {500, 250}, {750, 250}, {750, 0}}},
                  "before");

    parent.Transform().SetScale({-1, 1, 1});  // mirrored about the parent's centre, x = 750
    ExpectCorners(child.Transform().WorldCorners(),
                  {{{1000, 0}, {1000, 250}, {750, 250}, {750, 0}}}, "mirrored parent");

    parent.Transform().SetScale({1, 1, 1});
    engine_.GetScreen().SetSize(2000, 1000);
    // The canvas measures the screen divided by the scale, 2000 / 2 = 1000 units, while world
    // corners are in pixels and so double.
    canvas_->SetScaleFactor(2);
    EXPECT_EQ(Root().Transform().LocalRect().width, 1000);
    ExpectCorners(child.Transform().WorldCorners(),
                  {{{1000, 0}, {1000, 500}, {1500, 500}, {1500, 0}}}, "bigger screen");

    Element& other = Area(Root(), "Other", {0, 0, 1, 1});
    // The child keeps its anchors and not its place: half of the new full-size parent is 1000 x
    // 500 pixels.
    child.SetParent(&other);
    ExpectCorners(child.Transform().WorldCorners(), {{{0, 0}, {0, 500}, {1000, 500}, {1000, 0}}},
                  "new parent");
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsThroughTurnsAndScales) {
    Element& parent = Area(Root(), "Parent", {0.2f, 0.2f, 0.6f, 0.6f});
    parent.Transform().SetRotationDegrees(30);
    Element& child = Area(parent, "Child", {0.1f, 0.1f, 0.5f, 0.5f});
    // Mirroring and uneven scale, combined with two turns, make the way back more than an opposite
    // rotation.
    child.Transform().SetScale({-2, 0.5f, 1});
    child.Transform().SetRotationDegrees(-75);

    for (const Vector2 local : {Vector2{0, 0}, Vector2{10, -20}, Vector2{-37.5f, 12.25f}}) {
        const Vector2 screen = child.Transform().LocalToScreen(local, camera_);
        Vector2 back;
        ASSERT_TRUE(child.Transform().ScreenToLocal(screen, camera_, back));
        EXPECT_NEAR(back.x, local.x, 1e-3f);
        EXPECT_NEAR(back.y, local.y, 1e-3f);
    }

    Vector2 centre;
    ASSERT_TRUE(Root().Transform().ScreenToLocal({600, 300}, camera_, centre));
    EXPECT_EQ(centre, (Vector2{100, 50}));

    // A zero x scale flattens the element to a line, so the mapping has no inverse, and the call
    // reports this through its result.
    child.Transform().SetScale({0, 1, 1});
    Vector2 ignored;
    EXPECT_FALSE(child.Transform().ScreenToLocal({500, 250}, camera_, ignored));
}

TEST_F(RectTransformTest, AspectFitterCentresTheLargestFittingRectangle) {
    Element& frame = Area(Root(), "Frame", {0, 0, 0.4f, 0.8f});  // 400 x 400
    Element& picture = Area(frame, "Texture", {0, 0, 1, 1});
    auto& fitter = picture.AddBehaviour<RatioFitter>();
    fitter.SetMode(AspectMode::FitInParent);
    // At ratio 2 a width of 400 needs a height of 200, which leaves 100 above and below.
    fitter.SetAspectRatio(2.0f);
    ExpectCorners(picture.Transform().WorldCorners(),
                  {{{0, 100}, {0, 300}, {400, 300}, {400, 100}}}, "wide picture");

    frame.Transform().SetArea({0, 0, 0.1f, 0.8f});  // 100 x 400: width decides
    EXPECT_EQ(picture.Transform().LocalRect(), (Rect{-50, -25, 100, 50}));

    // Once disabled, the fitter leaves the element to its anchors, which fill the frame's height
    // of 400.
    fitter.SetEnabled(false);
    EXPECT_EQ(picture.Transform().LocalRect().height, 400);
}

}  // namespace
}  // namespace qm::test
