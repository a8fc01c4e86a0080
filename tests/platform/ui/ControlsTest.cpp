/*
 * Drives a button and a slider with simulated pointer events and checks what they do to their
 * graphics, anchors and listeners. Pointer calls describe the input and engine_.Step then runs a
 * frame, so results are read only after a step. State carries over within a test: each stage
 * starts from the colour, value or held press that the stage before it left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"

namespace qm::test {
namespace {

// Allows a small error per channel because a fade ends on computed floats; the text in what tells
// which stage failed.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

class ButtonTintTest : public UITest {
protected:
    ButtonTintTest() : image_(Box(Root(), "Entry", {0, 0, 0.5f, 1})) {
        button_ = &image_.GetElement().AddBehaviour<Button>();
        TintColors colors;
        colors.normal = {0, 0, 0, 0};
        colors.highlighted = {1, 1, 1, 0.055f};
        colors.pressed = {0.36f, 0.88f, 0.88f, 0.14f};
        colors.selected = {0.5f, 0.5f, 0.5f, 0.5f};
        colors.disabled = {0.2f, 0.2f, 0.2f, 1};
        // With a factor of 2 a forgotten multiplication shows up in every state that is not all
        // zero: highlighted alpha becomes 0.055 * 2 = 0.11.
        colors.colorMultiplier = 2.0f;
        colors.fadeDuration = 0.1f;
        button_->SetColors(colors);
        button_->SetTargetGraphic(&image_);
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine_.Step(Frame);
        }
    }

    Image& image_;
    Button* button_ = nullptr;
};

TEST_F(ButtonTintTest, TheTargetFadesThroughTheStateColoursTimesTheMultiplier) {
    ExpectColor(image_.Tint(), {0, 0, 0, 0}, "normal at once");

    Pointer(PointerPhase::Move, 100, 100);
    engine_.Step(Frame);
    // One frame is a sixtieth of a second, a sixth of the 0.1 s fade, and the fade starts from all
    // zeros.
    ExpectColor(image_.Tint(), {2.0f / 6, 2.0f / 6, 2.0f / 6, 0.11f / 6}, "a sixth of the fade");
    // Makes seven frames in all, one more than the fade needs, so that rounding cannot leave it
    // just short of its end.
    Frames(6);
    ExpectColor(image_.Tint(), {2, 2, 2, 0.11f}, "highlighted");

    Pointer(PointerPhase::Down, 100, 100);
    Frames(7);
    ExpectColor(image_.Tint(), {0.72f, 1.76f, 1.76f, 0.28f}, "pressed");

    Pointer(PointerPhase::Up, 100, 100);
    Frames(7);
    // The pointer still rests on the button, so selected has to win over highlighted: 0.5 * 2 = 1.
    ExpectColor(image_.Tint(), {1, 1, 1, 1}, "selected once clicked");

    // The group is switched off, not the button, which has to notice its parent's state. Alpha
    // comes to 1 * 2 = 2, so the product is not clamped.
    Root().AddBehaviour<CanvasGroup>().SetInteractable(false);
    Frames(7);
    ExpectColor(image_.Tint(), {0.4f, 0.4f, 0.4f, 2}, "disabled by its group");

    button_->SetTransition(Transition::None);
    Frames(7);
    ExpectColor(image_.Tint(), {1, 1, 1, 1}, "no transition");
}

class SliderTest : public UITest {
protected:
    // The settings volume row: a 280 x 20 track at x 430..710, y 255..275.
    SliderTest() {
        Box(Root(), "Volume", {0.43f, 0.51f, 0.28f, 0.04f});
        track_ = Root().FindElement("Volume");
        Box(*track_, "Volume Fill", {0, 0, 1, 1}, false);
        // Fractions of the track: the handle spans 0.45 to 0.55, centred on the starting value of
        // 0.5.
        Box(*track_, "Volume Handle", {0.45f, -0.3f, 0.1f, 1.6f});
        slider_ = &track_->AddBehaviour<Slider>();
        slider_->SetFillRect(track_->FindElement("Volume Fill"));
        slider_->SetHandleRect(track_->FindElement("Volume Handle"));
        slider_->SetTargetGraphic(track_->FindElement("Volume Handle")->GetGraphic());
        slider_->SetValue(0.5f);
        // Added after the starting value is set, so heard_ holds only the changes a test makes.
        slider_->OnValueChanged().AddListener([this](float value) { heard_.push_back(value); });
    }

    float TrackX(float fraction) const { return 430.0f + 280.0f * fraction; }

    Element* track_ = nullptr;
    Slider* slider_ = nullptr;
    std::vector<float> heard_;
};

TEST_F(SliderTest, APressJumpsAndADragMovesTheValueWithinTheRange) {
    // 0.75 lies clear of the handle, so the press itself moves the value there.
    Pointer(PointerPhase::Down, TrackX(0.75f), 265);
    engine_.Step(Frame);
    EXPECT_NEAR(slider_->Value(), 0.75f, 1e-4f);
    EXPECT_NEAR(track_->FindElement("Volume Fill")->Transform().AnchorMax().x, 0.75f, 1e-4f);
    const RectTransform& handle = track_->FindElement("Volume Handle")->Transform();
    // The handle keeps its width of 0.1 around the value, 0.75 - 0.05 to 0.75 + 0.05, and its
    // vertical anchor stays put.
    EXPECT_NEAR(handle.AnchorMin().x, 0.70f, 1e-4f);
    EXPECT_NEAR(handle.AnchorMax().x, 0.80f, 1e-4f);
    EXPECT_NEAR(handle.AnchorMin().y, -0.3f, 1e-4f);

    Pointer(PointerPhase::Move, TrackX(0.25f), 400);  // off the track, still dragging
    engine_.Step(Frame);
    EXPECT_NEAR(slider_->Value(), 0.25f, 1e-4f);
    Pointer(PointerPhase::Move, TrackX(1.5f), 265);
    Pointer(PointerPhase::Up, TrackX(1.5f), 265);
    engine_.Step(Frame);
    EXPECT_EQ(slider_->Value(), 1.0f);
    // One call each for 0.75, 0.25 and the clamped 1; the release at the same spot adds none.
    ASSERT_EQ(heard_.size(), 3U);
    EXPECT_EQ(heard_.back(), 1.0f);
}

TEST_F(SliderTest, APressOnTheHandleKeepsItsGrabOffset) {
    Pointer(PointerPhase::Down, TrackX(0.53f), 265);  // on the handle, right of its centre
    engine_.Step(Frame);
    EXPECT_EQ(slider_->Value(), 0.5f);
    Pointer(PointerPhase::Move, TrackX(0.63f), 265);
    engine_.Step(Frame);
    // The press was 0.03 right of the handle's centre, and that offset is kept: 0.63 - 0.03 = 0.6.
    EXPECT_NEAR(slider_->Value(), 0.6f, 1e-4f);

    slider_->SetValueWithoutNotify(7.0f);
    EXPECT_EQ(slider_->Value(), 1.0f);
    // The single entry comes from the drag; the silent setter clamps 7 to 1 without adding
    // another.
    EXPECT_EQ(heard_.size(), 1U);
}

}  // namespace
}  // namespace qm::test
