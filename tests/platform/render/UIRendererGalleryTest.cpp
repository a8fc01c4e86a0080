/*
 * Draws one of many kinds of interface element into a real window, takes a screenshot and compares
 * single pixels with colours worked out by hand. The fixture starts the engine, sets up a camera
 * and canvas and places a fixed-size play area between two side bands. The test adds its elements
 * in fractions of that area, steps until the letters are ready, and changes one texture in place
 * before the final frame. The screenshot is then decoded from its file, and the sampling helpers
 * read from it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/render/UIRenderer.h"
#include "platform/text/FontAsset.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Shader.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

// 1920 + 2 * 90 = 2100.
constexpr int ScreenWidth = 2100;  // a 1920 x 1080 play area with 90-pixel bands beside it
constexpr int ScreenHeight = 1080;
constexpr float BandWidth = 90.0f;

std::filesystem::path ArtefactDirectory() {
    // Goes up two levels from the program: for a/b/game the result is a/test-artifacts.
    return std::filesystem::path(QUILLMERE_BINARY).parent_path().parent_path() / "test-artifacts";
}

// Four coloured quadrants: red top-left, green top-right, blue bottom-left, yellow bottom-right.
std::shared_ptr<Texture> Quadrants() {
    constexpr int size = 64;
    std::vector<std::uint8_t> pixels(size * size * 4);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            // Row 0 is the top of the picture, unlike interface coordinates, where y grows
            // upwards.
            const bool top = row < size / 2;
            const bool left = column < size / 2;
            const Color32 color =
                top ? (left ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255})
                    : (left ? Color32{0, 0, 255, 255} : Color32{255, 255, 0, 255});
            std::uint8_t* pixel = &pixels[static_cast<std::size_t>((row * size + column) * 4)];
            pixel[0] = color.r;
            pixel[1] = color.g;
            pixel[2] = color.b;
            pixel[3] = color.a;
        }
    }
    return std::make_shared<Texture>(size, size, std::move(pixels), "Quadrants");
}

class Flame : public MeshGraphic {
protected:
    // A triangle with its base along the bottom of the rectangle and its tip at the middle of the
    // top edge, which leaves both upper corners empty for the test to probe.
    void FillMesh(UIMesh& mesh) override {
        const Rect r = GetRect();
        const Color32 orange{255, 140, 20, 255};
        mesh.AddVertex({r.XMin(), r.YMin(), 0}, orange);
        mesh.AddVertex({r.Center().x, r.YMax(), 0}, orange);
        mesh.AddVertex({r.XMax(), r.YMin(), 0}, orange);
        // The indices refer to the three vertices just added, so the mesh has to arrive empty.
        mesh.AddTriangle(0, 1, 2);
    }
};

class UIRendererGalleryTest : public ::testing::Test {
protected:
    UIRendererGalleryTest() : engine_(Options()) {}

    EngineOptions Options() {
        EngineOptions options;
        options.headless = false;
        options.windowWidth = ScreenWidth;
        options.windowHeight = ScreenHeight;
        options.dataDirectory = directory_.Path();
        return options;
    }

    // Done here and not in the constructor because the ASSERT macros return from the function on
    // failure, which a constructor does not allow.
    void SetUp() override {
        std::string failure;
        ASSERT_TRUE(engine_.Start(failure)) << failure;
        UIRenderer::AddTo(engine_);
        // The sampling positions assume this exact width, so a window of another size would make
        // the colour checks meaningless.
        ASSERT_EQ(engine_.GetScreen().Width(), ScreenWidth);
        Camera& camera = engine_.CreateObject("UI Camera").AddBehaviour<Camera>();
        Element& canvasElement = engine_.CreateObject<Element>("GameCanvas");
        auto& canvas = canvasElement.AddBehaviour<Canvas>();
        canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&camera);
        play_ = &canvasElement.AddElement("16x9 Play Area");
        play_->Transform().SetSizeDelta({1920, 1080});
    }

    Element& Area(Element& parent, const char* name, Rect area) {
        Element& element = parent.AddElement(name);
        element.Transform().SetArea(area);
        return element;
    }

    Image& Box(Element& parent, const char* name, Rect area, Color color) {
        Image& image = Area(parent, name, area).AddBehaviour<Image>();
        image.SetColor(color);
        return image;
    }

    Text& Label(const char* name, Rect area, const char* text, float size) {
        FontDescriptor serif;
        serif.asset = "Fonts/Serif";
        Text& label = Area(*play_, name, area).AddBehaviour<Text>();
        label.SetFont(FontAsset::Get(engine_.GetResources(), serif));
        label.SetText(text);
        label.SetFontSize(size);
        label.SetColor({0.2f, 0.17f, 0.15f, 1});
        label.SetAlignment(TextAlignment::MidlineLeft);
        return label;
    }

    // A pixel of the screenshot at a normalized point of the play area.
    Color32 At(float x, float y) const {
        // The point (0.5, 0.75) becomes column 90 + 960 = 1050 and row 1079 - 810 = 269. The row
        // is flipped because screenshots start at the top. Keep y below 1, since y = 1 would give
        // row -1.
        const int column = static_cast<int>(BandWidth + x * 1920.0f);
        const int row = ScreenHeight - 1 - static_cast<int>(y * 1080.0f);
        return Pixel(column, row);
    }
    // Does no range check: the column and row must lie inside the screenshot, and the screenshot
    // must have been loaded.
    Color32 Pixel(int column, int row) const {
        const std::uint8_t* pixel =
            &shot_->Pixels()[static_cast<std::size_t>((row * shot_->Width() + column) * 4)];
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    // Declared before the engine, because Options reads its path while the engine is being
    // constructed.
    TemporaryDirectory directory_;
    Engine engine_;
    Element* play_ = nullptr;
    // Empty until the test has decoded its screenshot; At and Pixel dereference it.
    std::shared_ptr<Texture> shot_;
};

void ExpectNear(Color32 actual, Color32 expected, const char* what) {
    // Allows 6 steps per channel for rounding and blending, so 128 accepts 122 to 134. Alpha is
    // not compared.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 6; };
    EXPECT_TRUE(near(actual.r, expected.r) && near(actual.g, expected.g) &&
                near(actual.b, expected.b))
        << what << ": got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
        << " wanted " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
}

TEST_F(UIRendererGalleryTest, DrawsEveryKindOfElementWhereItBelongs) {
    const Color32 paper{217, 209, 191, 255};
    Box(*play_, "Background", {0, 0, 1, 1}, {217 / 255.0f, 209 / 255.0f, 191 / 255.0f, 1});
    Box(*play_, "Red", {0.02f, 0.70f, 0.12f, 0.25f}, {1, 0, 0, 1});
    Image& veil = Box(*play_, "Veil", {0.08f, 0.62f, 0.12f, 0.25f}, {0, 0, 1, 1});
    // The veil overlaps the red box between x 0.08 and 0.14. Half blue over red gives 128, 0, 128
    // there.
    veil.GetElement().AddBehaviour<CanvasGroup>().SetAlpha(0.5f);

    const std::shared_ptr<Texture> quadrants = Quadrants();
    Image& turned = Box(*play_, "Turned", {0.26f, 0.66f, 0.12f, 0.21f}, {1, 1, 1, 1});
    turned.SetTexture(quadrants);
    turned.GetElement().Transform().SetRotationDegrees(30);
    Image& mirrored = Box(*play_, "Mirrored", {0.42f, 0.66f, 0.12f, 0.21f}, {1, 1, 1, 1});
    mirrored.SetTexture(quadrants);
    mirrored.GetElement().Transform().SetScale({-1, 1, 1});
    auto& window = Area(*play_, "Window", {0.58f, 0.66f, 0.12f, 0.21f}).AddBehaviour<RawImage>();
    window.SetTexture(quadrants);
    // Selects the upper right quarter of the picture, the green one. The sample is taken in the
    // lower left of the element, where the whole picture would show blue.
    window.SetUvRect({0.5f, 0.5f, 0.5f, 0.5f});
    // Starts with all bytes zero, so the cyan expected later can only come from pixels written
    // after the first frames.
    auto video = std::make_shared<Texture>(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 0), "Video");
    video->SetRenderTarget(true);
    Area(*play_, "Video", {0.74f, 0.66f, 0.12f, 0.21f}).AddBehaviour<RawImage>().SetTexture(video);

    Label("Chinese and English 24", {0.02f, 0.42f, 0.5f, 0.08f},
          "设置音乐音效 Settings and effects", 24);
    Label("Chinese and English 58", {0.02f, 0.24f, 0.6f, 0.14f}, "开始游戏 NEW GAME", 58);

    Area(*play_, "Flame", {0.66f, 0.30f, 0.12f, 0.25f}).AddBehaviour<Flame>();
    Element& clip = Area(*play_, "Clip Panel", {0.82f, 0.30f, 0.14f, 0.25f});
    clip.AddBehaviour<RectMask>();
    // Reaches half a panel beyond the mask on each side, so without clipping it would cover the
    // outside sample at x = 0.81.
    Box(clip, "Overflow", {-0.5f, -0.5f, 2, 2}, {0, 0.5f, 0.5f, 1});
    Element& turnedClip = Area(*play_, "Turned Clip", {0.84f, 0.04f, 0.1f, 0.16f});
    turnedClip.Transform().SetRotationDegrees(45);
    turnedClip.AddBehaviour<RectMask>();
    Box(turnedClip, "Turned Overflow", {-1, -1, 3, 3}, {0.8f, 0, 0.8f, 1});

    Image& shadowed = Box(*play_, "Shadowed", {0.66f, 0.05f, 0.1f, 0.15f}, {1, 1, 1, 1});
    auto& shadow = shadowed.GetElement().AddBehaviour<Shadow>();
    shadow.SetEffectColor({0, 0, 0, 1});
    // Moves the shadow 14 units right and down, leaving a strip beside the box. The sample lies
    // about 7 units right of the box and 5 below it, inside that strip.
    shadow.SetEffectDistance({14, -14});
    // With _Invert at 1 the colour 0.2, 0.4, 0.9 becomes 0.8, 0.6, 0.1, which is 204, 153, 26 in
    // bytes. At 0 the mix would leave the colour as it was.
    auto invert = std::make_shared<Shader>("Test/Invert", R"(uniform float _Invert;
void main() {
    vec4 color = texture(_MainTex, v_uv) * v_color;
    fragColor = vec4(mix(color.rgb, 1.0 - color.rgb, _Invert), color.a);
})");
    auto ink = std::make_shared<Material>(invert);
    ink->SetFloat("_Invert", 1);
    Image& inked = Box(*play_, "Ink", {0.50f, 0.05f, 0.12f, 0.15f}, {0.2f, 0.4f, 0.9f, 1});
    inked.SetMaterial(ink);

    // Letters the asset lacks arrive from the rasteriser a few frames later.
    auto* large = play_->FindElement("Chinese and English 58")->GetBehaviour<Text>();
    auto* small = play_->FindElement("Chinese and English 24")->GetBehaviour<Text>();
    for (int frame = 0;
         frame < 400 && (large->Geometry().glyphsPending || small->Geometry().glyphsPending);
         ++frame) {
        // The rasteriser needs real time, not just steps. With 400 tries the wait lasts at least 2
        // seconds before the test gives up.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine_.Step(1.0 / 60.0);
    }
    ASSERT_FALSE(large->Geometry().glyphsPending || small->Geometry().glyphsPending);

    // Draws the video texture once with its old pixels, so the writes below have to reach a
    // texture that has already been shown.
    engine_.Step(1.0 / 60.0);
    for (std::size_t index = 0; index < video->Pixels().size(); index += 4) {
        video->MutablePixels()[index + 1] = 255;  // the player's next frame: cyan
        video->MutablePixels()[index + 2] = 255;
        video->MutablePixels()[index + 3] = 255;
    }
    const std::filesystem::path file = ArtefactDirectory() / "ui_gallery.png";
    // The request comes before the step because it is that step's frame that gets saved; the file
    // can be decoded only afterwards.
    engine_.RequestScreenshot(file);
    engine_.Step(1.0 / 60.0);
    shot_ = Resources::DecodeImage(file, "gallery");
    ASSERT_TRUE(shot_);

    // Column 20 lies within the 90-pixel band, and column 2080 lies beyond the play area's right
    // edge at 2010.
    ExpectNear(Pixel(20, 540), {0, 0, 0, 255}, "band left of the play area");
    ExpectNear(Pixel(ScreenWidth - 20, 540), {0, 0, 0, 255}, "band right of the play area");
    ExpectNear(At(0.5f, 0.6f), paper, "background");
    ExpectNear(At(0.04f, 0.9f), {255, 0, 0, 255}, "box");
    ExpectNear(At(0.11f, 0.75f), {128, 0, 128, 255}, "half-transparent group over the box");
    // The point is about 77 units right of the centre and 21 below it. Turned back by 30 degrees
    // it lands near (56, -56), the middle of the yellow quadrant; a turn in the other direction
    // would show green here.
    ExpectNear(At(0.36f, 0.746f), {255, 255, 0, 255},
               "turned picture: its yellow corner turned up");
    // Without the mirroring this point would be red and the one below it blue.
    ExpectNear(At(0.45f, 0.83f), {0, 255, 0, 255}, "mirrored picture: green top-left");
    ExpectNear(At(0.45f, 0.69f), {255, 255, 0, 255}, "mirrored picture: yellow bottom-left");
    ExpectNear(At(0.61f, 0.69f), {0, 255, 0, 255}, "texture window shows one quadrant");
    ExpectNear(At(0.80f, 0.76f), {0, 255, 255, 255}, "render texture after its pixels changed");
    ExpectNear(At(0.72f, 0.35f), {255, 140, 20, 255}, "mesh graphic");
    // Inside the element's rectangle but near its upper left corner, which the triangle does not
    // reach.
    ExpectNear(At(0.665f, 0.53f), paper, "outside the mesh's triangle");
    ExpectNear(At(0.89f, 0.42f), {0, 128, 128, 255}, "clipped child inside its mask");
    ExpectNear(At(0.81f, 0.42f), paper, "clipped child outside its mask");
    ExpectNear(At(0.89f, 0.12f), {204, 0, 204, 255}, "child of a turned mask");
    // The point is about 79 units left of the mask's centre and 81 below it, inside the rectangle
    // before turning. Along the turned axes it is about 113 units out, past the half width of 96,
    // so clipping to the unturned rectangle would fail here.
    ExpectNear(At(0.849f, 0.045f), paper, "outside a turned mask, inside its bounds");
    ExpectNear(At(0.71f, 0.12f), {255, 255, 255, 255}, "shadowed box");
    ExpectNear(At(0.7635f, 0.045f), {0, 0, 0, 255}, "its shadow");
    ExpectNear(At(0.56f, 0.12f), {204, 153, 26, 255}, "material with a float property");

    int ink24 = 0;
    int ink58 = 0;
    // The steps are about one pixel across and two pixels down, so the totals count samples, not
    // pixels of ink.
    for (float x = 0.02f; x < 0.6f; x += 0.0005f) {
        for (float y = 0.24f; y < 0.5f; y += 0.002f) {
            const Color32 pixel = At(x, y);
            // The text colour is about 51, 43 in red and green and the paper is 217, 209, so 80
            // separates letters from background.
            if (pixel.r < 80 && pixel.g < 80) {
                // The smaller line's area starts at y = 0.42 and the larger one's ends at 0.38, so
                // this height tells them apart.
                ++(y > 0.42f ? ink24 : ink58);
            }
        }
    }
    EXPECT_GT(ink24, 300) << "the 24-unit line has letters";
    EXPECT_GT(ink58, 2000) << "the 58-unit line has letters";
}

}  // namespace
}  // namespace qm::test
