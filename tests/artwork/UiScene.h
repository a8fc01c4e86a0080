#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "platform/render/UIRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace qm::test {

// How a UiScene's engine starts: headless or in a window, and which content folders it reads.
struct UiSceneSetup {
    bool windowed = false;
    int width = 1280;
    int height = 720;
    // Replace the authored assets folder (whose "Resources" is searched first) and the
    // generated pack; empty keeps the game's own.
    std::filesystem::path assets;
    std::filesystem::path generated;

    static UiSceneSetup Window(int width = 1280, int height = 720) {
        UiSceneSetup setup;
        setup.windowed = true;
        setup.width = width;
        setup.height = height;
        return setup;
    }
    static UiSceneSetup Content(std::filesystem::path assets,
                                std::filesystem::path generated = {}) {
        UiSceneSetup setup;
        setup.assets = std::move(assets);
        setup.generated = std::move(generated);
        return setup;
    }
};

// An engine with a UI camera, an event system and one canvas over the screen:
// headless for logic, or in a real GL window (SDL's offscreen driver under ctest) when a test
// takes screenshots. Shared by the artwork, menu and title tests.
class UiScene {
public:
    static constexpr double Frame = UiDriver::Frame;
    static constexpr float ReferenceWidth = 1920.0f;

    explicit UiScene(const UiSceneSetup& setup = UiSceneSetup()) : engine_(Options(setup)) {
        const int width = setup.width;
        const int height = setup.height;
        AudioEngine::AddTo(engine_);
        if (setup.windowed) {
            std::string failure;
            windowed_ = engine_.Start(failure);
            EXPECT_TRUE(windowed_) << failure;
            UIRenderer::AddTo(engine_);
        }
        engine_.GetScreen().SetSize(width, height);
        camera_ = &engine_.CreateObject("UI Camera").AddBehaviour<Camera>();
        camera_->SetClearColor({0.05f, 0.05f, 0.06f, 1.0f});
        engine_.CreateObject("EventSystem").AddBehaviour<EventSystem>();
        root_ = &engine_.CreateObject<Element>("Canvas");
        auto& canvas = root_->AddBehaviour<Canvas>();
        canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(camera_);
        // Canvas units are pixels of the 1920-wide reference frame, as in the game.
        canvas.SetScaleFactor(static_cast<float>(width) / ReferenceWidth);
    }

    Engine& GetEngine() { return engine_; }
    Element& Root() { return *root_; }
    bool Windowed() const { return windowed_; }

    static Element& Area(Element& parent, const std::string& name, Rect area) {
        Element& element = parent.AddElement(name);
        element.Transform().SetArea(area);
        return element;
    }

    // Draws a frame into build/<preset>/test-artifacts/<name>.png and returns the file.
    std::filesystem::path Screenshot(const std::string& name) {
        const std::filesystem::path file = ArtifactsDirectory() / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::remove(file);
        driver_.Step();
        engine_.RequestScreenshot(file);
        driver_.Step();
        return file;
    }

    static std::filesystem::path ArtifactsDirectory() {
        return std::filesystem::path(QUILLMERE_BINARY).parent_path().parent_path() /
               "test-artifacts";
    }

    // Taps the screen point (pixels from the bottom-left), a frame down and a frame up.
    void Tap(float x, float y) { driver_.TapAt({x, y}); }

    // Taps the element where a player would.
    void Click(Element& element) { driver_.Click(element); }

    // The top-most raycast target at the screen point, or null.
    Element* HitAt(float x, float y) {
        RaycastHit hit;
        return EventSystem::Current()->Raycast({x, y}, hit) ? hit.element : nullptr;
    }

private:
    EngineOptions Options(const UiSceneSetup& setup) {
        EngineOptions options;
        options.assetsDirectory = setup.assets;
        options.generatedDirectory = setup.generated;
        options.headless = !setup.windowed;
        options.windowWidth = setup.width;
        options.windowHeight = setup.height;
        options.dataDirectory = directory_.Path();
        return options;
    }

    TemporaryDirectory directory_;
    Engine engine_;
    UiDriver driver_{engine_};
    bool windowed_ = false;
    Camera* camera_ = nullptr;
    Element* root_ = nullptr;
};

}  // namespace qm::test
