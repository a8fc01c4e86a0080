#pragma once

#include <functional>

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace qm {

class Text;
struct TextGeometry;

// The small triangle after a finished narration line that says a tap goes on, as readers of
// visual novels expect: in the narration's ink, just past its last letter and turned with the
// line's bend, breathing slowly. The pulse moves in a few steps a second, not every frame, so
// a screen that waits redraws only that often; while the narration does not wait the mark is
// hidden and still.
class NarrationWaitMark : public Behaviour {
public:
    static constexpr const char* ElementName = "Narration wait mark";
    static constexpr const char* Glyph = "▼";
    static constexpr double PulseSeconds = 1.2;
    static constexpr int StepsPerPulse = 12;
    static constexpr float LowestAlpha = 0.3f;

    // A mark under the narration's element; `waiting` says whether a tap continues now.
    static NarrationWaitMark& Add(Text& narration, std::function<bool()> waiting);

    // How opaque the mark is drawn now; 0 while hidden.
    float Alpha() const;

    // The pulse's next step while it shows; nothing of its own while hidden, since the
    // narration only starts to wait on a frame of its own.
    double NextUpdateDue() const override { return since_ < 0.0 ? DueNever : nextStep_; }

protected:
    void Update() override;

private:
    void Show(double now);
    void Hide();
    // Past the last visible letter; false when no letter is visible yet.
    bool Follow(const TextGeometry& geometry, float fontSize, float bob);

    Handle<Text> narration_;
    Handle<Text> mark_;
    std::function<bool()> waiting_;
    double since_ = -1.0;
    double nextStep_ = DueNever;
    int step_ = -1;
};

}  // namespace qm
