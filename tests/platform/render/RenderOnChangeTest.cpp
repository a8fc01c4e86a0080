/*
 * Checks that the renderer presents a frame when the picture differs from the one on screen or
 * when a redraw or screenshot is requested, and otherwise skips it. Each run opens a small window
 * with one picture, lets the first frame appear, then changes something before each step and
 * compares the engine's presented count with the expected one. Stepping goes on regardless of
 * whether a frame is presented.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Texture.h"
#include "platform/render/UIRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

// Even, so that the change made every other frame happens exactly Frames / 2 times.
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
        image->SetTexture(std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 200)));
    }

    // Static because it runs while the engine member is still being initialised; it uses the
    // directory it is given and no other state.
    static EngineOptions Options(const TemporaryDirectory& directory) {
        EngineOptions options;
        options.headless = false;
        options.windowWidth = 320;
        options.windowHeight = 180;
        options.dataDirectory = directory.Path();
        return options;
    }

    // Declared before the engine, whose options need its path. It is therefore also destroyed
    // after the engine.
    TemporaryDirectory directory;
    Engine engine;
    Element* panel = nullptr;
    Image* image = nullptr;
};

struct Change {
    const char* what;
    std::function<void(Engine&, Element& panel, Image&, int frame)> apply;
    std::uint64_t presented;  // of Frames, after the first frame is on screen
};

// A frame is presented only when something it shows changed, or when the window asks for it.
TEST(RenderOnChangeTest, PresentsOnlyFramesWhosePictureChanged) {
    const std::vector<Change> changes = {
        {"a still screen", [](Engine&, Element&, Image&, int) {}, 0},
        {"a colour fading every frame",
         [](Engine&, Element&, Image& image, int frame) {
             // Alpha runs from 1 - 1/40 = 0.975 down to 1 - 20/40 = 0.5, so every frame has a new
             // value and the picture never becomes invisible.
             image.SetColor({1, 1, 1, 1.0f - static_cast<float>(frame + 1) / (2 * Frames)});
         },
         Frames},
        {"a moving picture every other frame",
         [](Engine&, Element& panel, Image&, int frame) {
             // Integer division gives 1, 1, 2, 2 and so on up to 10, 10: ten new positions in
             // twenty frames, the first of them on frame 0.
             panel.Transform().SetAnchoredPosition({static_cast<float>((frame + 2) / 2), 0});
         },
         Frames / 2},
        {"pixels rewritten in place every frame",
         [](Engine&, Element&, Image& image, int frame) {
             // The image keeps the same texture object, so comparing texture pointers would miss
             // this change.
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
    // A fresh window and engine for each change keeps counters and leftover state from carrying
    // over.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ImageOnScreen screen;
        Engine& engine = screen.engine;
        engine.Step(1.0 / 60);
        engine.Step(1.0 / 60);
        // Two steps but one presented frame: the second showed nothing new. This one frame is
        // subtracted from the total below.
        ASSERT_EQ(engine.Stats().FramesPresented(), 1U);
        for (int frame = 0; frame < Frames; ++frame) {
            change.apply(engine, *screen.panel, *screen.image, frame);
            engine.Step(1.0 / 60);
        }
        EXPECT_EQ(engine.Stats().FramesPresented() - 1, change.presented);
        // Skipped frames still count as stepped: 20 in the loop and 2 before it.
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
    // The upload has happened while the presented count stays at 1, so the earlier picture is
    // still on screen.
    EXPECT_NE(large->GpuName(), 0U);
    EXPECT_EQ(engine.Stats().FramesPresented(), 1U);
    // Nothing changes between these two steps, so the renderer has to remember that it still owes
    // a draw.
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.Stats().FramesPresented(), 2U);
}

}  // namespace
}  // namespace qm::test
