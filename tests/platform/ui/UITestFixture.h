/*
 * Sets up the scene that UI tests share and gives them short helpers for adding elements, sending
 * pointer input and asking what lies under a point. The constructor joins camera, event system and
 * canvas before a derived constructor or test body runs, so both can add elements at once. The raw
 * pointers refer to objects created through the engine.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace qm::test {

// A headless engine with a 1000 x 500 screen, a camera, an event system and a canvas at scale 1.
class UITest : public ::testing::Test {
protected:
    static constexpr double Frame = UiDriver::Frame;

    UITest() : engine_(Options()) {
        engine_.GetScreen().SetSize(1000, 500);
        camera_ = &engine_.CreateObject("UI Camera").AddBehaviour<Camera>();
        events_ = &engine_.CreateObject("EventSystem").AddBehaviour<EventSystem>();
        canvasElement_ = &engine_.CreateObject<Element>("Canvas");
        canvas_ = &canvasElement_->AddBehaviour<Canvas>();
        canvas_->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
        canvas_->SetWorldCamera(camera_);
    }

    // Runs while engine_ is still being built, so it may use directory_ but no member declared
    // after that.
    EngineOptions Options() {
        EngineOptions options;
        options.dataDirectory = directory_.Path();
        return options;
    }

    Element& Root() { return *canvasElement_; }

    // An element at a normalized area of its parent.
    static Element& Area(Element& parent, const std::string& name, Rect area) {
        Element& element = parent.AddElement(name);
        element.Transform().SetArea(area);
        return element;
    }

    static Image& Box(Element& parent, const std::string& name, Rect area,
                      bool raycastTarget = true) {
        Image& image = Area(parent, name, area).AddBehaviour<Image>();
        image.SetRaycastTarget(raycastTarget);
        return image;
    }

    void Pointer(PointerPhase phase, float x, float y, std::int64_t id = Input::MousePointerId) {
        driver_.Pointer(phase, {x, y}, id);
    }

    // Presses and releases at one point, one frame each.
    void Tap(float x, float y, std::int64_t id = Input::MousePointerId) {
        driver_.TapAt({x, y}, id);
    }

    Element* HitAt(float x, float y) {
        // The hit is read only when the raycast succeeds; a miss comes back as null.
        RaycastHit hit;
        return events_->Raycast({x, y}, hit) ? hit.element : nullptr;
    }

    // Must stay ahead of engine_: members are built in this order and destroyed in reverse, so the
    // path exists for the engine's options and the directory outlives the engine.
    TemporaryDirectory directory_;
    Engine engine_;
    UiDriver driver_{engine_};
    Camera* camera_ = nullptr;
    EventSystem* events_ = nullptr;
    Element* canvasElement_ = nullptr;
    Canvas* canvas_ = nullptr;
};

}  // namespace qm::test
