// Every narration line of the first stage must be readable where it is shown: the contrast
// between its ink and the median colour of the room picture under its area is at least 4.5:1
// (WCAG AA for body text). Reads the shipped content asset and the generated pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/AStageDefinition.h"
#include "platform/Resources.h"
#include "stage_a/AStageProgress.h"

namespace qm {
namespace {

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

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const Srgb& colour) {
    return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double Contrast(const Srgb& a, const Srgb& b) {
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The per-channel median of the picture's pixels under a play-area rectangle (y from the bottom).
Srgb MedianUnder(const Texture& picture, const Rect& area) {
    const int left = std::clamp(static_cast<int>(area.x * picture.Width()), 0, picture.Width());
    const int right =
        std::clamp(static_cast<int>(area.XMax() * picture.Width()), 0, picture.Width());
    const int top =
        std::clamp(static_cast<int>((1.0f - area.YMax()) * picture.Height()), 0, picture.Height());
    const int bottom =
        std::clamp(static_cast<int>((1.0f - area.y) * picture.Height()), 0, picture.Height());
    std::array<std::vector<std::uint8_t>, 3> channels;
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            const std::size_t at = (static_cast<std::size_t>(row) * picture.Width() + column) * 4;
            for (std::size_t channel = 0; channel < 3; ++channel) {
                channels[channel].push_back(picture.Pixels()[at + channel]);
            }
        }
    }
    std::array<double, 3> median{};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        std::vector<std::uint8_t>& values = channels[channel];
        if (values.empty()) {
            return {};
        }
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        median[channel] = values[values.size() / 2] / 255.0;
    }
    return {median[0], median[1], median[2]};
}

Srgb UnderScrim(const Srgb& colour) {
    const double kept = 1.0 - CloseUpScrim;
    return {colour.r * kept, colour.g * kept, colour.b * kept};
}

// The lily close-up writes its narration in a centred area beside the flowers.
Rect NarrationArea(const AStageDefinition& definition, StoryBeat beat, const NarrationLine& line) {
    if (beat != StoryBeat::Lilies) {
        return line.area;
    }
    const Rect& popup = definition.lilyPopupArea;
    return {0.39f, popup.y + popup.height * 0.5f - 0.15f, 0.53f, 0.3f};
}

TEST(NarrationContrastTest, EveryFirstStageLineContrastsWithTheRoomUnderIt) {
    const auto definition = AStageDefinition::Load(
        std::filesystem::path(QUILLMERE_DEFAULT_ASSETS_DIR) / "Content" / "AStageDefinition.json");
    ASSERT_TRUE(definition.has_value());
    ASSERT_FALSE(definition->views.empty());
    Resources resources({QUILLMERE_DEFAULT_ASSETS_DIR, QUILLMERE_DEFAULT_GENERATED_DIR});
    int measured = 0;
    for (const NarrationSequence& sequence : definition->narration) {
        AStageProgress progress;
        progress.beat = sequence.beat;
        const Picture frame = definition->views.front().GetFrame(progress.Frame());
        const std::shared_ptr<Texture> room = frame.Resolve(resources);
        ASSERT_NE(room, nullptr) << "beat " << static_cast<int>(sequence.beat)
                                 << " has no front-view picture: " << frame.Path();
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
    EXPECT_GT(measured, 0);
}

}  // namespace
}  // namespace qm
