#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace qm {

class Element;
class Engine;

// The desktop's own short notices, over everything the game draws: for now, that a screenshot
// was saved, shown once its file is written.
class ScreenNotice : public Behaviour {
public:
    static constexpr const char* ObjectName = "Screen Notice";
    static constexpr const char* ScreenshotText = "截图已保存";
    static constexpr double ShowSeconds = 2.0;
    static constexpr int SortingOrder = 1000;

    // A canvas of its own on the top layer that survives scene loads.
    static ScreenNotice& AddTo(Engine& engine);

    bool Showing() const;
    double NextUpdateDue() const override { return Showing() ? DueNow : DueNever; }
    void Update() override;

private:
    Element& Panel();

    Handle<Element> panel_;
    double remaining_ = 0.0;
};

}  // namespace qm
