/*
 * Outlines the play area's tap targets while the hint input is held. LateUpdate gathers the wanted
 * rectangles and calls Show only when they differ from the last set. Show replaces the whole
 * outline layer and records what it drew, so an empty list is also how outlines are removed.
 */
#include "session/HotspotHint.h"

#include "platform/Engine.h"
#include "platform/ui/Element.h"
#include "platform/ui/HintOutline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TapTargets.h"

namespace qm {

void HotspotHint::Attach(Element& playArea, std::function<bool()> available) {
    playArea_ = &playArea;
    available_ = std::move(available);
}

bool HotspotHint::Held() {
    const Input& input = GetEngine().GetInput();
    return input.KeyHeld(Key::Hint) || input.TouchesDown() >= 2;
}

void HotspotHint::LateUpdate() {
    // Without an availability callback the hint is allowed; without a play area nothing is
    // collected.
    const bool wanted = playArea_ && Held() && (!available_ || available_());
    const std::vector<Rect> targets = wanted ? Targets() : std::vector<Rect>{};
    // Compares order as well as positions, so a target that moves while the input is held is
    // redrawn.
    if (targets != shown_) {
        Show(targets);
    }
}

void HotspotHint::OnDisabled() {
    Show({});
}

std::vector<Rect> HotspotHint::Targets() const {
    std::vector<TapTargets::Target> targets;
    TapTargets::Collect(*playArea_, false, targets);
    std::vector<Rect> found;
    for (const TapTargets::Target& target : targets) {
        found.push_back(target.bounds);
    }
    return found;
}

void HotspotHint::Show(const std::vector<Rect>& targets) {
    if (Element* old = layer_.Get()) {
        old->SetActive(false);
        old->Destroy();
    }
    layer_.Reset();
    // Recorded before the early return, so Showing() turns false when the list is empty.
    shown_ = targets;
    if (targets.empty()) {
        return;
    }
    auto* canvas = dynamic_cast<Element*>(&Object());
    Element& layer = canvas->AddElement(LayerName);
    layer.SetLayer(canvas->Layer());
    layer.Transform().SetArea({0.0f, 0.0f, 1.0f, 1.0f});
    layer_ = &layer;
    for (const Rect& target : targets) {
        HintOutline::Draw(layer, OutlineName, target);
    }
}

}  // namespace qm
