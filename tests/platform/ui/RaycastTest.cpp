/*
 * Checks which element the event system finds under a screen point, with canvases, groups, masks
 * and filters in play. A full-size box is drawn first on the main canvas, so a point that
 * something lets through is answered by "Back" instead of by no hit. The tests add elements in
 * drawing order, then change properties and ask again where the answer must switch.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask.h"

namespace qm::test {
namespace {

// Accepts only points right of a screen x.
class RightOf : public UIComponent, public HitTestFilter {
public:
    explicit RightOf(float x) : x_(x) {}
    bool AcceptsHit(Vector2 screenPoint, const Camera* camera) override {
        lastCamera = camera;
        return screenPoint.x > x_;
    }
    const Camera* lastCamera = nullptr;

private:
    float x_;
};

class RaycastTest : public UITest {
protected:
    RaycastTest() { Box(Root(), "Back", {0, 0, 1, 1}); }
    Element& Back() { return *Root().FindElement("Back"); }
};

TEST_F(RaycastTest, TheTopMostTargetInDrawingOrderIsHit) {
    // In pixels, Early spans 100..500 x 50..250, Late 300..700 x 150..350 and the child 100..300 x
    // 50..150. The last box lies over the whole canvas but takes no raycasts, so it must not be
    // the answer at any of the points below.
    Image& early = Box(Root(), "Early", {0.1f, 0.1f, 0.4f, 0.4f});
    Box(Root(), "Late", {0.3f, 0.3f, 0.4f, 0.4f});
    Box(early.GetElement(), "Early Child", {0, 0, 0.5f, 0.5f});
    Box(Root(), "Not a target", {0, 0, 1, 1}, false);

    EXPECT_EQ(HitAt(150, 200)->Name(), "Early");
    EXPECT_EQ(HitAt(400, 200)->Name(), "Late");         // a later sibling covers
    EXPECT_EQ(HitAt(200, 100)->Name(), "Early Child");  // a child covers its parent
    EXPECT_EQ(HitAt(50, 20)->Name(), "Back");

    Root().FindElement("Late")->SetActive(false);
    EXPECT_EQ(HitAt(400, 200)->Name(), "Early");
    early.SetEnabled(false);
    EXPECT_EQ(HitAt(150, 200)->Name(), "Back");
    // Clears bit 5 of the camera's mask, then moves Back to layer 5. With Late inactive and
    // Early's image disabled, nothing is left to hit at this point.
    camera_->SetCullingMask(~(1u << 5));
    Back().SetLayer(5);
    EXPECT_EQ(HitAt(150, 200), nullptr);
}

TEST_F(RaycastTest, CanvasGroupsThatDoNotBlockLetThePointerThrough) {
    Element& menu = Area(Root(), "Menu", {0, 0, 0.5f, 1});
    Box(menu, "Entry", {0, 0, 1, 1});
    auto& group = menu.AddBehaviour<CanvasGroup>();

    group.SetInteractable(false);
    EXPECT_EQ(HitAt(100, 100)->Name(), "Entry");  // still in the way, just not usable
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt(100, 100)->Name(), "Back");
    group.SetEnabled(false);
    EXPECT_EQ(HitAt(100, 100)->Name(), "Entry");
}

TEST_F(RaycastTest, MasksClipTheirDescendantsEvenWhenTurned) {
    Element& board = Area(Root(), "Board", {0.4f, 0.4f, 0.2f, 0.2f});  // 400..600 x 200..300
    board.AddBehaviour<RectMask>();
    Box(board, "Board Face", {0, 0, 1, 1}, false);
    // Three times the board's width, from x = 200 to 800, so (300, 250) lies on this box and it is
    // the mask that keeps it from being hit.
    Box(board, "Overhang", {-1, 0, 3, 1});

    EXPECT_EQ(HitAt(500, 250)->Name(), "Overhang");
    EXPECT_EQ(HitAt(300, 250)->Name(), "Back");  // outside the mask

    board.Transform().SetRotationDegrees(90);  // now 450..550 x 150..350
    // (500, 330) lay above the unturned board and (580, 250) inside it, so both answers depend on
    // the rotation.
    EXPECT_EQ(HitAt(500, 330)->Name(), "Overhang");
    EXPECT_EQ(HitAt(580, 250)->Name(), "Back");
}

TEST_F(RaycastTest, HitTestFiltersOnTheTargetOrAboveNarrowTheHit) {
    Element& letter = Area(Root(), "Letter", {0.4f, 0.4f, 0.2f, 0.2f});
    letter.AddBehaviour<Image>();
    auto& filter = letter.AddBehaviour<RightOf>(500.0f);

    EXPECT_EQ(HitAt(550, 250)->Name(), "Letter");
    EXPECT_EQ(filter.lastCamera, camera_);
    EXPECT_EQ(HitAt(450, 250)->Name(), "Back");

    Box(letter, "Letter Face", {0, 0, 1, 1});
    EXPECT_EQ(HitAt(450, 250)->Name(), "Back");  // the parent's filter rules the child too
    filter.SetEnabled(false);
    EXPECT_EQ(HitAt(450, 250)->Name(), "Letter Face");
}

TEST_F(RaycastTest, HigherCanvasesTakeThePointerFirst) {
    Element& overlay = engine_.CreateObject<Element>("Overlay");
    auto& overlayCanvas = overlay.AddBehaviour<Canvas>();
    Box(overlay, "Popup", {0, 0, 0.5f, 1});
    EXPECT_EQ(HitAt(100, 100)->Name(), "Popup");

    overlayCanvas.SetSortingOrder(-1);
    EXPECT_EQ(HitAt(100, 100)->Name(), "Back");
    // Order 1 would put Popup on top again, so the answer Back comes from raycasting being
    // switched off.
    overlayCanvas.SetSortingOrder(1);
    overlayCanvas.SetRaycasting(false);
    EXPECT_EQ(HitAt(100, 100)->Name(), "Back");
}

}  // namespace
}  // namespace qm::test
