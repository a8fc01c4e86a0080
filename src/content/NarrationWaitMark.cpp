/*
 * Places a pulsing glyph just past the last visible letter of a narration text. While the waiting
 * callback says yes, the time since the wait began picks a pulse step that sets opacity and sink,
 * and the corners of the generated letters give position and tilt. Otherwise the mark is hidden
 * and its pulse state reset, so the next wait starts at full opacity. A negative since_ stands for
 * hidden, which also leaves the mark with no update of its own due.
 */
#include "content/NarrationWaitMark.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/text/LineBreaker.h"
#include "platform/ui/Element.h"
#include "platform/ui/Text.h"

namespace qm {
namespace {

constexpr float MarkSize = 0.45f;   // of the narration's font size
constexpr float Gap = 0.2f;         // between the last letter and the mark, of the font size
constexpr float Drop = 0.12f;       // below the letters' middle, of the font size
constexpr float BobHeight = 0.08f;  // how far the mark sinks at the pulse's low point
constexpr Color Hidden{1.0f, 1.0f, 1.0f, 0.0f};

Vector2 Flat(const Vector3& point) {
    return {point.x, point.y};
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Corners closer together than 1e-4 give no usable direction, so the fallback is returned instead
// of dividing by almost zero.
Vector2 Direction(const Vector3& from, const Vector3& to, Vector2 otherwise) {
    const Vector2 d = Flat(to) - Flat(from);
    const float length = std::hypot(d.x, d.y);
    return length > 1e-4f ? d / length : otherwise;
}

// A letter's four corners: bottom-left, top-left, top-right, bottom-right.
const Vector3* Corners(const TextGeometry& geometry, const TextCharacterInfo& info) {
    // The pointer goes into the mesh itself and callers read four positions from it, so
    // vertexIndex must not be negative; Follow skips such letters first.
    const GlyphMesh& mesh = geometry.meshes[static_cast<std::size_t>(info.materialIndex)];
    return &mesh.positions[static_cast<std::size_t>(info.vertexIndex)];
}

}  // namespace

NarrationWaitMark& NarrationWaitMark::Add(Text& narration, std::function<bool()> waiting) {
    Element& element = narration.GetElement().AddElement(ElementName);
    const Vector2 pivot = narration.GetElement().Transform().Pivot();
    // Both anchors sit on the narration's pivot, so Follow can use letter coordinates as the
    // anchored position without converting them.
    element.Transform().SetAnchors(pivot, pivot);
    const float size = narration.FontSize() * MarkSize;
    element.Transform().SetSizeDelta({size * 2.0f, size * 2.0f});
    Text& mark = element.AddBehaviour<Text>();
    mark.SetFont(narration.Font());
    mark.SetText(Glyph);
    mark.SetFontSize(size);
    mark.SetColor(narration.GetColor());
    mark.SetAlignment(TextAlignment::Center);
    mark.SetWordWrapping(false);
    mark.SetRaycastTarget(false);
    mark.SetTint(Hidden);
    NarrationWaitMark& behaviour = element.AddBehaviour<NarrationWaitMark>();
    behaviour.narration_ = &narration;
    behaviour.mark_ = &mark;
    behaviour.waiting_ = std::move(waiting);
    return behaviour;
}

float NarrationWaitMark::Alpha() const {
    const Text* mark = mark_.Get();
    return mark != nullptr ? mark->Tint().a : 0.0f;
}

void NarrationWaitMark::Update() {
    if (waiting_ && waiting_()) {
        Show(GetEngine().RealtimeSinceStartup());
    } else {
        Hide();
    }
}

void NarrationWaitMark::Show(double now) {
    Text* narration = narration_.Get();
    Text* mark = mark_.Get();
    if (narration == nullptr || mark == nullptr) {
        return;
    }
    if (since_ < 0.0) {
        since_ = now;
    }
    constexpr double StepSeconds = PulseSeconds / StepsPerPulse;
    // With twelve steps in 1.2 s a step lasts 0.1 s: 0.25 s into the wait, steps is 2, the next
    // update is due at 0.3 s, low is 0.25 and the opacity is 1 - 0.7 * 0.25 = 0.825.
    const double steps = std::floor((now - since_) / StepSeconds);
    nextStep_ = since_ + (steps + 1.0) * StepSeconds;
    const int step = static_cast<int>(steps) % StepsPerPulse;
    const float phase = 2.0f * std::numbers::pi_v<float> * static_cast<float>(step) /
                        static_cast<float>(StepsPerPulse);
    const float low = 0.5f - 0.5f * std::cos(phase);  // 0 at the start, 1 half a pulse later
    if (!Follow(narration->Geometry(), narration->FontSize(), low * BobHeight)) {
        Hide();
        return;
    }
    if (step != step_) {
        step_ = step;
        mark->SetTint({1.0f, 1.0f, 1.0f, 1.0f - (1.0f - LowestAlpha) * low});
    }
}

void NarrationWaitMark::Hide() {
    since_ = -1.0;
    nextStep_ = DueNever;
    // No real step is -1, so the next time the mark shows its tint is set again; a kept step could
    // match and leave it hidden.
    step_ = -1;
    if (Text* mark = mark_.Get()) {
        mark->SetTint(Hidden);
    }
}

bool NarrationWaitMark::Follow(const TextGeometry& geometry, float fontSize, float bob) {
    // The last letter says where the line ends; the last full-height one on its line says
    // where the line's middle runs ("。" sits low).
    const TextCharacterInfo* last = nullptr;
    const TextCharacterInfo* body = nullptr;
    for (const TextCharacterInfo& info : geometry.characters) {
        if (!info.isVisible || info.vertexIndex < 0) {
            continue;
        }
        // A new line drops the candidate from the line before; a last line made only of closing
        // marks then falls back to its own last letter.
        if (last == nullptr || info.lineNumber != last->lineNumber) {
            body = nullptr;
        }
        last = &info;
        if (!LineBreaker::IsClosing(info.character)) {
            body = &info;
        }
    }
    Text* mark = mark_.Get();
    if (last == nullptr || mark == nullptr) {
        return false;
    }
    const Vector3* end = Corners(geometry, *last);
    const Vector3* middle = Corners(geometry, body != nullptr ? *body : *last);
    const Vector2 along = Direction(middle[0], middle[3], {1.0f, 0.0f});
    const Vector2 up = Direction(middle[0], middle[1], {-along.y, along.x});
    const Vector2 centre = (Flat(middle[0]) + Flat(middle[2])) * 0.5f;
    const Vector2 endEdge = (Flat(end[2]) + Flat(end[3])) * 0.5f;
    // Distance along the line from the body letter's centre to the last letter's right edge, plus
    // the gap and half the mark: 0.2 + 0.225 = 0.425 of the font size, or 14.45 units at size 34.
    const float reach = Dot(endEdge - centre, along) + (Gap + MarkSize * 0.5f) * fontSize;
    RectTransform& transform = mark->GetElement().Transform();
    transform.SetAnchoredPosition(centre + along * reach - up * ((Drop + bob) * fontSize));
    transform.SetRotationDegrees(std::atan2(along.y, along.x) * 180.0f / std::numbers::pi_v<float>);
    return true;
}

}  // namespace qm
