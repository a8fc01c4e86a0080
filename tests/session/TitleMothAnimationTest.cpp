/*
 * Steps a scene by hand to check the title's moth flip-book, then loads the settings it plays
 * from. The fixture gives each rebuilt moth the same Session, which is how a new title goes on
 * where the destroyed one stopped. The first update only starts the sound, later ones advance the
 * picture by the time passed, and the end of the run hands the menu back to the player. The
 * loading tests cover the generated asset, absent pictures, an absent asset and malformed JSON.
 */
#include <gtest/gtest.h>

#include "artwork/UiScene.h"
#include "platform/LogCapture.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Element.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "session/TitleMothAnimation.h"
#include "session/TitleMothAnimationSettings.h"
#include "support/BadJsonCorpus.h"

namespace qm::test {
namespace {

constexpr double Step = 0.1;  // one frame at 10 frames per second

class TitleMothAnimationTest : public ::testing::Test {
protected:
    // Four pictures at 10 frames per second keep a whole run short enough to step through by hand.
    // Each is a single pixel of four bytes, and its name is what the tests recognise it by.
    TitleMothAnimationTest() {
        settings_ = std::make_shared<TitleMothAnimationSettings>();
        settings_->framesPerSecond = 10.0f;
        for (int frame = 0; frame < 4; ++frame) {
            settings_->frameTextures.push_back(std::make_shared<Texture>(
                1, 1, std::vector<std::uint8_t>(4), "Moth/" + std::to_string(frame)));
        }
    }

    // A title: the menu group and the moth over it, as a rebuild makes them.
    TitleMothAnimation& Title(bool skipIntro = false) {
        // The old title goes before the new one is built, so just one moth works on the session.
        // The session itself is left alone, because resuming depends on it.
        if (title_ != nullptr) {
            title_->Destroy();
        }
        title_ = &UiScene::Area(scene_.Root(), "Title", {0, 0, 1, 1});
        controls_ =
            &UiScene::Area(*title_, "Home Buttons", {0, 0, 1, 1}).AddBehaviour<CanvasGroup>();
        Element& foreground = UiScene::Area(*title_, "Title Moth Foreground", {0, 0, 1, 1});
        image_ = &foreground.AddBehaviour<RawImage>();
        auto& moth = foreground.AddBehaviour<TitleMothAnimation>();
        moth.Initialize(*image_, *controls_, settings_, session_, skipIntro, [this] { ++sounds_; });
        return moth;
    }

    void ExpectMenu(bool enabled) const {
        EXPECT_EQ(controls_->Interactable(), enabled);
        EXPECT_EQ(controls_->BlocksRaycasts(), enabled);
    }

    // An image without a texture gives an empty name, so a check fails with a readable difference
    // instead of a crash.
    std::string Shown() const { return image_->GetTexture() ? image_->GetTexture()->Name() : ""; }

    // Outlives the scene's moths.
    TitleMothAnimation::Session session_;
    UiScene scene_;
    std::shared_ptr<TitleMothAnimationSettings> settings_;
    Element* title_ = nullptr;
    CanvasGroup* controls_ = nullptr;
    RawImage* image_ = nullptr;
    int sounds_ = 0;
};

TEST_F(TitleMothAnimationTest, PlaysOnceThroughHoldingTheMenu) {
    TitleMothAnimation& moth = Title();
    EXPECT_TRUE(moth.Playing());
    EXPECT_EQ(Shown(), "Moth/0");
    ExpectMenu(false);
    scene_.GetEngine().Step(Step);
    EXPECT_EQ(sounds_, 1) << "the sound starts on the first update";
    EXPECT_EQ(moth.FrameIndex(), 0) << "and no frame advances with it";
    // Two half steps add up to one frame time of 0.1 seconds: the first leaves picture 0 in place,
    // the second brings picture 1. Time therefore has to be carried from update to update.
    scene_.GetEngine().Step(Step / 2);
    EXPECT_EQ(moth.FrameIndex(), 0);
    scene_.GetEngine().Step(Step / 2);
    EXPECT_EQ(moth.FrameIndex(), 1);
    EXPECT_EQ(Shown(), "Moth/1");
    // Five seconds would cover 50 pictures at this speed, yet the index goes only from 1 to 2.
    scene_.GetEngine().Step(5.0);
    EXPECT_EQ(moth.FrameIndex(), 2) << "a slow frame advances one picture only";
    scene_.GetEngine().Step(Step);
    EXPECT_EQ(moth.FrameIndex(), 3);
    EXPECT_TRUE(moth.Playing());
    // The last picture stays up for a frame time of its own before the run counts as finished and
    // the menu opens.
    scene_.GetEngine().Step(Step);
    EXPECT_FALSE(moth.Playing());
    EXPECT_EQ(Shown(), "Moth/3");
    EXPECT_TRUE(session_.introComplete);
    ExpectMenu(true);
    EXPECT_EQ(sounds_, 1);
}

TEST_F(TitleMothAnimationTest, ARebuiltTitleResumesWithoutASecondSound) {
    Title();
    // The first step goes to the sound and the next two advance the picture, so the title is
    // rebuilt at picture 2.
    scene_.GetEngine().Step(Step);
    scene_.GetEngine().Step(Step);
    scene_.GetEngine().Step(Step);
    EXPECT_EQ(session_.sessionFrame, 2);
    TitleMothAnimation& rebuilt = Title();
    EXPECT_TRUE(rebuilt.Playing());
    EXPECT_EQ(rebuilt.FrameIndex(), 2);
    scene_.GetEngine().Step(Step);
    scene_.GetEngine().Step(Step);
    EXPECT_EQ(rebuilt.FrameIndex(), 3);
    EXPECT_EQ(sounds_, 1);
}

TEST_F(TitleMothAnimationTest, SoundStartsOnlyOnceARunAndOnlyFromTheFirstFrame) {
    Title();
    scene_.GetEngine().Step(Step);
    // The picture is still 0 here, so its index alone could not tell that the sound has already
    // played; that has to come from what outlives the moth.
    Title();  // rebuilt before any frame advanced
    scene_.GetEngine().Step(Step);
    EXPECT_EQ(sounds_, 1);
}

TEST_F(TitleMothAnimationTest, SkippedOrFinishedIntroShowsTheLastFrameAtOnce) {
    struct Case {
        const char* why;
        bool skip;
        bool gameplayEntered;
    };
    for (const Case c :
         {Case{"a game in memory", true, false}, Case{"back from the second stage", false, true}}) {
        SCOPED_TRACE(c.why);
        // The fixture is shared by both cases, so the session is cleared or the first case's
        // finished intro would decide the second. Marking gameplay has to come before Title, which
        // hands the session to the new moth.
        session_ = {};
        if (c.gameplayEntered) {
            TitleMothAnimation::MarkGameplayEntered(session_);
        }
        TitleMothAnimation& moth = Title(c.skip);
        EXPECT_FALSE(moth.Playing());
        EXPECT_EQ(moth.FrameIndex(), 3);
        EXPECT_EQ(Shown(), "Moth/3");
        ExpectMenu(true);
        scene_.GetEngine().Step(Step);
        EXPECT_EQ(sounds_, 0);
        EXPECT_TRUE(session_.introComplete);
    }
}

TEST(TitleMothAnimationSettingsTest, GeneratedFlipBookHasItsFramesAndSpeed) {
    UiScene scene;
    const auto settings = TitleMothAnimationSettings::Load(scene.GetEngine().GetResources());
    ASSERT_TRUE(settings);
    EXPECT_GE(settings->frames.size(), 24U);
    // A picture that cannot be found is left out of frameTextures, so equal counts mean that none
    // was missing.
    EXPECT_EQ(settings->frameTextures.size(), settings->frames.size());
    EXPECT_GT(settings->framesPerSecond, 0.0f);
}

// A frame cut to the moth covers exactly the part of the moth's rectangle its pixels came from.
TEST_F(TitleMothAnimationTest, CutFramesKeepTheirPlaceInTheWholeFrame) {
    settings_->frameWidth = 960;
    settings_->frameHeight = 540;
    // Placements are x, y, width and height in pixels, counted from the top left of the 960 by 540
    // frame. The second one covers the whole frame.
    settings_->placements = {{467, 202, 74, 59}, {0, 0, 960, 540}};
    EXPECT_EQ(settings_->FrameArea(3).width, 1.0f) << "a frame without a placement fills it";
    settings_->frameAreas = {settings_->FrameArea(0), settings_->FrameArea(1)};
    Title();
    const RectTransform& placed = image_->GetElement().Transform();
    // Anchors are fractions with y growing upwards, so the rectangle is flipped: the top edge 202
    // becomes 1 - 202/540, about 0.626, and the bottom edge 261 becomes 1 - 261/540, about 0.517.
    EXPECT_FLOAT_EQ(placed.AnchorMin().x * 960.0f, 467.0f);
    EXPECT_FLOAT_EQ(placed.AnchorMax().x * 960.0f, 467.0f + 74.0f);
    EXPECT_FLOAT_EQ((1.0f - placed.AnchorMax().y) * 540.0f, 202.0f) << "top, counted from the top";
    EXPECT_FLOAT_EQ((1.0f - placed.AnchorMin().y) * 540.0f, 202.0f + 59.0f);
    // The first step is spent on the sound; the second shows picture 1, and the anchors have to
    // move with it to the whole area.
    scene_.GetEngine().Step(Step);
    scene_.GetEngine().Step(Step);
    EXPECT_EQ(Shown(), "Moth/1");
    EXPECT_FLOAT_EQ(placed.AnchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(placed.AnchorMax().y, 1.0f);
}

TEST(TitleMothAnimationSettingsTest, MissingFramesAreLeftOutAndMissingAssetGivesNone) {
    const TemporaryDirectory assets;
    const TemporaryDirectory emptyPack;
    WriteFileText(assets.Path() / "Resources" / "TitleMothAnimation.json",
                  R"({"frames": ["Moth/Gone"]})");
    UiScene scene(UiSceneSetup::Content(assets.Path(), emptyPack.Path()));
    const LogCapture log;
    const auto settings = TitleMothAnimationSettings::Load(scene.GetEngine().GetResources());
    // An absent picture costs only itself: the settings still load, with no textures. Only an
    // absent asset gives no settings, as the bare scene shows.
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->framesPerSecond, 30.0f) << "the default speed";
    EXPECT_TRUE(settings->frameTextures.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing moth frame Moth/Gone; it is skipped."));

    UiScene bare(UiSceneSetup::Content(emptyPack.Path(), emptyPack.Path()));
    EXPECT_FALSE(TitleMothAnimationSettings::Load(bare.GetEngine().GetResources()));
}

TEST(TitleMothAnimationSettingsTest, UnusableAssetsGiveNoMothAndOneWarning) {
    const TemporaryDirectory assets;
    Resources resources({assets.Path()});
    const std::filesystem::path file = assets.Path() / "TitleMothAnimation.json";
    const std::string valid = R"({"frames": ["Moth/0", "Moth/1"], "framesPerSecond": 12})";
    std::vector<BadJsonCase> cases = UnusableJsonFiles(valid);
    for (BadJsonCase& wrong : WronglyTypedKeys(valid)) {
        cases.push_back(std::move(wrong));
    }
    // The list has the right type but its second entry does not, so the warning has to name the
    // index, counted from 0.
    cases.push_back({"a frame that is no path", R"({"frames": ["Moth/0", 7]})",
                     R"(Invalid value for "frames[1]")"});
    for (const BadJsonCase& test : cases) {
        WriteFileText(file, test.text);
        // The capture is made anew for each case, so one warning means one from this file alone.
        const LogCapture log;
        EXPECT_FALSE(TitleMothAnimationSettings::Load(resources)) << test.name;
        ExpectOneWarning(log, "Could not read the title moth " + file.string() + ": ", test);
    }
}

}  // namespace
}  // namespace qm::test
