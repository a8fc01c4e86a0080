#include "platform/ui/ScreenNotice.h"

#include "platform/Engine.h"
#include "platform/text/FontAsset.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace qm {

ScreenNotice& ScreenNotice::AddTo(Engine& engine) {
    Element& root = engine.CreateObject<Element>(ObjectName);
    root.KeepAcrossSceneLoads();
    Canvas& canvas = root.AddBehaviour<Canvas>();
    canvas.SetSortingOrder(SortingOrder);
    canvas.SetRaycasting(false);
    return root.AddBehaviour<ScreenNotice>();
}

bool ScreenNotice::Showing() const {
    const Element* panel = panel_.Get();
    return panel != nullptr && panel->ActiveSelf();
}

// Only once the file is written: a screenshot that could not be saved says so in the log and
// shows nothing here. The captured frame is drawn before its file exists, so it never holds
// the notice.
void ScreenNotice::Update() {
    if (GetEngine().TakeScreenshotsSaved() > 0) {
        remaining_ = ShowSeconds;
        Panel().SetActive(true);
    } else if (Showing()) {
        remaining_ -= GetEngine().UnscaledDeltaTime();
        if (remaining_ <= 0.0) {
            Panel().SetActive(false);
        }
    }
}

Element& ScreenNotice::Panel() {
    if (Element* panel = panel_.Get()) {
        return *panel;
    }
    auto* root = dynamic_cast<Element*>(&Object());
    Element& panel = root->AddElement("Notice");
    panel.Transform().SetArea({0.38f, 0.88f, 0.24f, 0.07f});
    Image& box = panel.AddBehaviour<Image>();
    box.SetColor({0.05f, 0.06f, 0.07f, 0.78f});
    box.SetRaycastTarget(false);
    FontDescriptor sans;
    sans.asset = "Fonts/Sans";
    Text& text = panel.AddElement("Notice Text").AddBehaviour<Text>();
    text.GetElement().Transform().SetArea({0.0f, 0.0f, 1.0f, 1.0f});
    text.SetFont(FontAsset::Get(GetEngine().GetResources(), sans));
    text.SetText(GetEngine().Texts().Translate(ScreenshotText));
    text.SetFontSize(26.0f);
    text.SetColor({0.95f, 0.92f, 0.85f, 1.0f});
    text.SetAlignment(TextAlignment::Center);
    text.SetRaycastTarget(false);
    panel_ = &panel;
    return panel;
}

}  // namespace qm
