// One look per object: every picture of the escape that shows an object (its room, its close-ups,
// its inventory picture, a painting's inspection) shows it in the same colours and shape. The
// painters record, beside the finished pictures, where each object lies in each picture, which of
// its pixels show there and what light fell on it; this cuts the object out of every picture,
// takes the light away again and compares the colours that are left. Each picture also names the
// object of the game it shows, so that a page cannot paint one object as another.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/PictureDecoder.h"
#include "platform/Resources.h"

namespace qm {
namespace {

const std::filesystem::path Records = QUILLMERE_ART_RECORDS;

// How far apart two pictures of one object may lie, and how alike the shapes of an upright one.
constexpr double Bound = 0.5;
constexpr double ShapeBound = 0.15;
// Fewer pixels than this say too little about an object's colours; a picture that cuts off more
// than this much of an object shows too little of it.
constexpr int FewestPixels = 150;
constexpr double MostCutOff = 0.4;
// A large object is looked at every few pixels: its colours are plain after a few thousand.
constexpr int EnoughPixels = 40000;

struct Appearance {
    std::string picture;
    std::string look;
    std::string object;
    std::string family;
    std::array<int, 4> box{};
    double turn = 0;
    double squash = 1;
    double inPicture = 1;
    bool proportioned = true;
    std::array<double, 3> light{1, 1, 1};
    std::string mask;
};

constexpr std::size_t HueBins = 12;
constexpr std::size_t ShadeBins = 5;

// What an object's colours are, the room's light taken away: how its colour is spread over the
// hues, how colourful it is, how its brightness spreads about its mean, and its outline's shape.
struct Colours {
    std::string where;
    std::array<double, HueBins> hue{};
    double colourfulness = 0;
    std::array<double, ShadeBins> shade{};
    double aspect = 1;
    bool upright = false;
    int pixels = 0;
};

std::vector<Appearance> ReadRecords() {
    std::vector<Appearance> all;
    for (const auto& entry : std::filesystem::directory_iterator(Records)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Looks-", 0) != 0) {
            continue;
        }
        std::ifstream file(entry.path());
        const nlohmann::json pictures = nlohmann::json::parse(file);
        for (const nlohmann::json& picture : pictures) {
            for (const nlohmann::json& look : picture["looks"]) {
                all.push_back({picture["picture"], look["look"], look["object"], look["family"],
                               look["box"], look["turn"], look["squash"], look["inPicture"],
                               look["proportioned"], look["light"], look["mask"]});
            }
        }
    }
    return all;
}

struct Picture {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> pixels;
};

std::unique_ptr<Picture> Decode(const std::filesystem::path& file) {
    DecodedImage decoded = PictureDecoder::Decode(file);
    if (!decoded.failure.empty()) {
        return nullptr;
    }
    return std::make_unique<Picture>(
        Picture{decoded.width, decoded.height, decoded.channels, std::move(decoded.pixels)});
}

// The pixel at (x, y), 0..1, with its alpha.
std::array<double, 4> PixelAt(const Picture& picture, int x, int y) {
    const auto channels = static_cast<std::size_t>(picture.channels);
    const std::uint8_t* p =
        picture.pixels.data() + (static_cast<std::size_t>(y) * picture.width + x) * channels;
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, channels == 4 ? p[3] / 255.0 : 1.0};
}

Colours Measure(const Appearance& look, const Picture& picture) {
    Colours colours;
    colours.where = look.picture + " (" + look.look + ")";
    const std::unique_ptr<Picture> mask = Decode(Records / look.mask);
    if (!mask) {
        ADD_FAILURE() << "no mask " << look.mask;
        return colours;
    }
    const auto [left, top, width, height] = look.box;
    const int step = std::max(1, static_cast<int>(std::sqrt(width * height / EnoughPixels)));
    std::vector<double> values;
    double chroma = 0;
    for (int y = 0; y < height; y += step) {
        for (int x = 0; x < width; x += step) {
            if (PixelAt(*mask, x, y)[0] < 0.5) {
                continue;
            }
            const auto [r, g, b, alpha] = PixelAt(picture, left + x, top + y);
            if (alpha < 0.5) {
                continue;
            }
            const std::array<double, 3> albedo{std::min(1.5, r / std::max(0.05, look.light[0])),
                                               std::min(1.5, g / std::max(0.05, look.light[1])),
                                               std::min(1.5, b / std::max(0.05, look.light[2]))};
            const auto [low, high] = std::minmax({albedo[0], albedo[1], albedo[2]});
            const double c = high - low;
            if (c > 0.02) {
                double h = 0;
                if (high == albedo[0]) {
                    h = std::fmod((albedo[1] - albedo[2]) / c + 6.0, 6.0);
                } else if (high == albedo[1]) {
                    h = (albedo[2] - albedo[0]) / c + 2.0;
                } else {
                    h = (albedo[0] - albedo[1]) / c + 4.0;
                }
                colours.hue[static_cast<std::size_t>(h / 6.0 * HueBins) % HueBins] += c;
            }
            chroma += c;
            values.push_back(high);
        }
    }
    colours.pixels = static_cast<int>(values.size());
    if (values.empty()) {
        return colours;
    }
    double value = 0;
    for (const double v : values) {
        value += v;
    }
    const double mean = std::max(0.02, value / static_cast<double>(values.size()));
    colours.colourfulness = chroma / std::max(0.02, value);
    constexpr std::array<double, ShadeBins - 1> edges{0.5, 0.8, 1.2, 1.6};
    for (const double v : values) {
        const double relative = v / mean;
        const auto bin = static_cast<std::size_t>(
            std::upper_bound(edges.begin(), edges.end(), relative) - edges.begin());
        colours.shade[bin] += 1.0 / static_cast<double>(values.size());
    }
    // Spread a little over neighbouring hues, so a hue on a bin's edge does not count as two.
    std::array<double, HueBins> smooth{};
    double total = 0;
    for (std::size_t i = 0; i < HueBins; ++i) {
        smooth[i] = 0.5 * colours.hue[i] + 0.25 * colours.hue[(i + 1) % HueBins] +
                    0.25 * colours.hue[(i + HueBins - 1) % HueBins];
        total += smooth[i];
    }
    for (double& h : smooth) {
        h = total > 0 ? h / total : 0;
    }
    colours.hue = smooth;
    colours.aspect = static_cast<double>(width) / height;
    // The outline's shape says something only of an object with proportions of its own, neither
    // turned, nor lying, nor cut by the picture's edge.
    colours.upright =
        look.proportioned && look.turn == 0 && look.squash == 1 && look.inPicture == 1;
    return colours;
}

double HalfL1(const double* a, const double* b, std::size_t count) {
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += std::abs(a[i] - b[i]);
    }
    return sum * 0.5;
}

// 0 for the same colours; past `Bound` for another object's. The hues count only as far as both
// pictures are coloured at all.
double Distance(const Colours& a, const Colours& b) {
    const double coloured = std::min(1.0, std::min(a.colourfulness, b.colourfulness) / 0.12);
    const double hue = HalfL1(a.hue.data(), b.hue.data(), HueBins) * coloured;
    const double colourfulness = std::abs(a.colourfulness - b.colourfulness) / 0.35;
    const double shade = HalfL1(a.shade.data(), b.shade.data(), ShadeBins) * 0.8;
    return std::max({hue, colourfulness, shade});
}

using Measured = std::map<std::string, std::vector<Colours>>;

// The pictures `wanted` picks, measured, by look; each look's first is its inventory picture
// when it has one.
Measured Measure(const std::function<bool(const Appearance&)>& wanted) {
    std::vector<Appearance> records = ReadRecords();
    std::erase_if(records, [&wanted](const Appearance& look) { return !wanted(look); });
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.picture < b.picture; });
    const Resources pack({QUILLMERE_DEFAULT_GENERATED_DIR});
    Measured measured;
    std::unique_ptr<Picture> picture;
    std::string decoded;
    for (const Appearance& look : records) {
        if (look.picture != decoded) {
            decoded = look.picture;
            const auto file = pack.Resolve(look.picture, ResourceKind::Texture);
            picture = file ? Decode(*file) : nullptr;
            EXPECT_NE(picture, nullptr) << look.picture;
        }
        if (!picture || look.inPicture < 1 - MostCutOff) {
            continue;
        }
        Colours colours = Measure(look, *picture);
        if (colours.pixels < FewestPixels) {
            continue;
        }
        std::vector<Colours>& pictures = measured[look.look];
        const bool item = look.picture.rfind("BStage/Items/", 0) == 0;
        pictures.insert(item ? pictures.begin() : pictures.end(), std::move(colours));
    }
    return measured;
}

TEST(ObjectLooksTest, EveryPictureOfAnObjectShowsItInItsOwnColoursAndShape) {
    int coloured = 0;
    int shaped = 0;
    for (const auto& [look, pictures] : Measure([](const Appearance&) { return true; })) {
        for (std::size_t i = 1; i < pictures.size(); ++i) {
            EXPECT_LE(Distance(pictures.front(), pictures[i]), Bound)
                << pictures[i].where << " against " << pictures.front().where;
            ++coloured;
        }
        const auto upright = [](const Colours& c) { return c.upright; };
        const auto first = std::find_if(pictures.begin(), pictures.end(), upright);
        for (auto other = first; first != pictures.end() && ++other != pictures.end();) {
            if (other->upright) {
                EXPECT_LE(std::abs(std::log(other->aspect / first->aspect)), ShapeBound)
                    << other->where << " against " << first->where;
                ++shaped;
            }
        }
    }
    // The keys, the tools, the paintings, the doors, the furniture: most objects are shown more
    // than once.
    EXPECT_GT(coloured, 200);
    EXPECT_GT(shaped, 50);
}

// One object of the game is one thing on every picture of it, in whatever state: the study's key
// is the study's key in the sideboard, on its close-up and in the inventory, door C is door C with
// its wheel lock in the study and on its close-up.
TEST(ObjectLooksTest, EveryObjectIsPaintedAsItselfInEveryPicture) {
    // By object, by the family it is painted as, the pictures.
    std::map<std::string, std::map<std::string, std::vector<std::string>>> objects;
    for (const Appearance& look : ReadRecords()) {
        if (!look.object.empty()) {
            objects[look.object][look.family].push_back(look.picture);
        }
    }
    for (const auto& [object, families] : objects) {
        std::string painted;
        for (const auto& [family, pictures] : families) {
            painted += " " + family + " (" + std::to_string(pictures.size()) + " pictures, first " +
                       pictures.front() + ")";
        }
        EXPECT_EQ(families.size(), 1U) << object << " is painted as" << painted;
    }
    EXPECT_GT(objects.size(), 40U);
    // Every item is named alike in its item picture and on the pages that show it.
    for (const char* item : {"screwdriver", "bedroomKey", "studyKey", "wrench", "pitcher",
                             "syringe", "candle", "matches", "moth"}) {
        ASSERT_TRUE(objects.contains(item)) << item;
        const auto& pictures = objects.at(item).begin()->second;
        const auto onItems = [](const std::string& p) { return p.starts_with("BStage/Items/"); };
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), onItems)) << item;
        EXPECT_FALSE(std::all_of(pictures.begin(), pictures.end(), onItems)) << item;
    }
}

// The comparison tells different objects apart, so a second look would not pass for the first.
TEST(ObjectLooksTest, DifferentObjectsLookDifferent) {
    struct Look {
        const char* name;
        const char* picture;
    };
    const std::vector<std::pair<Look, Look>> pairs{
        {{"BedroomKey", "BStage/Items/钥匙-卧室"}, {"StudyKey", "BStage/Items/钥匙-书房"}},
        {{"Pitcher", "BStage/Items/接水壶-空"}, {"Candle", "BStage/Items/蜡烛"}},
        {{"Screwdriver", "BStage/Items/螺丝刀"}, {"Wrench", "BStage/Items/扳手"}},
        {{"FirePainting", "BStage/Pages/113"}, {"LandscapePainting", "BStage/Pages/64"}},
        {{"Moth", "BStage/Items/飞蛾-闭"}, {"GreenMoth", "BStage/Pages/105"}},
        {{"Matches", "BStage/Items/火柴"}, {"Syringe", "BStage/Items/针管-空"}}};
    const Measured looks = Measure([&pairs](const Appearance& look) {
        return std::any_of(pairs.begin(), pairs.end(), [&look](const auto& pair) {
            return (look.look == pair.first.name && look.picture == pair.first.picture) ||
                   (look.look == pair.second.name && look.picture == pair.second.picture);
        });
    });
    for (const auto& [one, other] : pairs) {
        ASSERT_TRUE(looks.contains(one.name) && looks.contains(other.name))
            << one.name << ", " << other.name;
        EXPECT_GT(Distance(looks.at(one.name).front(), looks.at(other.name).front()), Bound)
            << one.name << " and " << other.name;
    }
}

}  // namespace
}  // namespace qm
