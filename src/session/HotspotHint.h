#pragma once

#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Rect.h"

namespace qm {

class Element;

// While the player holds Space (or two fingers on the screen), a soft outline and a marker
// over every element of the play area that a tap would act on. It only looks: no record, no
// sound. Put it on the stage's canvas; its layer is the canvas's child after the play area, so
// it draws above the page and its vignette and below the menus drawn later.
class HotspotHint : public Behaviour {
public:
    static constexpr const char* LayerName = "Hotspot Hint";
    static constexpr const char* OutlineName = "Hotspot Outline";

    // `playArea` is searched; `available` says when the stage allows it (no fade, film, menu
    // or setting against it).
    void Attach(Element& playArea, std::function<bool()> available);
    bool Showing() const { return !shown_.empty(); }
    // The screen rectangles outlined now, in drawing order.
    const std::vector<Rect>& Outlined() const { return shown_; }

    // Held keys and fingers come with events, which wake the loop.
    double NextUpdateDue() const override { return DueNever; }
    void LateUpdate() override;

protected:
    void OnDisabled() override;

private:
    bool Held();
    std::vector<Rect> Targets() const;
    void Show(const std::vector<Rect>& targets);

    Handle<Element> playArea_;
    Handle<Element> layer_;
    std::function<bool()> available_;
    std::vector<Rect> shown_;
};

}  // namespace qm
