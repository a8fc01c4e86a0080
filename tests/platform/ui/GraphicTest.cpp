/*
 * Checks the vertex data that pictures, custom meshes and text build for drawing, without looking
 * at rendered pixels. The tests change a component through its setters, then read Mesh() or
 * Geometry(), which must hand back data that matches the change. Counters in Wedge and in the text
 * hook show how often a rebuild ran, so reused data can be told from new data. Positions are local
 * to the pivot.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "UITestFixture.h"
#include "platform/LogCapture.h"
#include "platform/Texture.h"
#include "platform/text/FontAsset.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace qm::test {
namespace {

// A triangle over the rectangle's lower half, counting how often it is built.
class Wedge : public MeshGraphic {
public:
    int fills = 0;

protected:
    // The colour is copied into the vertices, so a colour change needs another fill. A 400 x 100
    // rectangle about a central pivot gives (-200, -50), (0, 0) and (200, -50).
    void FillMesh(UIMesh& mesh) override {
        ++fills;
        const Rect r = GetRect();
        const Color32 color = Color32::From(GetColor());
        mesh.AddVertex({r.XMin(), r.YMin(), 0}, color);
        mesh.AddVertex({r.Center().x, r.Center().y, 0}, color);
        mesh.AddVertex({r.XMax(), r.YMin(), 0}, color);
        mesh.AddTriangle(0, 1, 2);
    }
};

std::shared_ptr<Texture> Picture(int width, int height) {
    return std::make_shared<Texture>(width, height, std::vector<std::uint8_t>{});
}

class GraphicTest : public UITest {};

TEST_F(GraphicTest, PicturesFillQuadsWithTheirColourAndTextureWindow) {
    Image& image = Box(Root(), "Room PNG", {0, 0, 0.4f, 0.4f});  // 400 x 200
    image.SetTexture(Picture(100, 100));
    image.SetColor({1, 0, 0, 0.5f});
    // The texture is square and the area 400 x 200, so the height decides: a side of 200, from
    // -100 to 100 about the centre.
    image.SetPreserveAspect(true);
    const UIMesh& mesh = image.Mesh();
    ASSERT_EQ(mesh.vertices.size(), 4U);
    EXPECT_EQ(mesh.vertices[0].position, (Vector3{-100, -100, 0}));  // letter-boxed square
    EXPECT_EQ(mesh.vertices[2].position, (Vector3{100, 100, 0}));
    // Half alpha is 0.5 * 255 = 127.5, which is rounded up to 128.
    EXPECT_EQ(mesh.vertices[0].color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));

    auto& raw = Area(Root(), "Glyph", {0, 0, 1, 1}).AddBehaviour<RawImage>();
    raw.SetUvRect({0.25f, 0.5f, 0.5f, 0.25f});
    EXPECT_EQ(raw.Mesh().vertices[0].uv, (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(raw.Mesh().vertices[2].uv, (Vector2{0.75f, 0.75f}));
}

TEST_F(GraphicTest, MeshGraphicsFillAgainOnlyWhenDirtyOrResized) {
    auto& wedge = Area(Root(), "Flame", {0, 0, 0.2f, 0.2f}).AddBehaviour<Wedge>();
    wedge.Mesh();
    wedge.Mesh();
    wedge.GetElement().Transform().SetAnchoredPosition({50, 0});  // moved, same size
    wedge.Mesh();
    EXPECT_EQ(wedge.fills, 1);

    wedge.SetColor({0, 1, 0, 1});
    EXPECT_EQ(wedge.Mesh().vertices[0].color, (Color32{0, 255, 0, 255}));
    // The width doubles to 400 units, which puts the right edge at 200. The colour change caused
    // the second fill and this resize causes the third.
    wedge.GetElement().Transform().SetArea({0, 0, 0.4f, 0.2f});
    EXPECT_EQ(wedge.Mesh().vertices[2].position.x, 200);
    EXPECT_EQ(wedge.fills, 3);
}

TEST_F(GraphicTest, MisplacedComponentsAndBadSettingsAreRefusedWithAnExplanation) {
    LogCapture log;
    GameObject& plain = engine_.CreateObject("Controller");
    plain.AddBehaviour<Image>();
    EXPECT_EQ(plain.GetBehaviour<Image>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "A UI component was added to 'Controller', which is not a UI "
                             "element; the component was removed."));

    Image& first = Box(Root(), "Box", {0, 0, 1, 1});
    first.GetElement().AddBehaviour<RawImage>();
    EXPECT_EQ(first.GetElement().GetGraphic(), &first);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Element 'Canvas/Box' already has a graphic; the one added later is "
                             "not drawn."));

    // A zero scale is refused, not replaced by some small number: the old value 1 stays, and the
    // message quotes both.
    canvas_->SetScaleFactor(0);
    EXPECT_EQ(canvas_->ScaleFactor(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Canvas was given the canvas scale factor 0.000000; it keeps "
                             "1.000000."));
}

class TextTest : public UITest {
protected:
    TextTest() {
        text_ = &Area(Root(), "Label", {0.1f, 0.1f, 0.4f, 0.2f}).AddBehaviour<Text>();
        FontDescriptor serif;
        serif.asset = "Fonts/Serif";
        text_->SetFont(FontAsset::Get(engine_.GetResources(), serif));
        text_->SetText("Quillmere 设置");
        text_->SetFontSize(24);
        text_->GeometryGenerated().AddListener([this](TextGeometry& geometry) {
            ++generated_;
            for (GlyphMesh& mesh : geometry.meshes) {
                for (Vector3& position : mesh.positions) {
                    position.y += 1000;  // bent far away, to see the change survive
                }
            }
        });
    }

    // Letters the asset lacks arrive from the rasteriser a few frames later.
    void WaitForGlyphs() {
        // Gives up after 500 frames, at least 2.5 seconds of sleep, so a glyph that never comes
        // fails the test instead of hanging it.
        for (int frame = 0; frame < 500 && text_->Geometry().glyphsPending; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine_.Step(Frame);
        }
        ASSERT_FALSE(text_->Geometry().glyphsPending);
    }

    // Reads through Geometry(), so a call made after a change also runs the layout and raises
    // generated_.
    int VisibleLetters() {
        int visible = 0;
        for (const TextCharacterInfo& character : text_->Geometry().characters) {
            visible += character.isVisible ? 1 : 0;
        }
        return visible;
    }

    Text* text_ = nullptr;
    int generated_ = 0;
};

TEST_F(TextTest, LayoutRunsTheHookOnceAfterEachChangeAndKeepsItsEdits) {
    ASSERT_TRUE(text_->Font());
    WaitForGlyphs();
    generated_ = 0;
    text_->SetPropertiesChanged();
    // Nine Latin letters and two Chinese ones; the space between them is a character but not a
    // visible one.
    EXPECT_EQ(VisibleLetters(), 11);
    EXPECT_EQ(text_->Geometry().rect, (Rect{-200, -50, 400, 100}));
    const GlyphMesh& mesh = text_->Geometry().meshes.front();
    ASSERT_FALSE(mesh.positions.empty());
    // The rectangle reaches just 50 units up, so a height over 900 shows the 1000 added by the
    // hook.
    EXPECT_GT(mesh.positions.front().y, 900);
    EXPECT_EQ(generated_, 1);

    // Three more changes follow, with a read after each: the letter limit, the area and the
    // explicit mark take the count from 1 to 4.
    text_->SetMaxVisibleCharacters(3);
    EXPECT_EQ(VisibleLetters(), 3);
    text_->GetElement().Transform().SetArea({0, 0, 1, 1});
    text_->Geometry();
    text_->SetPropertiesChanged();
    text_->Geometry();
    EXPECT_EQ(generated_, 4);
}

TEST_F(TextTest, WithoutAFontTheTextShowsNothingAndSaysSoOnce) {
    LogCapture log;
    text_->SetFont(nullptr);
    text_->Geometry();
    // The new text calls for a second layout without a font, and the warning must not come again.
    text_->SetText("别的");
    EXPECT_TRUE(text_->Geometry().characters.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1U);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Text 'Canvas/Label' has no font asset; it shows nothing."));
}

}  // namespace
}  // namespace qm::test
