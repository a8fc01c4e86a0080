/*
 * Bends, dims and dismisses text by rewriting the vertices of newly generated geometry. The
 * setters only store values and call SetPropertiesChanged; the work is done later by a listener
 * that is registered while the element is enabled. It reads the stored curve, dismiss progress and
 * sentence range, then moves and fades one letter at a time. Alpha is multiplied in place, so a
 * second pass over the same geometry would fade it twice.
 */
#include "content/CurvedNarrationText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {
namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

bool Approximately(float a, float b) {
    // The tolerance is relative, about 5e-7 at 0.5. The tiny floor keeps it above zero, so that
    // two zeros still pass the strict comparison.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

// Rounds half to even, as the default floating-point rounding mode does.
std::uint8_t ScaledAlpha(std::uint8_t alpha, float factor) {
    const float scaled = std::nearbyint(factor * static_cast<float>(alpha));
    // Clamped before the cast, since converting an out-of-range float to an 8-bit integer is
    // undefined. Alpha 255 at factor 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::clamp(scaled, 0.0f, 255.0f));
}

struct LetterMotion {
    float scale;
    float cosine;
    float sine;
    Vector2 offset;
};

void MoveLetter(Vector3* corners, const LetterMotion& motion) {
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre. It is taken before
    // the loop overwrites them.
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    for (int v = 0; v < 4; ++v) {
        const Vector3 d = (corners[v] - centre) * motion.scale;
        corners[v] = {centre.x + d.x * motion.cosine - d.y * motion.sine + motion.offset.x,
                      centre.y + d.x * motion.sine + d.y * motion.cosine + motion.offset.y,
                      centre.z + d.z};
    }
}

}  // namespace

void CurvedNarrationText::SetCurve(float curve) {
    curve_ = curve;
    SetPropertiesChanged();
}

void CurvedNarrationText::SetDismiss(float progress) {
    dismissProgress_ = progress;
    SetPropertiesChanged();
}

void CurvedNarrationText::SetSentenceReveal(std::int32_t start, std::int32_t end, float opacity) {
    if (start == sentenceStart_ && end == sentenceEnd_ &&
        Approximately(opacity, sentenceOpacity_)) {
        return;
    }
    sentenceStart_ = start;
    sentenceEnd_ = end;
    sentenceOpacity_ = opacity;
    SetMaxVisibleCharacters(end);
    SetPropertiesChanged();
}

void CurvedNarrationText::OnEnabled() {
    Text::OnEnabled();
    // The callback captures `this`, so OnDisabled has to remove it by the stored id.
    listener_ =
        GeometryGenerated().AddListener([this](TextGeometry& geometry) { BendLetters(geometry); });
    // Geometry made while disabled was not bent.
    SetPropertiesChanged();
}

void CurvedNarrationText::OnDisabled() {
    GeometryGenerated().RemoveListener(listener_);
    listener_ = 0;
    Text::OnDisabled();
}

void CurvedNarrationText::BendLetters(TextGeometry& geometry) const {
    // At least 1, because the width is a divisor below.
    const float width = std::max(1.0f, geometry.rect.width);
    const float left = geometry.rect.x;
    const float t = std::clamp(dismissProgress_, 0.0f, 1.0f);
    // Smoothstep: progress 0.5 gives scale 0.66 and fade 0.5; progress 1 gives scale 0.32 and fade
    // 0.
    const float eased = t * t * (3.0f - 2.0f * t);
    const float scale = 1.0f - 0.68f * eased;
    const float fade = 1.0f - eased;
    // Straight text at rest keeps the renderer's exact positions.
    const bool moves = eased > 0.0f || curve_ != 0.0f;
    const int limit = MaxVisibleCharacters();
    const int count = static_cast<int>(geometry.characters.size());
    for (int i = 0; i < count && i < limit; ++i) {
        const TextCharacterInfo& info = geometry.characters[static_cast<std::size_t>(i)];
        if (!info.isVisible || info.vertexIndex < 0) {
            continue;
        }
        GlyphMesh& mesh = geometry.meshes[static_cast<std::size_t>(info.materialIndex)];
        const auto first = static_cast<std::size_t>(info.vertexIndex);
        if (moves) {
            Vector3* corners = &mesh.positions[first];
            // Left edge 0, middle pi, right edge two pi. The tilt is the arctangent of the wave's
            // slope there: curve 10 over width 400 tilts a letter at the left edge by about 9
            // degrees.
            const float theta = ((corners[0].x + corners[2].x) * 0.5f - left) / width * TwoPi;
            const float tilt = std::atan(curve_ * std::cos(theta) * TwoPi / width);
            const float n = static_cast<float>(i + 1);
            // Depends on the letter's number alone, so a letter keeps its direction from frame to
            // frame. Fully dismissed, the first letter has turned about 9 degrees.
            const float turn = std::sin(12.9898f * n);
            const float radians = (eased * 22.0f * turn + tilt * 57.29578f) * 0.017453292f;
            const Vector2 drift{eased * 23.0f * turn, eased * 18.0f * std::cos(4.17f * n)};
            MoveLetter(corners, {scale,
                                 std::cos(radians),
                                 std::sin(radians),
                                 {drift.x, curve_ * std::sin(theta) + drift.y}});
        }
        // The end is exclusive. Letters outside the range still take the dismiss fade.
        const bool inSentence = info.index >= sentenceStart_ && info.index < sentenceEnd_;
        const float opacity = fade * (inSentence ? sentenceOpacity_ : 1.0f);
        for (std::size_t v = first; v < first + 4; ++v) {
            mesh.colors[v].a = ScaledAlpha(mesh.colors[v].a, opacity);
        }
    }
}

}  // namespace qm
