/*
 * Checks when the engine presents a frame and what that frame holds. Each test builds a small
 * scene in a real window, changes it between calls of Step, and compares the count of presented
 * frames with the expected one; the last test compares screenshots instead. Step does the drawing,
 * so a change or a screenshot request has to come before the step that should show it. The counts
 * run on from the start of the engine, which is why each case builds its own scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/render/UIRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

constexpr int Frames = 20;

// A window with one picture on a canvas.
struct ImageOnScreen {
    ImageOnScreen() : engine(Options(directory)) {
        std::string failure;
        EXPECT_TRUE(engine.Start(failure)) << failure;
        UIRenderer::AddTo(engine);
        Camera& camera = engine.CreateObject("UI Camera").AddBehaviour<Camera>();
        Element& root = engine.CreateObject<Element>("Canvas");
        auto& canvas = root.AddBehaviour<Canvas>();
        canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&camera);
        panel = &root.AddElement("Panel");
        panel->Transform().SetSizeDelta({100, 60});
        image = &panel->AddBehaviour<Image>();
        // 2 x 2 pixels of 4 bytes make the 16 bytes.
        image->SetTexture(std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 200)));
    }

    static EngineOptions Options(const TemporaryDirectory& directory) {
        EngineOptions options;
        // These tests count presented frames and read screenshots, so they need a window.
        options.headless = false;
        options.windowWidth = 320;
        options.windowHeight = 180;
        options.dataDirectory = directory.Path();
        return options;
    }

    // Must stay declared before the engine: members are built in this order, and the engine's
    // options take the directory's path. On destruction the engine goes first, while its data
    // directory still exists.
    TemporaryDirectory directory;
    Engine engine;
    Element* panel = nullptr;
    Image* image = nullptr;
};

struct Change {
    const char* what;
    std::function<void(Engine&, Element& panel, Image&, int frame)> apply;
    // The count leaves out the frame presented before the changes begin.
    std::uint64_t presented;  // of Frames, after the first frame is on screen
};

// A frame is presented only when something it shows changed, or when the window asks for it.
TEST(RenderOnChangeTest, PresentsOnlyFramesWhosePictureChanged) {
    const std::vector<Change> changes = {
        {"a still screen", [](Engine&, Element&, Image&, int) {}, 0},
        {"a colour fading every frame",
         [](Engine&, Element&, Image& image, int frame) {
             // The alpha falls from 0.975 to 0.5 in steps of 1/40, so no two frames share a colour
             // and the picture never becomes invisible.
             image.SetColor({1, 1, 1, 1.0f - static_cast<float>(frame + 1) / (2 * Frames)});
         },
         Frames},
        {"a moving picture every other frame",
         [](Engine&, Element& panel, Image&, int frame) {
             // Integer division gives 1, 1, 2, 2 and so on up to 10, so 20 frames hold 10 moves,
             // the first of them on frame 0.
             panel.Transform().SetAnchoredPosition({static_cast<float>((frame + 2) / 2), 0});
         },
         Frames / 2},
        {"pixels rewritten in place every frame",
         [](Engine&, Element&, Image& image, int frame) {
             // The byte starts at 200 and then takes 0 to 19, so each frame writes a value that
             // differs from the last.
             image.GetTexture()->MutablePixels()[0] = static_cast<std::uint8_t>(frame);
         },
         Frames},
        {"a window uncovered once",
         [](Engine& engine, Element&, Image&, int frame) {
             if (frame == 5) {
                 engine.ForceRedraw();
             }
         },
         1},
        {"a screenshot of an unchanged frame",
         [](Engine& engine, Element&, Image&, int frame) {
             if (frame == 7) {
                 engine.RequestScreenshot(engine.DataDirectory() / "still.png");
             }
         },
         1},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ImageOnScreen screen;
        Engine& engine = screen.engine;
        engine.Step(1.0 / 60);
        // Nothing changed since the first step, so this one presents nothing and the count stays
        // at 1.
        engine.Step(1.0 / 60);
        ASSERT_EQ(engine.Stats().FramesPresented(), 1U);
        for (int frame = 0; frame < Frames; ++frame) {
            change.apply(engine, *screen.panel, *screen.image, frame);
            engine.Step(1.0 / 60);
        }
        EXPECT_EQ(engine.Stats().FramesPresented() - 1, change.presented);
        // Frames that are not presented are still stepped: the 20 of the loop and the 2 before it.
        EXPECT_EQ(engine.Stats().FramesStepped(), static_cast<std::uint64_t>(Frames + 2));
    }
}

// A software driver takes a frame's time to upload a full-screen picture, so the frame that
// would first draw one only uploads it, and the next draws.
TEST(RenderOnChangeTest, AFrameThatFirstShowsALargePictureUploadsItAndTheNextDraws) {
    ImageOnScreen screen;
    Engine& engine = screen.engine;
    engine.Step(1.0 / 60);
    ASSERT_EQ(engine.Stats().FramesPresented(), 1U);
    const auto large =
        std::make_shared<Texture>(1024, 1024, std::vector<std::uint8_t>(1024 * 1024 * 4, 90));
    screen.image->SetTexture(large);
    engine.Step(1.0 / 60);
    // The texture has its GPU name already, while the count below shows that no new frame was
    // presented.
    EXPECT_NE(large->GpuName(), 0U);
    EXPECT_EQ(engine.Stats().FramesPresented(), 1U);
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.Stats().FramesPresented(), 2U);
}

// A frame that would leave out a picture still decoding keeps the previous one on screen, for
// at most half a second; a screenshot shows the frame as it is.
TEST(RenderOnChangeTest, APictureStillDecodingKeepsThePreviousFrameOnScreen) {
    ImageOnScreen screen;
    Engine& engine = screen.engine;
    engine.Step(1.0 / 60);
    ASSERT_EQ(engine.Stats().FramesPresented(), 1U);
    const std::shared_ptr<Texture> pending = Texture::Pending(2, 2, "pending");
    screen.image->SetTexture(pending);
    // Ten steps are about 0.17 s of game time, well within the half second.
    for (int frame = 0; frame < 10; ++frame) {
        engine.Step(1.0 / 60);
    }
    EXPECT_EQ(engine.Stats().FramesPresented(), 1U) << "the previous frame stayed";
    // Fills the same texture object that the image already holds, so no new SetTexture is needed
    // for it to appear.
    pending->Fill(2, 2, std::vector<std::uint8_t>(16, 120));
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.Stats().FramesPresented(), 2U) << "drawn once it arrived";

    screen.image->SetTexture(Texture::Pending(2, 2, "never"));
    // Forty steps are about 0.67 s, past the half second. The count rises by exactly one: the
    // frame is drawn once without the picture and then counts as unchanged.
    for (int frame = 0; frame < 40; ++frame) {
        engine.Step(1.0 / 60);
    }
    EXPECT_EQ(engine.Stats().FramesPresented(), 3U) << "drawn without it after half a second";
}

// Overlapping translucent panels, one turned and masking a child, over a backdrop.
struct LayeredScreen {
    // Shares the window options of the other scene, but passes its own directory, which for the
    // same reason is declared before the engine.
    LayeredScreen() : engine(ImageOnScreen::Options(directory)) {
        std::string failure;
        EXPECT_TRUE(engine.Start(failure)) << failure;
        renderer = UIRenderer::AddTo(engine);
        Camera& camera = engine.CreateObject("UI Camera").AddBehaviour<Camera>();
        Element& root = engine.CreateObject<Element>("Canvas");
        auto& canvas = root.AddBehaviour<Canvas>();
        canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&camera);
        Panel(root, "Backdrop", {0, 0}, {320, 180}, {0.2f, 0.3f, 0.4f, 1.0f});
        first = &Panel(root, "First", {-40, 10}, {120, 80}, {1.0f, 0.5f, 0.0f, 0.6f});
        second = &Panel(root, "Second", {30, -10}, {120, 80}, {0.0f, 0.8f, 0.3f, 0.5f});
        turned = &Panel(root, "Turned", {90, 40}, {60, 60}, {1.0f, 1.0f, 1.0f, 0.4f});
        turned->AddBehaviour<RectMask>();
        turned->Transform().SetRotationDegrees(20.0f);
        // At 70 units it is wider than the 60-unit panel that masks it, so the mask always has
        // something to cut.
        Panel(*turned, "Inside", {20, 0}, {70, 30}, {0.9f, 0.1f, 0.6f, 0.9f});
    }

    static Element& Panel(Element& parent, const std::string& name, Vector2 position, Vector2 size,
                          Color color) {
        Element& panel = parent.AddElement(name);
        panel.Transform().SetAnchoredPosition(position);
        panel.Transform().SetSizeDelta(size);
        auto& image = panel.AddBehaviour<Image>();
        image.SetTexture(std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 220)));
        image.SetColor(color);
        return panel;
    }

    // The frame as it is now, in a frame of no time.
    std::shared_ptr<Texture> Capture(const std::string& name) {
        const std::filesystem::path file = directory.Path() / (name + ".png");
        // The request must precede the step, which draws the frame and writes the file that is
        // decoded below. The zero time step keeps the two captures of a case at the same moment.
        engine.RequestScreenshot(file);
        engine.Step(0.0);
        return Resources::DecodeImage(file, name);
    }

    TemporaryDirectory directory;
    Engine engine;
    UIRenderer* renderer = nullptr;
    Element* first = nullptr;
    Element* second = nullptr;
    Element* turned = nullptr;
};

// A frame that redraws only the changed part of the screen shows what a whole redraw shows.
TEST(RenderOnChangeTest, APartialRedrawEqualsAWholeOne) {
    const std::vector<std::pair<const char*, std::function<void(LayeredScreen&)>>> changes = {
        {"a panel moved",
         [](LayeredScreen& s) {
             s.first->Transform().SetAnchoredPosition({0, 30});
         }},
        {"a panel gone", [](LayeredScreen& s) { s.first->SetActive(false); }},
        {"a panel recoloured",
         [](LayeredScreen& s) {
             s.second->GetGraphic()->SetColor({0.1f, 0.1f, 0.9f, 0.7f});
         }},
        {"two panels in another order", [](LayeredScreen& s) { s.first->SetAsLastSibling(); }},
        {"a masked panel turned further",
         [](LayeredScreen& s) { s.turned->Transform().SetRotationDegrees(35.0f); }},
        {"pixels rewritten in place",
         [](LayeredScreen& s) {
             // Place, colour and texture object all stay the same here; the contents of the
             // texture are the sole difference.
             auto& pixels = s.second->GetGraphic()->MainTexture()->MutablePixels();
             std::fill(pixels.begin(), pixels.end(), std::uint8_t{40});
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        LayeredScreen screen;
        // Puts a first frame on screen, without which the next one would be drawn whole and there
        // would be no partial redraw to test.
        screen.engine.Step(1.0 / 60);
        change(screen);
        const std::shared_ptr<Texture> partial = screen.Capture("partial");
        // Without this the second capture would find nothing changed and would merely repeat the
        // first. Forgetting the screen makes it draw everything anew.
        screen.renderer->ForgetScreen();
        const std::shared_ptr<Texture> whole = screen.Capture("whole");
        ASSERT_TRUE(partial && whole);
        // Compared byte for byte, with no tolerance: a translucent panel blended twice, or a stale
        // edge, would show.
        EXPECT_EQ(partial->Pixels(), whole->Pixels());
    }
}

}  // namespace
}  // namespace qm::test
