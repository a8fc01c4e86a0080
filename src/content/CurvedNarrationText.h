#pragma once

#include <cstdint>
#include <limits>

#include "platform/ui/Text.h"

namespace qm {

// A narration line whose letters ride one period of a sine wave across the element, tilted
// along it; characters of the sentence being revealed take the sentence's opacity, and the
// dismiss animation shrinks, scatters, turns and fades every letter. Only the letter geometry
// the text renderer has just generated is changed; layout and fonts stay the renderer's.
class CurvedNarrationText : public Text {
public:
    float Curve() const { return curve_; }
    // Amplitude of the bend, in the element's local units.
    void SetCurve(float curve);

    float DismissProgress() const { return dismissProgress_; }
    std::int32_t SentenceStart() const { return sentenceStart_; }
    std::int32_t SentenceEnd() const { return sentenceEnd_; }
    float SentenceOpacity() const { return sentenceOpacity_; }

    void SetDismiss(float progress);
    // Also limits the visible characters to `end`; skipped when nothing changed.
    void SetSentenceReveal(std::int32_t start, std::int32_t end, float opacity);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void BendLetters(TextGeometry& geometry) const;

    float curve_ = 0.0f;
    float dismissProgress_ = 0.0f;
    std::int32_t sentenceStart_ = 0;
    std::int32_t sentenceEnd_ = std::numeric_limits<std::int32_t>::max();
    float sentenceOpacity_ = 1.0f;
    int listener_ = 0;
};

}  // namespace qm
