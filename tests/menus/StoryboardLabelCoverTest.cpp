/*
 * Tests the patch that hides a caption in the top left corner of a storyboard painting. The first
 * tests hand Patch a caption and a window and compare the two rectangles it returns: `area`, the
 * place in the cover, and `uv`, the part of the painting shown there. The fixture then runs Apply
 * in a scene whose content lies in a temporary folder and looks for the patch as a child image.
 * The last test gives Read unusable lists. Apply keeps the list it has read beyond a single scene,
 * so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "artwork/UiScene.h"
#include "menus/StoryboardLabelCover.h"
#include "platform/LogCapture.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/ui/RawImage.h"
#include "support/BadJsonCorpus.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

// Expected values are written with four decimals, so the tolerance matches that rounding.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

// In pixels the caption reaches 400 from the left and 100 from the top: 400/1920 is 0.2083 of the
// width and 100/1080 is 0.0926 of the height.
const LabelBounds Caption{"BStage/Pages/64", 1920, 1080, 400, 100};

TEST(StoryboardLabelPatchTest, CoversTheCaptionWithTheBandBelowIt) {
    const auto patch = StoryboardLabelCover::Patch(Caption, {0, 0, 1, 1});
    ASSERT_TRUE(patch);
    // The caption's lower edge is 1 - 0.0926 = 0.9074. The band copied over it starts one caption
    // height further down, at 0.8148.
    ExpectRect(patch->area, {0, 0.9074f, 0.2083f, 0.0926f});
    ExpectRect(patch->uv, {0, 0.8148f, 0.2083f, 0.0926f});
    // Through a window on the painting's upper half the same caption sits higher in the cover.
    const auto half = StoryboardLabelCover::Patch(Caption, {0, 0.5f, 1, 0.5f});
    ASSERT_TRUE(half);
    // The window is half as high, so the caption takes 0.0926/0.5 = 0.1852 of it and starts at
    // (0.9074 - 0.5)/0.5 = 0.8148. The uv rectangle stays the same because it is measured on the
    // painting.
    ExpectRect(half->area, {0, 0.8148f, 0.2083f, 0.1852f});
    ExpectRect(half->uv, {0, 0.8148f, 0.2083f, 0.0926f});
}

TEST(StoryboardLabelPatchTest, NoPatchWhenTheWindowMissesTheCaption) {
    struct Case {
        const char* why;
        Rect window;
    };
    // The first two windows miss narrowly: the caption ends at 0.20833 across and begins at 0.9074
    // up.
    const Case cases[] = {
        {"starts right of the caption", {0.2084f, 0, 0.7f, 1}},
        {"ends below the caption", {0, 0, 1, 0.9f}},
        {"empty", {0, 0, 0, 1}},
        {"inverted", {0, 0, 1, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(StoryboardLabelCover::Patch(Caption, c.window)) << c.why;
    }
    // A painting without a size would mean dividing by zero, so it gets no patch.
    EXPECT_FALSE(StoryboardLabelCover::Patch({"Broken", 0, 0, 10, 10}, {0, 0, 1, 1}));
}

// The kept list is shared by the whole process. Resetting before and after stops a list from
// leaking in from an earlier test or out to a later one.
class StoryboardLabelCoverTest : public ::testing::Test {
protected:
    StoryboardLabelCoverTest() { StoryboardLabelCover::Reset(); }
    ~StoryboardLabelCoverTest() override { StoryboardLabelCover::Reset(); }

    void WriteBounds(const std::string& json) {
        WriteFileText(assets_.Path() / "Resources" / "DesignLabelBounds.json", json);
    }

    RawImage& Background(const std::string& texture, UiScene& scene) {
        auto& image =
            UiScene::Area(scene.Root(), "Room PNG", {0, 0, 1, 1}).AddBehaviour<RawImage>();
        image.SetTexture(Painting(texture));
        image.SetColor({0.9f, 0.8f, 0.7f, 1});
        return image;
    }

    // 4 x 4 pixels of four bytes make the 64 bytes. The name is what the caption list is searched
    // for.
    static std::shared_ptr<Texture> Painting(const std::string& name) {
        return std::make_shared<Texture>(4, 4, std::vector<std::uint8_t>(64, 255), name);
    }

    TemporaryDirectory assets_;
};

TEST_F(StoryboardLabelCoverTest, ListedPaintingsGetARepairPatchAndOthersNone) {
    // The later record of a texture wins.
    WriteBounds(R"({"labels": [
        {"texture": "BStage/Pages/64", "width": 1920, "height": 1080, "right": 10, "bottom": 10},
        {"texture": "BStage/Pages/64", "width": 1920, "height": 1080, "right": 400, "bottom": 100}
    ]})");
    UiScene scene(UiSceneSetup::Content(assets_.Path()));
    RawImage& page = Background("BStage/Pages/64", scene);
    StoryboardLabelCover::Apply(page, page.GetTexture());
    ASSERT_EQ(page.GetElement().ChildCount(), 1U);
    auto& cover = dynamic_cast<Element&>(page.GetElement().Child(0));
    EXPECT_EQ(cover.Name(), "Design label background repair");
    EXPECT_EQ(cover.Layer(), page.GetElement().Layer());
    EXPECT_NEAR(cover.Transform().AnchorMin().y, 0.9074f, 1e-4f);
    // Had the first record won, this would be 10/1920, about 0.0052.
    EXPECT_NEAR(cover.Transform().AnchorMax().x, 0.2083f, 1e-4f);
    const auto* image = cover.GetBehaviour<RawImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetTexture(), page.GetTexture());
    ExpectRect(image->UvRect(), {0, 0.8148f, 0.2083f, 0.0926f});
    // The patch has to carry the page's tint, or it would stand out in another shade.
    EXPECT_EQ(image->GetColor(), page.GetColor());
    EXPECT_FALSE(image->RaycastTarget());

    RawImage& other = Background("BStage/Pages/65", scene);
    StoryboardLabelCover::Apply(other, other.GetTexture(), Rect{0, 0, 1, 1});
    StoryboardLabelCover::Apply(other, nullptr);
    EXPECT_EQ(other.GetElement().ChildCount(), 0U);
}

TEST_F(StoryboardLabelCoverTest, TheCaptionListIsReadOnceARun) {
    UiScene scene(UiSceneSetup::Content(assets_.Path()));
    RawImage& page = Background("BStage/Pages/64", scene);
    // The file does not exist yet, and this first call keeps the empty list.
    StoryboardLabelCover::Apply(page, page.GetTexture());
    EXPECT_EQ(page.GetElement().ChildCount(), 0U) << "not listed yet";
    WriteBounds(R"({"labels": [{"texture": "BStage/Pages/64", "width": 1920, "height": 1080,
                                "right": 400, "bottom": 100}]})");
    StoryboardLabelCover::Apply(page, page.GetTexture());
    EXPECT_EQ(page.GetElement().ChildCount(), 0U) << "the list read first holds for the run";
    StoryboardLabelCover::Reset();
    UiScene nextRun(UiSceneSetup::Content(assets_.Path()));
    RawImage& again = Background("BStage/Pages/64", nextRun);
    StoryboardLabelCover::Apply(again, again.GetTexture());
    EXPECT_EQ(again.GetElement().ChildCount(), 1U);
}

TEST(StoryboardLabelCoverReadTest, UnusableCaptionListsGiveNoCaptionsAndOneWarning) {
    const TemporaryDirectory assets;
    const Resources resources({assets.Path()});
    EXPECT_TRUE(StoryboardLabelCover::Read(resources).empty()) << "no list, no captions";

    const std::filesystem::path file = assets.Path() / "DesignLabelBounds.json";
    const std::string valid = R"({"labels": [{"texture": "BStage/Pages/64", "width": 1920,
                                             "height": 1080, "right": 400, "bottom": 100}]})";
    std::vector<BadJsonCase> cases = UnusableJsonFiles(valid);
    // Each key of the valid list with a wrong type joins the files that are unusable as a whole.
    for (BadJsonCase& wrong : WronglyTypedKeys(valid)) {
        cases.push_back(std::move(wrong));
    }
    cases.push_back({"wrong type in a caption",
                     R"({"labels": [{"texture": "A", "width": "wide"}]})",
                     R"(Invalid value for "labels[0].width")"});
    for (const BadJsonCase& test : cases) {
        WriteFileText(file, test.text);
        // A new capture for each case, so the one warning expected below belongs to this text.
        const LogCapture log;
        EXPECT_TRUE(StoryboardLabelCover::Read(resources).empty()) << test.name;
        ExpectOneWarning(log, "Could not read the caption list " + file.string() + ": ", test);
    }
    // The same path and the same Resources now give the caption, so the failures above came from
    // the text and Read kept none of them.
    WriteFileText(file, valid);
    EXPECT_EQ(StoryboardLabelCover::Read(resources).count("BStage/Pages/64"), 1U);
}

}  // namespace
}  // namespace qm::test
