/*
 * Checks how RecordJson turns records into JSON text and back, and how it reports values of the
 * wrong type. A record lists its fields once, in a static Fields template that hands each key and
 * member to a visitor; Sample does so for the supported kinds and nests Swatch. DefaultText is the
 * text of an untouched Sample, so comparing with it shows both that writing is exact and that
 * reading left the defaults alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/InvalidDataError.h"
#include "content/RecordJson.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// Stored as its number, so Dark appears as 1 in the text and the name "Dark" is refused on
// reading.
enum class Shade : std::int32_t { Light = 0, Dark = 1 };

struct Swatch {
    Rect area;
    Picture picture;

    // Self is deduced, so one list of fields can serve both const records and ones being filled
    // in.
    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("area", self.area);
        visit("picture", self.picture);
    }
};

// One field of every kind the game's records use.
struct Sample {
    std::int32_t count = 3;
    float scale = 0.23f;
    bool visible = true;
    Shade shade = Shade::Dark;
    std::string label = "门";
    Picture picture{"Art/Default"};
    Vector2 point{0.5f, 0.1f};
    std::vector<std::int32_t> numbers{1, 2};
    std::vector<bool> flags{true, false};
    std::vector<Picture> pictures;
    std::vector<Swatch> swatches;
    std::optional<Swatch> extra;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        // The order of these calls is the order of the keys in the text, so moving one changes
        // DefaultText.
        visit("count", self.count);
        visit("scale", self.scale);
        visit("visible", self.visible);
        visit("shade", self.shade);
        visit("label", self.label);
        visit("picture", self.picture);
        visit("point", self.point);
        visit("numbers", self.numbers);
        visit("flags", self.flags);
        visit("pictures", self.pictures);
        visit("swatches", self.swatches);
        visit("extra", self.extra);
    }
};

// 0.23f is really about 0.230000004; the text has the shortest digits that still give the same
// float, hence 0.23.
const std::string DefaultText =
    R"({"count":3,"scale":0.23,"visible":true,"shade":1,"label":"门","picture":"Art/Default",)"
    R"("point":{"x":0.5,"y":0.1},"numbers":[1,2],"flags":[true,false],"pictures":[],)"
    R"("swatches":[],"extra":null})";

Sample Read(const std::string& text) {
    return RecordJson::Read<Sample>(Json::parse(text));
}

TEST(RecordJsonTest, WritesKeysInOrderWithShortestFloats) {
    EXPECT_EQ(RecordJson::Text(Sample{}), DefaultText);

    Sample changed;
    changed.shade = Shade::Light;
    changed.pictures = {Picture(), Picture("Art/A")};
    changed.swatches = {{{0.1f, 0.2f, 0.3f, 0.4f}, Picture("Art/B")}};
    changed.extra = Swatch{};
    const std::string text = RecordJson::Text(changed);
    EXPECT_NE(text.find(R"("pictures":["","Art/A"],"swatches":[{"area":{"x":0.1,"y":0.2,)"
                        R"("width":0.3,"height":0.4},"picture":"Art/B"}],"extra":{"area")"),
              std::string::npos)
        << text;
    // A second trip through text must lose nothing, including the empty picture, written as "".
    EXPECT_EQ(RecordJson::Text(Read(text)), text);
}

TEST(RecordJsonTest, MissingAndNullValuesKeepDefaults) {
    EXPECT_EQ(RecordJson::Text(Read("{}")), DefaultText);
    EXPECT_EQ(RecordJson::Text(Read(R"({"count": null, "point": null, "unknown": [1]})")),
              DefaultText);

    // Null means different things by place: in pictures it becomes an empty Picture, in swatches
    // the entry is dropped. A partly given point starts from zero rather than from the field's
    // default, so x is 0 and not 0.5. A whole number is accepted for a float.
    const Sample sample = Read(
        R"({"pictures": [null, "Art/A"], "swatches": [null, {"picture": "Art/B"}],
            "point": {"y": 0.75}, "scale": 2})");
    EXPECT_EQ(sample.pictures, (std::vector<Picture>{Picture(), Picture("Art/A")}));
    ASSERT_EQ(sample.swatches.size(), 1u);
    EXPECT_EQ(sample.swatches[0].picture.Path(), "Art/B");
    EXPECT_EQ(sample.point, (Vector2{0.0f, 0.75f}));
    EXPECT_FLOAT_EQ(sample.scale, 2.0f);
}

TEST(RecordJsonTest, WrongTypesNameTheirKey) {
    struct Case {
        const char* json;
        const char* message;
    };
    // 4294967296 is 2³², past the 32-bit range, and 1e300 is past the range of a float. A null
    // inside numbers is an error, although a null field is ignored. Nested errors carry the whole
    // path to the value, and the root, having no key, gets a message of its own.
    const Case cases[] = {
        {R"({"count": "3"})", R"(Invalid value for "count": expected a 32-bit integer.)"},
        {R"({"count": 1.5})", R"(Invalid value for "count": expected a 32-bit integer.)"},
        {R"({"count": 4294967296})", R"(Invalid value for "count": expected a 32-bit integer.)"},
        {R"({"scale": 1e300})", R"(Invalid value for "scale": expected a float.)"},
        {R"({"visible": 1})", R"(Invalid value for "visible": expected true or false.)"},
        {R"({"shade": "Dark"})", R"(Invalid value for "shade": expected a 32-bit integer.)"},
        {R"({"label": 5})", R"(Invalid value for "label": expected a string.)"},
        {R"({"point": [0.5, 0.5]})", R"(Invalid value for "point": expected an object.)"},
        {R"({"numbers": {}})", R"(Invalid value for "numbers": expected an array.)"},
        {R"({"numbers": [1, null]})",
         R"(Invalid value for "numbers[1]": expected a 32-bit integer.)"},
        {R"({"swatches": [{"area": {"x": "0"}}]})",
         R"(Invalid value for "swatches[0].area.x": expected a float.)"},
        {R"({"extra": 7})", R"(Invalid value for "extra": expected an object.)"},
        {"[1]", "Expected an object."},
    };
    for (const Case& test : cases) {
        try {
            Read(test.json);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << test.json;
        } catch (const InvalidDataError& error) {
            EXPECT_STREQ(error.what(), test.message) << test.json;
        }
    }
}

}  // namespace
}  // namespace qm
