/*
 * Builds the title menu inside a test scene and checks its layout, its pictures and when its
 * entries answer. The menu's callbacks append their names to one list, so a test can click an
 * entry and then read off both what ran and in which order. Engine steps move the moth's intro
 * forward, and the entries stay blocked while it plays. Derived fixtures swap the scene's setup to
 * take artwork away or to open a window for screenshots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "artwork/UiScene.h"
#include "content/AStageDefinition.h"
#include "platform/LogCapture.h"
#include "platform/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "session/TitleMothAnimation.h"
#include "title/TitleMenuPresentation.h"

namespace qm::test {
namespace {

class TitleMenuPresentationTest : public ::testing::Test {
protected:
    // The setup is a parameter so that derived fixtures can change the scene, and its default lets
    // the plain tests construct the fixture without arguments. Both languages share one font here.
    // The play area belongs to the scene; the fixture only points at it.
    explicit TitleMenuPresentationTest(const UiSceneSetup& setup = UiSceneSetup()) : scene_(setup) {
        FontDescriptor serif;
        serif.asset = "Fonts/Serif";
        definition_.chineseFont = serif;
        definition_.latinFont = serif;
        play_ = &UiScene::Area(scene_.Root(), "16x9 Play Area", {0, 0, 1, 1});
    }

    // Each callback holds its own copy of its name and the fixture pointer, so it stays valid
    // after this method returns. The values are positional and must stay in the order of the
    // fields of TitleMenuActions.
    TitleMenuActions Actions() {
        const auto note = [this](std::string what) {
            return [this, what] { heard_.push_back(what); };
        };
        return {note("start"), note("resume"), note("memories"), note("settings"),
                note("exit"),  note("click"),  note("moth")};
    }

    Element& Child(const std::string& path) {
        Element* element = play_->FindElement(path);
        EXPECT_NE(element, nullptr) << path;
        return *element;
    }

    // Steps until the moth has played through.
    void FinishMoth() {
        // 200 steps of a thirtieth of a second make about 6.7 seconds of engine time, which has to
        // cover the whole flight.
        for (int frame = 0; frame < 200; ++frame) {
            scene_.GetEngine().Step(1.0 / 30.0);
        }
    }

    // Outlives the scene's moths.
    TitleMothAnimation::Session moth_;
    // Declared after moth_ and therefore destroyed before it, since members go in reverse order.
    // Swapping the two would leave the moths with a dead session during teardown.
    UiScene scene_;
    AStageDefinition definition_;
    Element* play_ = nullptr;
    std::vector<std::string> heard_;
};

TEST_F(TitleMenuPresentationTest, EntriesStandInAColumnOfFiveOrFour) {
    struct Case {
        bool canContinue;
        std::vector<std::string> names;
        std::vector<float> tops;
    };
    // Both columns run from 394 to 826, so only the spacing changes: four gaps of 108 or three
    // gaps of 144, each adding up to 432.
    const Case cases[] = {
        {true,
         {"NewGame", "SaveList", "ContinueGame", "Settings", "ExitGame"},
         {394, 502, 610, 718, 826}},
        {false, {"NewGame", "SaveList", "Settings", "ExitGame"}, {394, 538, 682, 826}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.canContinue);
        Element& parent = UiScene::Area(*play_, "Current Frame", {0, 0, 1, 1});
        ASSERT_TRUE(TitleMenuPresentation::TryBuild(parent, definition_, c.canContinue, true,
                                                    Actions(), moth_));
        Element& buttons = *parent.FindElement("Home Buttons");
        // Later siblings are drawn over earlier ones, so the entries have to be the last child.
        EXPECT_EQ(buttons.SiblingIndex(), static_cast<int>(parent.ChildCount()) - 1)
            << "the entries lie above the titles and the moth";
        ASSERT_EQ(buttons.ChildCount(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const auto& entry = dynamic_cast<const Element&>(buttons.Child(i));
            EXPECT_EQ(entry.Name(), c.names[i]);
            // Turns a design rectangle given by its left, top, width and height into anchors,
            // whose y counts from the bottom.
            const Rect expected = TitleMenuPresentation::P(176, c.tops[i], 375, 88);
            EXPECT_NEAR(entry.Transform().AnchorMin().y, expected.y, 1e-5f) << i;
            EXPECT_NEAR(entry.Transform().AnchorMax().x, expected.XMax(), 1e-5f) << i;
            EXPECT_EQ(entry.Layer(), 5);
        }
        parent.Destroy();
        // Together with the destroyed parent, this gives the next case a fresh start; otherwise it
        // would inherit the moth session of the menu just removed.
        moth_ = {};
    }
}

TEST_F(TitleMenuPresentationTest, PicturesShowTheirWindowsAndKeepTheirAspect) {
    ASSERT_TRUE(TitleMenuPresentation::TryBuild(*play_, definition_, true, true, Actions(), moth_));
    const auto* title = Child("Title").GetBehaviour<RawImage>();
    ASSERT_NE(title->GetTexture(), nullptr);
    // The window is in fractions of the picture and trims its margins: it starts about 5.8 % in
    // and is 88.4 % wide, so it ends near 94.2 %.
    EXPECT_EQ(title->UvRect(), (Rect{0.058310993f, 0.18623482f, 0.8837131f, 0.5802969f}));
    EXPECT_FALSE(title->RaycastTarget());
    EXPECT_EQ(Child("English Title").GetBehaviour<RawImage>()->UvRect(),
              (Rect{0.05204301f, 0.5554465f, 0.8855914f, 0.23356232f}));

    const Element& artwork = Child("Home Buttons/NewGame/Menu artwork");
    const Texture& start = *artwork.GetBehaviour<RawImage>()->GetTexture();
    // The artwork is scaled to a height of 72 inside an entry 375 wide. A 400 by 100 picture would
    // become 288 wide, giving an anchor of 0.768.
    EXPECT_NEAR(artwork.Transform().AnchorMax().x,
                static_cast<float>(start.Width()) * 72 / static_cast<float>(start.Height()) / 375,
                1e-5f);
    EXPECT_EQ(Child("Home Buttons/ContinueGame/Gramophone icon").GetBehaviour<RawImage>()->UvRect(),
              (Rect{0, 0, 0.32978722f, 1}));
    const auto* label = Child("Home Buttons/ContinueGame/Continue label").GetBehaviour<Text>();
    EXPECT_EQ(label->GetText(), "继续游戏");
    EXPECT_EQ(label->FontSize(), 40.0f);
    EXPECT_EQ(label->Alignment(), TextAlignment::MidlineLeft);
    EXPECT_EQ(Child("Home Buttons/ContinueGame/Continue English").GetBehaviour<Text>()->GetText(),
              "CONTINUE");
}

TEST_F(TitleMenuPresentationTest, EntriesWaitForTheMothThenSoundBeforeActing) {
    ASSERT_TRUE(
        TitleMenuPresentation::TryBuild(*play_, definition_, false, true, Actions(), moth_));
    auto* moth = Child("Title Moth Foreground").GetBehaviour<TitleMothAnimation>();
    ASSERT_NE(moth, nullptr);
    EXPECT_TRUE(moth->Playing());
    const auto* group = Child("Home Buttons").GetBehaviour<CanvasGroup>();
    EXPECT_FALSE(group->Interactable());
    // Clicked while the group is not interactable, so neither the click sound nor the start action
    // may be heard. The moth's own sound is already in the list by then.
    scene_.Click(Child("Home Buttons/NewGame"));
    EXPECT_EQ(heard_, (std::vector<std::string>{"moth"})) << "only the moth's sound";
    FinishMoth();
    EXPECT_FALSE(moth->Playing());
    EXPECT_TRUE(group->Interactable());
    scene_.Click(Child("Home Buttons/SaveList"));
    // The order matters as much as the content: the click sound comes before the action it belongs
    // to.
    EXPECT_EQ(heard_, (std::vector<std::string>{"moth", "click", "memories"}));
}

TEST_F(TitleMenuPresentationTest, AGameInMemorySkipsTheIntro) {
    // The third argument says that a game can be continued. That alone keeps the moth still,
    // although the fourth argument allows motion.
    ASSERT_TRUE(TitleMenuPresentation::TryBuild(*play_, definition_, true, true, Actions(), moth_));
    EXPECT_FALSE(Child("Title Moth Foreground").GetBehaviour<TitleMothAnimation>()->Playing());
    scene_.Click(Child("Home Buttons/ContinueGame"));
    EXPECT_EQ(heard_, (std::vector<std::string>{"click", "resume"}));
}

TEST_F(TitleMenuPresentationTest, WithReducedMotionTheMothDoesNotFlyAndTheMenuAnswersAtOnce) {
    // The reverse of the test above: there is no game to continue, but motion is turned off, and
    // no frame has to pass before the entries answer.
    ASSERT_TRUE(
        TitleMenuPresentation::TryBuild(*play_, definition_, false, false, Actions(), moth_));
    EXPECT_FALSE(Child("Title Moth Foreground").GetBehaviour<TitleMothAnimation>()->Playing());
    EXPECT_TRUE(Child("Home Buttons").GetBehaviour<CanvasGroup>()->Interactable());
    scene_.Click(Child("Home Buttons/SaveList"));
    EXPECT_EQ(heard_, (std::vector<std::string>{"click", "memories"})) << "no moth's sound";
}

class TitleWithoutArtworkTest : public TitleMenuPresentationTest {
protected:
    // A generated pack that does not exist: nothing resolves from it.
    TitleWithoutArtworkTest()
        : TitleMenuPresentationTest(UiSceneSetup::Content(
              {}, std::filesystem::temp_directory_path() / "quillmere-no-generated-pack")) {}
};

TEST_F(TitleWithoutArtworkTest, BuildsNothingWithoutTheBackground) {
    EXPECT_FALSE(
        TitleMenuPresentation::TryBuild(*play_, definition_, false, true, Actions(), moth_));
    // A failed build must leave the parent empty, so that no part of a menu stays behind.
    EXPECT_EQ(play_->ChildCount(), 0U);
}

// Only the background exists: no moth settings and no other title pictures.
class TitleWithBackgroundOnlyTest : public TitleMenuPresentationTest {
protected:
    TitleWithBackgroundOnlyTest()
        : TitleMenuPresentationTest(UiSceneSetup::Content(
              BackgroundOnlyAssets(),
              std::filesystem::temp_directory_path() / "quillmere-no-generated-pack")) {}

    // Static because it runs while the base class is still waiting for its constructor argument,
    // when no member of this fixture exists yet.
    static std::filesystem::path BackgroundOnlyAssets() {
        // Kept for the rest of the process, so the folder is still there when the scene loads from
        // it after this function has returned.
        static const TemporaryDirectory assets;
        const std::filesystem::path target =
            assets.Path() / "Resources" / "TitleMenu" / "background.jpg";
        std::filesystem::create_directories(target.parent_path());
        // The folder is shared by every test of this fixture that runs in the process, so a second
        // call finds the picture already there; without overwriting, the copy would fail.
        std::filesystem::copy_file(
            std::filesystem::path(QUILLMERE_DEFAULT_GENERATED_DIR) / "TitleMenu" / "background.jpg",
            target, std::filesystem::copy_options::overwrite_existing);
        return assets.Path();
    }
};

TEST_F(TitleWithBackgroundOnlyTest, MissingArtworkDrawsNothingAndTheMenuWorksAtOnce) {
    // Has to exist before the build, which is when the warning is logged.
    const LogCapture log;
    ASSERT_TRUE(
        TitleMenuPresentation::TryBuild(*play_, definition_, false, true, Actions(), moth_));
    EXPECT_EQ(play_->FindElement("Title Moth Foreground"), nullptr);
    // These are the arguments that make the moth fly when its artwork exists. With no moth there
    // is nothing to wait for, so the entries must not stay blocked.
    EXPECT_TRUE(Child("Home Buttons").GetBehaviour<CanvasGroup>()->Interactable());
    const auto* title = Child("Title").GetBehaviour<RawImage>();
    EXPECT_EQ(title->GetTexture(), nullptr);
    // An image without a texture is made fully transparent, so the missing title does not show up
    // as a plain rectangle.
    EXPECT_EQ(title->GetColor().a, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Title picture 'Title' has no artwork."));
    scene_.Click(Child("Home Buttons/ExitGame"));
    EXPECT_EQ(heard_, (std::vector<std::string>{"click", "exit"}));
}

class TitleScreenshotTest : public TitleMenuPresentationTest {
protected:
    // The size is relied on below, where the pixel index uses 1920 as the row length.
    TitleScreenshotTest() : TitleMenuPresentationTest(UiSceneSetup::Window(1920, 1080)) {
        scene_.GetEngine().DrawOnlyScreenshots(true);
    }
};

TEST_F(TitleScreenshotTest, TitleScreenWithItsArtwork) {
    ASSERT_TRUE(scene_.Windowed());
    ASSERT_TRUE(TitleMenuPresentation::TryBuild(*play_, definition_, true, true, Actions(), moth_));
    const auto file = scene_.Screenshot("title-screen");
    const auto shot = Resources::DecodeImage(file, "shot");
    ASSERT_NE(shot, nullptr);
    // The storyboard caption in the top-left corner is covered by the dark wall below it.
    const auto& pixels = shot->Pixels();
    int brightest = 0;
    // Scans the first of four channels over x 30 to 339 and y 24 to 79, rows counted from the top.
    // The first sample, at x 30 and y 24, is byte (24 * 1920 + 30) * 4 = 184440.
    for (int y = 24; y < 80; ++y) {
        for (int x = 30; x < 340; ++x) {
            brightest =
                std::max<int>(brightest, pixels[(static_cast<std::size_t>(y) * 1920 + x) * 4]);
        }
    }
    EXPECT_LT(brightest, 70) << "no light caption ink left";
}

TEST_F(TitleScreenshotTest, MothInFlight) {
    ASSERT_TRUE(scene_.Windowed());
    ASSERT_TRUE(
        TitleMenuPresentation::TryBuild(*play_, definition_, false, true, Actions(), moth_));
    // 14 steps of a twentieth of a second stop at 0.7 seconds, while the moth is still on its way.
    // Nothing is asserted about the picture itself.
    for (int frame = 0; frame < 14; ++frame) {
        scene_.GetEngine().Step(1.0 / 20.0);
    }
    scene_.Screenshot("title-moth-in-flight");
}

}  // namespace
}  // namespace qm::test
