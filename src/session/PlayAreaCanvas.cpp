/*
 * Builds the objects a stage draws with. The camera comes first, since Create hands it to both the
 * canvas and the viewport fitter. The returned struct holds plain pointers to objects living under
 * the owner and does not keep them alive.
 */
#include "session/PlayAreaCanvas.h"

#include "menus/MenuLayout.h"
#include "platform/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "session/AStageViewport.h"
#include "session/HotspotHint.h"

namespace qm {

Camera& PlayAreaCanvas::CreateCameraAndInput(GameObject& owner) {
    Camera& camera = owner.AddChild("UI Camera").AddBehaviour<Camera>();
    camera.SetClearColor({0.0f, 0.0f, 0.0f, 1.0f});
    camera.SetCullingMask(1u << MenuLayout::UiLayer);
    // Reuses an event system that already exists, so calling this again does not add a second one.
    if (EventSystem::Current() == nullptr) {
        owner.AddChild("Touch Event System").AddBehaviour<EventSystem>();
    }
    return camera;
}

PlayAreaCanvas PlayAreaCanvas::Create(GameObject& owner, const std::string& name, Camera& camera,
                                      std::function<bool()> hintAvailable) {
    PlayAreaCanvas result;
    Element& canvasElement = owner.AddChild<Element>(name);
    canvasElement.SetLayer(MenuLayout::UiLayer);
    Canvas& canvas = canvasElement.AddBehaviour<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(1.0f);
    Element& playArea = MenuLayout::Rect("16x9 Play Area", canvasElement, {0.0f, 0.0f, 1.0f, 1.0f});
    AStageViewport& fitter = canvasElement.AddBehaviour<AStageViewport>();
    fitter.SetViewport(&playArea);
    fitter.SetCanvas(&canvas);
    fitter.SetUiCamera(&camera);
    // Placed on the canvas element, not the play area: its layer becomes a sibling of the play
    // area, and the search for targets never walks through its own outlines.
    HotspotHint& hint = canvasElement.AddBehaviour<HotspotHint>();
    hint.Attach(playArea, std::move(hintAvailable));
    canvas.ForceLayout();
    const Screen& screen = owner.GetEngine().GetScreen();
    fitter.Apply(
        {0.0f, 0.0f, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())},
        screen.SafeArea());
    result.canvasElement = &canvasElement;
    result.canvas = &canvas;
    result.playArea = &playArea;
    result.fitter = &fitter;
    result.hint = &hint;
    return result;
}

// With x 480, top 270, width 960 and height 270, the lower edge is at 540, so y is 1 - 540 / 1080
// = 0.5 and the result is (0.25, 0.5, 0.5, 0.25).
Rect PlayAreaCanvas::Pixels(float x, float top, float width, float height) {
    return {x / ReferenceWidth, 1.0f - (top + height) / ReferenceHeight, width / ReferenceWidth,
            height / ReferenceHeight};
}

}  // namespace qm
