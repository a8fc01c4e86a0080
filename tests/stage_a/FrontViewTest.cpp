// The first room's front view as shipped: the content asset and the generated pictures. Every
// narration line must be readable where it is shown (the contrast between its ink and the median
// colour of the picture under its area is at least 4.5:1, WCAG AA for body text), and what a beat
// changes in the room lies in the rectangle of the hotspot that the beat's object answers to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "content/AStageDefinition.h"
#include "platform/Resources.h"
#include "session/AStageProgress.h"
#include "support/ContrastRatio.h"

namespace qm {
namespace {

// A colour with gamma-encoded channels from 0 to 1; Linear must be applied before any light is
// summed.
struct Srgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// The room's dark ink, and the light ink of the close-ups, which lie under a 68 % black scrim.
constexpr Srgb RoomInk{0x33 / 255.0, 0x2C / 255.0, 0x25 / 255.0};
constexpr Srgb CloseUpInk{0xE9 / 255.0, 0xDF / 255.0, 0xC8 / 255.0};
constexpr double CloseUpScrim = 0.68;
constexpr double WantedContrast = 4.5;

double Contrast(const Srgb& a, const Srgb& b) {
    return test::ContrastRatio(test::RelativeLuminance(a.r, a.g, a.b),
                               test::RelativeLuminance(b.r, b.g, b.b));
}

// The per-channel median of the picture's pixels under a play-area rectangle (y from the bottom).
Srgb MedianUnder(const Texture& picture, const Rect& area) {
    const int left = std::clamp(static_cast<int>(area.x * picture.Width()), 0, picture.Width());
    const int right =
        std::clamp(static_cast<int>(area.XMax() * picture.Width()), 0, picture.Width());
    // Areas count y from the bottom but rows run from the top, so the upper edge of the area gives
    // the first row. In a picture 1000 rows high, an area from 0.2 to 0.5 covers rows 500 to 800.
    // Clamping keeps an area that sticks out within the pixels.
    const int top =
        std::clamp(static_cast<int>((1.0f - area.YMax()) * picture.Height()), 0, picture.Height());
    const int bottom =
        std::clamp(static_cast<int>((1.0f - area.y) * picture.Height()), 0, picture.Height());
    std::array<std::vector<std::uint8_t>, 3> channels;
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            const std::size_t at = (static_cast<std::size_t>(row) * picture.Width() + column) *
                                   static_cast<std::size_t>(picture.Channels());
            // Reads the first three channels and skips an alpha channel if there is one; the
            // picture needs at least three.
            for (std::size_t channel = 0; channel < 3; ++channel) {
                channels[channel].push_back(picture.Pixels()[at + channel]);
            }
        }
    }
    std::array<double, 3> median{};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        std::vector<std::uint8_t>& values = channels[channel];
        // An area that covers no pixels has no median and comes back as black.
        if (values.empty()) {
            return {};
        }
        // Only the middle element has to be in its sorted place, so a full sort is not needed.
        // With an even count this takes the upper of the two middle values: 10, 20, 30, 40 gives
        // 30.
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        median[channel] = values[values.size() / 2] / 255.0;
    }
    return {median[0], median[1], median[2]};
}

Srgb UnderScrim(const Srgb& colour) {
    // Black adds nothing, so blending only scales the colour: 32 % of each encoded channel is
    // left, and white becomes 0.32.
    const double kept = 1.0 - CloseUpScrim;
    return {colour.r * kept, colour.g * kept, colour.b * kept};
}

// The lily close-up writes its narration in a centred area beside the flowers.
Rect NarrationArea(const AStageDefinition& definition, StoryBeat beat, const NarrationLine& line) {
    if (beat != StoryBeat::Lilies) {
        return line.area;
    }
    const Rect& popup = definition.lilyPopupArea;
    // A box 0.3 high, centred on the popup's height. A popup at y 0.2 and 0.6 high has its middle
    // at 0.5, so the text runs from 0.35 to 0.65. The line's own area is not used for this beat.
    return {0.39f, popup.y + popup.height * 0.5f - 0.15f, 0.53f, 0.3f};
}

class FrontViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        definition_ = AStageDefinition::Load(std::filesystem::path(QUILLMERE_DEFAULT_ASSETS_DIR) /
                                             "Content" / "AStageDefinition.json");
        ASSERT_TRUE(definition_.has_value());
        ASSERT_FALSE(definition_->views.empty());
    }
    std::shared_ptr<Texture> FrontPicture(RoomFrame frame) {
        return definition_->views.front().GetFrame(frame).Resolve(resources_);
    }

    std::optional<AStageDefinition> definition_;
    // Two roots, since the pictures may lie among the shipped assets or among the generated ones.
    Resources resources_{{QUILLMERE_DEFAULT_ASSETS_DIR, QUILLMERE_DEFAULT_GENERATED_DIR}};
};

TEST_F(FrontViewTest, EveryFirstStageLineContrastsWithTheRoomUnderIt) {
    const std::optional<AStageDefinition>& definition = definition_;
    int measured = 0;
    for (const NarrationSequence& sequence : definition->narration) {
        AStageProgress progress;
        // Only the beat is set; Frame() then derives from the record which room picture lies
        // behind that beat's lines.
        progress.beat = sequence.beat;
        const Picture frame = definition->views.front().GetFrame(progress.Frame());
        const std::shared_ptr<Texture> room = frame.Resolve(resources_);
        ASSERT_NE(room, nullptr) << "beat " << static_cast<int>(sequence.beat)
                                 << " has no front-view picture: " << frame.Path();
        // Lines started by clicking an object are shown in the close-up, so they are measured with
        // the light ink over the darkened room; the others use the dark ink on the room itself.
        const bool inCloseUp = sequence.trigger == NarrationTrigger::ObjectClick;
        for (const NarrationLine& line : sequence.lines) {
            const Rect area = NarrationArea(*definition, sequence.beat, line);
            const Srgb under = MedianUnder(*room, area);
            const double contrast =
                inCloseUp ? Contrast(CloseUpInk, UnderScrim(under)) : Contrast(RoomInk, under);
            EXPECT_GE(contrast, WantedContrast)
                << "\"" << line.text << "\" over " << frame.Path() << " at (" << area.x << ", "
                << area.y << ", " << area.width << ", " << area.height << ")";
            ++measured;
        }
    }
    // Without this, a definition with no narration lines would pass with nothing measured.
    EXPECT_GT(measured, 0);
}

// The bounding box, as a play-area rectangle, of the pixels that differ between two pictures.
Rect ChangedArea(const Texture& before, const Texture& after) {
    // The box starts inside out, so the first differing pixel sets all four sides and later ones
    // only widen it.
    int left = after.Width();
    int right = 0;
    int top = after.Height();
    int bottom = 0;
    constexpr int Threshold = 24;
    for (int row = 0; row < after.Height(); ++row) {
        for (int column = 0; column < after.Width(); ++column) {
            // One offset serves both pictures, so they must have the same size and the same number
            // of channels.
            const std::size_t at = (static_cast<std::size_t>(row) * after.Width() + column) *
                                   static_cast<std::size_t>(after.Channels());
            for (std::size_t channel = 0; channel < 3; ++channel) {
                // The bytes are promoted to int before the subtraction, so a negative difference
                // is fine. A difference of 24 is still ignored and 25 counts.
                if (std::abs(before.Pixels()[at + channel] - after.Pixels()[at + channel]) >
                    Threshold) {
                    left = std::min(left, column);
                    // Right and bottom lie one past the last changed pixel, so a single pixel at
                    // column 10 spans 10 to 11 and has width 1.
                    right = std::max(right, column + 1);
                    top = std::min(top, row);
                    bottom = std::max(bottom, row + 1);
                }
            }
        }
    }
    const auto width = static_cast<float>(after.Width());
    const auto height = static_cast<float>(after.Height());
    // Turns rows back into y from the bottom: rows 200 to 500 of 1000 give y 0.5 and height 0.3.
    return {left / width, 1.0f - bottom / height, (right - left) / width, (bottom - top) / height};
}

TEST_F(FrontViewTest, WhatABeatRestoresLiesInItsHotspot) {
    struct Case {
        const char* what;
        RoomFrame before;
        RoomFrame after;
        Rect AStageDefinition::*hotspot;
    };
    // The frames form a chain: the picture that ends the first case starts the second, so each
    // pair differs by one restored object.
    const std::array<Case, 2> cases{{
        {"the scroll turned the right way round", RoomFrame::Bed, RoomFrame::AlignedBed,
         &AStageDefinition::bedsideHotspot},
        {"the lilies", RoomFrame::AlignedBed, RoomFrame::Furnished,
         &AStageDefinition::lilyBaseArea},
    }};
    // Shadows and antialiasing may spill a few pixels past the object.
    constexpr float Spill = 0.012f;
    for (const Case& test : cases) {
        const std::shared_ptr<Texture> before = FrontPicture(test.before);
        const std::shared_ptr<Texture> after = FrontPicture(test.after);
        ASSERT_TRUE(before && after) << test.what;
        const Rect changed = ChangedArea(*before, *after);
        const Rect& hotspot = definition_.value().*test.hotspot;
        EXPECT_GE(changed.x, hotspot.x - Spill) << test.what;
        EXPECT_GE(changed.y, hotspot.y - Spill) << test.what;
        EXPECT_LE(changed.XMax(), hotspot.XMax() + Spill) << test.what;
        EXPECT_LE(changed.YMax(), hotspot.YMax() + Spill) << test.what;
        // Lying inside is not enough, as a small change in a much too large hotspot would pass. A
        // hotspot of 0.2 by 0.4 needs a changed box of at least 0.04.
        EXPECT_GE(changed.width * changed.height, hotspot.width * hotspot.height * 0.5f)
            << test.what << " fills too little of its hotspot";
    }
}

// The rug's hotspot is the drawn rug: just inside each edge is rug (teal), a little outside is
// the floor (warm wood).
TEST_F(FrontViewTest, TheRugHotspotCoversTheDrawnRug) {
    const std::shared_ptr<Texture> room = FrontPicture(RoomFrame::Rug);
    ASSERT_NE(room, nullptr);
    const Rect& rug = definition_->rugHotspot;
    // Blue must lead red by more than 0.06, about 15 of 255 levels, which warm wood does not
    // reach.
    const auto isTeal = [](const Srgb& colour) { return colour.b > colour.r + 0.06; };
    constexpr float Inset = 0.01f;
    constexpr float Outset = 0.02f;
    // Thin upright strips beside the left and right edges, over the middle 40 % of the height to
    // stay clear of the corners. For a rug from x 0.3 to 0.7 the inner strips cover 0.31 to 0.32
    // and 0.68 to 0.69, the outer ones 0.27 to 0.28 and 0.72 to 0.73.
    const std::array<std::pair<Rect, bool>, 4> strips{{
        {{rug.x + Inset, rug.y + rug.height * 0.3f, Inset, rug.height * 0.4f}, true},
        {{rug.XMax() - 2 * Inset, rug.y + rug.height * 0.3f, Inset, rug.height * 0.4f}, true},
        {{rug.x - Outset - Inset, rug.y + rug.height * 0.3f, Inset, rug.height * 0.4f}, false},
        {{rug.XMax() + Outset, rug.y + rug.height * 0.3f, Inset, rug.height * 0.4f}, false},
    }};
    for (const auto& [strip, inside] : strips) {
        // The median judges each strip as a whole, so a few pixels of pattern or shadow do not
        // decide it.
        EXPECT_EQ(isTeal(MedianUnder(*room, strip)), inside)
            << "strip at x " << strip.x << (inside ? " should be rug" : " should be floor");
    }
}

}  // namespace
}  // namespace qm
