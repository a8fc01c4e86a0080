/*
 * Drives the wait mark beside a curved narration text in a small scene and checks where it stands,
 * how it tilts and how it pulses. The fixture hands the mark a callback that reads a flag; a test
 * sets the flag, steps the engine so that the mark can react, and compares the mark's place with
 * the letter corners in the text's geometry. Changes to the flag or the text are therefore
 * followed by a step before anything is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "artwork/UiScene.h"
#include "content/CurvedNarrationText.h"
#include "content/NarrationWaitMark.h"
#include "platform/text/FontAsset.h"

namespace qm::test {
namespace {

constexpr float FontSize = 40.0f;

class NarrationWaitMarkTest : public ::testing::Test {
protected:
    NarrationWaitMarkTest()
        : text_(UiScene::Area(scene_.Root(), "Narration", {0.1f, 0.5f, 0.6f, 0.2f})
                    .AddBehaviour<CurvedNarrationText>()) {
        FontDescriptor serif;
        serif.asset = "Fonts/Serif";
        text_.SetFont(FontAsset::Get(scene_.GetEngine().GetResources(), serif));
        text_.SetText("夜深了，台灯还亮着。");
        text_.SetFontSize(FontSize);
        text_.SetColor({0.2f, 0.15f, 0.1f, 1.0f});
        mark_ = &NarrationWaitMark::Add(text_, [this] { return waiting_; });
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene_.GetEngine().Step(UiScene::Frame);
        }
    }
    const RectTransform& MarkPlace() const {
        return static_cast<Element&>(mark_->Object()).Transform();
    }

    // The four corners of the visible letter at `index` in the text.
    const Vector3* Corners(int index) {
        // Corner 0 is the letter's bottom left, 1 its top left and 3 its bottom right; the tests
        // below rely on this order. The visibility check does not stop the test, as a fatal
        // assertion needs a function that returns nothing.
        const TextGeometry& geometry = text_.Geometry();
        const TextCharacterInfo& info = geometry.characters[static_cast<std::size_t>(index)];
        EXPECT_TRUE(info.isVisible);
        return &geometry.meshes[static_cast<std::size_t>(info.materialIndex)]
                    .positions[static_cast<std::size_t>(info.vertexIndex)];
    }

    // Has to stay above the text, because members are initialised in declaration order and the
    // text is created inside this scene.
    UiScene scene_;
    CurvedNarrationText& text_;
    NarrationWaitMark* mark_ = nullptr;
    bool waiting_ = false;
};

TEST_F(NarrationWaitMarkTest, ShowsJustPastTheLastLetterOnlyWhileTheNarrationWaits) {
    Step(3);
    EXPECT_EQ(mark_->Alpha(), 0.0f) << "hidden while the line is not waiting";

    waiting_ = true;
    Step();
    EXPECT_EQ(mark_->Alpha(), 1.0f) << "shows at once, at full ink";
    const Vector2 at = MarkPlace().AnchoredPosition();
    const Vector3* full = Corners(9);  // "。", the last letter
    const Vector3* body = Corners(8);  // "着"
    EXPECT_GT(at.x, full[3].x);
    // The mark starts right of the full stop's right edge, by less than one letter size, here 40
    // units.
    EXPECT_LT(at.x, full[3].x + FontSize);
    EXPECT_LT(at.y, (body[0].y + body[1].y) * 0.5f) << "a little below the letters' middle";
    EXPECT_GT(at.y, body[0].y);
    EXPECT_EQ(mark_->Object().GetBehaviour<Text>()->GetColor(), text_.GetColor());

    // Part of the line revealed: the mark follows the last letter shown.
    text_.SetSentenceReveal(0, 3, 1.0f);
    Step();
    // The reveal ends at 3, so the last letter shown is index 2. The mark must lie between that
    // letter's right edge and the left edge of the hidden full stop.
    EXPECT_LT(MarkPlace().AnchoredPosition().x, full[0].x);
    EXPECT_GT(MarkPlace().AnchoredPosition().x, Corners(2)[3].x);

    waiting_ = false;
    Step();
    EXPECT_EQ(mark_->Alpha(), 0.0f);
    EXPECT_EQ(mark_->NextUpdateDue(), Behaviour::DueNever) << "hidden, it keeps nothing awake";
}

TEST_F(NarrationWaitMarkTest, TurnsWithTheBendOfTheLine) {
    text_.SetCurve(14.0f);
    waiting_ = true;
    Step();
    const Vector3* body = Corners(8);
    // The angle of the letter's bottom edge, from its left to its right corner, turned from
    // radians to degrees to match the mark's rotation.
    const float tilt = std::atan2(body[3].y - body[0].y, body[3].x - body[0].x) * 180.0f /
                       std::numbers::pi_v<float>;
    // On a nearly straight line a mark that never turned would pass the next check too.
    ASSERT_GT(std::fabs(tilt), 1.0f) << "the case needs a tilted letter";
    EXPECT_NEAR(MarkPlace().RotationDegrees(), tilt, 1e-3f);
}

// The pulse moves in steps, so a waiting screen redraws a few times a second, not every frame.
TEST_F(NarrationWaitMarkTest, PulsesInAFewStepsASecondBetweenFaintAndFull) {
    waiting_ = true;
    Step();
    constexpr int Pulses = 2;
    // Rounded to the nearest frame, because a plain cast could lose one when the division lands
    // just below a whole number.
    const int frames =
        static_cast<int>(std::lround(Pulses * NarrationWaitMark::PulseSeconds / UiScene::Frame));
    int changes = 0;
    float faintest = 1.0f;
    Vector2 lowest = MarkPlace().AnchoredPosition();
    for (int frame = 0; frame < frames; ++frame) {
        const float before = mark_->Alpha();
        Step();
        changes += mark_->Alpha() != before ? 1 : 0;
        faintest = std::min(faintest, mark_->Alpha());
        lowest.y = std::min(lowest.y, MarkPlace().AnchoredPosition().y);
    }
    // Between steps a still screen may sleep until the next one.
    const double now = scene_.GetEngine().RealtimeSinceStartup();
    const double step = NarrationWaitMark::PulseSeconds / NarrationWaitMark::StepsPerPulse;
    EXPECT_GT(mark_->NextUpdateDue(), now);
    // The next update may be at most one step away; the tiny addition absorbs rounding in the sum.
    EXPECT_LE(mark_->NextUpdateDue(), now + step + 1e-9);
    EXPECT_LE(changes, Pulses * NarrationWaitMark::StepsPerPulse);
    // Up to two steps in the two pulses may pass without a change of alpha from one frame to the
    // next.
    EXPECT_GE(changes, Pulses * NarrationWaitMark::StepsPerPulse - 2);
    EXPECT_NEAR(faintest, NarrationWaitMark::LowestAlpha, 0.05f);
    EXPECT_LT(lowest.y, MarkPlace().AnchoredPosition().y - 1.0f) << "and it bobs a little";
}

}  // namespace
}  // namespace qm::test
