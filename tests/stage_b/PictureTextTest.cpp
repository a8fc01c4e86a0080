// Every text the painters write into a picture (a door's name plate, a key's tag, the diary's
// hand, a painting's digit, a label) reads at WCAG AA contrast, 4.5:1, against what lies round it.
// The painters record each text's box beside the pictures; the ground is the ring of pixels just
// outside the box, the ink the darkest (or, on a dark ground, the lightest) pixels inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/PictureDecoder.h"
#include "platform/Resources.h"

namespace qm {
namespace {

const std::filesystem::path Records = QUILLMERE_ART_RECORDS;
// Text this small is no text a player reads (under 11 pixels high on a 1280 x 720 window).
constexpr double SmallestReadable = 16;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const DecodedImage& picture, int x, int y) {
    const auto channels = static_cast<std::size_t>(picture.channels);
    const std::uint8_t* p =
        picture.pixels.data() + (static_cast<std::size_t>(y) * picture.width + x) * channels;
    const double alpha = channels == 4 ? p[3] / 255.0 : 1.0;
    // A transparent picture is read over the inventory's white slot.
    const auto over = [alpha](std::uint8_t c) { return c / 255.0 * alpha + (1 - alpha); };
    return 0.2126 * Linear(over(p[0])) + 0.7152 * Linear(over(p[1])) + 0.0722 * Linear(over(p[2]));
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct Written {
    std::string picture;
    std::string text;
    std::array<double, 4> box;
};

std::vector<Written> ReadTexts() {
    std::vector<Written> texts;
    for (const auto& entry : std::filesystem::directory_iterator(Records)) {
        if (entry.path().filename().string().rfind("Looks-", 0) != 0) {
            continue;
        }
        std::ifstream file(entry.path());
        for (const nlohmann::json& picture : nlohmann::json::parse(file)) {
            // In a dark room nothing is there to be read.
            if (picture["dark"]) {
                continue;
            }
            for (const nlohmann::json& text : picture["texts"]) {
                texts.push_back({picture["picture"], text["text"], text["box"]});
            }
        }
    }
    return texts;
}

// The contrast of the text's ink with the ground round it.
double ContrastOf(const Written& written, const DecodedImage& picture) {
    const auto [x, y, w, h] = written.box;
    const int left = std::max(0, static_cast<int>(std::floor(x)));
    const int top = std::max(0, static_cast<int>(std::floor(y)));
    const int right = std::min(picture.width - 1, static_cast<int>(std::ceil(x + w)));
    const int bottom = std::min(picture.height - 1, static_cast<int>(std::ceil(y + h)));
    const int ring = std::max(3, static_cast<int>(h * 0.15));
    std::vector<double> ground;
    std::vector<double> inside;
    for (int py = std::max(0, top - ring); py <= std::min(picture.height - 1, bottom + ring);
         ++py) {
        for (int px = std::max(0, left - ring); px <= std::min(picture.width - 1, right + ring);
             ++px) {
            const bool in = px >= left && px <= right && py >= top && py <= bottom;
            (in ? inside : ground).push_back(Luminance(picture, px, py));
        }
    }
    if (ground.empty() || inside.empty()) {
        return 0;
    }
    const double around = Median(ground);
    std::sort(inside.begin(), inside.end());
    // The ink is what lies farthest from the ground: a twentieth of the box's pixels at least.
    const std::size_t strokes = inside.size() / 20;
    const double darkest = inside[strokes];
    const double lightest = inside[inside.size() - 1 - strokes];
    const double ink =
        std::abs(darkest - around) > std::abs(lightest - around) ? darkest : lightest;
    return (std::max(ink, around) + 0.05) / (std::min(ink, around) + 0.05);
}

TEST(PictureTextTest, EveryWordInAPictureStandsOutFromWhatIsRoundIt) {
    std::vector<Written> texts = ReadTexts();
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto& a, const auto& b) { return a.picture < b.picture; });
    const Resources pack({QUILLMERE_DEFAULT_GENERATED_DIR});
    DecodedImage picture;
    int checked = 0;
    for (const Written& written : texts) {
        if (written.box[3] < SmallestReadable) {
            continue;
        }
        if (picture.path != written.picture) {
            const auto file = pack.Resolve(written.picture, ResourceKind::Texture);
            ASSERT_TRUE(file) << written.picture;
            picture = PictureDecoder::Decode(*file);
            picture.path = written.picture;
            ASSERT_TRUE(picture.failure.empty()) << written.picture << ": " << picture.failure;
        }
        EXPECT_GE(ContrastOf(written, picture), 4.5)
            << "\"" << written.text << "\" on " << written.picture;
        ++checked;
    }
    // The diary's lines, the plates, tags, titles, labels and the paintings' digits.
    EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace qm
