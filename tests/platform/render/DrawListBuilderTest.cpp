/*
 * Checks how a tree of interface elements is flattened into vertices, indices and batches, without
 * drawing anything. Each test arranges elements under the canvas, builds the list and compares it
 * with values worked out by hand for a screen of 1000 x 500 pixels. Elements are placed in
 * fractions of their parent, while the list is in pixels. Builds reuse one builder and one list,
 * so a later build replaces what an earlier one returned.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/Texture.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/UITestFixture.h"

namespace qm::test {
namespace {

class DrawListBuilderTest : public UITest {
protected:
    DrawListBuilderTest() {
        camera_->SetClearColor({0.1f, 0.2f, 0.3f, 1});
        root_ = canvasElement_;
    }

    // Hides the base helper of the same name to add a colour. The default colour is visible: the
    // batching test counts vertices for boxes that use it.
    Image& Box(Element& parent, const char* name, Rect area, Color color = {}) {
        Image& image = UITest::Box(parent, name, area);
        image.SetColor(color);
        return image;
    }

    // Returns the same list each time, so checks on one result must come before the next call. In
    // the mask test flat and turned refer to one object.
    const DrawList& Build() {
        builder_.Build(engine_, list_);
        return list_;
    }

    Element* root_ = nullptr;
    DrawListBuilder builder_;
    DrawList list_;
};

// Five boxes give 5 * 4 = 20 vertices and 6 indices each. A and B fill batch 0 with 12 indices, so
// the pictures start at index 12. C has no texture, like A, but cannot join them, since the
// pictures are drawn in between.
TEST_F(DrawListBuilderTest, NeighboursWithTheSameTextureShareABatch) {
    auto page = std::make_shared<Texture>(4, 4, std::vector<std::uint8_t>{});
    Box(*root_, "A", {0, 0, 0.1f, 0.1f});
    Box(*root_, "B", {0.2f, 0, 0.1f, 0.1f});
    Box(*root_, "Picture", {0.4f, 0, 0.1f, 0.1f}).SetTexture(page);
    Box(*root_, "Picture 2", {0.6f, 0, 0.1f, 0.1f}).SetTexture(page);
    Box(*root_, "C", {0.8f, 0, 0.1f, 0.1f});

    const DrawList& list = Build();
    ASSERT_EQ(list.batches.size(), 3U);
    EXPECT_EQ(list.batches[0].indexCount, 12U);
    EXPECT_EQ(list.batches[1].texture, page.get());
    EXPECT_EQ(list.batches[1].firstIndex, 12U);
    EXPECT_EQ(list.batches[2].texture, nullptr);
    EXPECT_EQ(list.vertices.size(), 20U);
    EXPECT_EQ(list.clearColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(list.vertices[4].position, (Vector2{200, 0}));  // B's first corner, in pixels
}

TEST_F(DrawListBuilderTest, GroupsTintsShadowsAndInvisibleGraphicsShapeTheVertices) {
    Element& menu = root_->AddElement("Menu");
    menu.Transform().SetArea({0, 0, 1, 1});
    menu.AddBehaviour<CanvasGroup>().SetAlpha(0.5f);
    Image& face = Box(menu, "Face", {0, 0, 0.1f, 0.1f}, {1, 1, 1, 1});
    face.SetTint({1, 0.5f, 0.5f, 1});
    auto& shadow = face.GetElement().AddBehaviour<Shadow>();
    shadow.SetEffectColor({0, 0, 0, 0.5f});
    shadow.SetEffectDistance({3, -3});
    Box(*root_, "Hotspot", {0, 0, 1, 1}, {0, 0, 0, 0});

    const DrawList& list = Build();
    ASSERT_EQ(list.vertices.size(), 8U);  // the hotspot draws nothing
    EXPECT_EQ(list.vertices[0].position, (Vector2{3, -3}));
    // The shadow comes before its box, and its alpha is 0.5 from the effect times 0.5 from the
    // group: 0.25 * 255 rounds to 64. For the face, the tint's 0.5 and the group's 0.5 each give
    // 128.
    EXPECT_EQ(list.vertices[0].color, (Color32{0, 0, 0, 64}));
    EXPECT_EQ(list.vertices[4].position, (Vector2{0, 0}));
    EXPECT_EQ(list.vertices[4].color, (Color32{255, 128, 128, 128}));

    // A fully transparent group leaves no vertices at all, neither for the face nor for its
    // shadow.
    menu.GetBehaviour<CanvasGroup>()->SetAlpha(0);
    EXPECT_TRUE(Build().vertices.empty());
}

TEST_F(DrawListBuilderTest, MasksClipByScissorAndTurnedOnesByStencil) {
    Element& board = root_->AddElement("Board");
    board.Transform().SetArea({0.1f, 0.2f, 0.2f, 0.4f});  // 100..300 x 100..300
    board.AddBehaviour<RectMask>();
    Box(board, "Tile", {0, 0, 2, 2});
    Box(*root_, "After", {0, 0, 0.1f, 0.1f});

    const DrawList& flat = Build();
    ASSERT_EQ(flat.batches.size(), 2U);
    EXPECT_EQ(flat.batches[0].scissor, (ScissorRect{100, 100, 200, 200}));
    // After shares the tile's lack of a texture but not its clip rectangle, which is why it needs
    // a batch of its own.
    EXPECT_EQ(flat.batches[1].scissor, (ScissorRect{0, 0, 1000, 500}));

    // A scissor rectangle cannot be tilted, so the turned mask is drawn into the stencil instead:
    // push at depth 0, tile at depth 1, pop at depth 1, and back to depth 0 for what follows.
    board.Transform().SetRotationDegrees(45);
    const DrawList& turned = Build();
    ASSERT_EQ(turned.batches.size(), 4U);
    EXPECT_EQ(turned.batches[0].kind, BatchKind::StencilPush);
    EXPECT_EQ(turned.batches[0].stencilDepth, 0);
    EXPECT_EQ(turned.batches[1].stencilDepth, 1);
    EXPECT_EQ(turned.batches[2].kind, BatchKind::StencilPop);
    EXPECT_EQ(turned.batches[2].stencilDepth, 1);
    EXPECT_EQ(turned.batches[3].stencilDepth, 0);

    camera_->SetCullingMask(0);
    EXPECT_EQ(Build().indices.size(), 12U);  // only the two stencil quads remain
}

}  // namespace
}  // namespace qm::test
