/*
 * Checks the pause menu, the book icon button and the edge vignette by building them into a
 * UiScene and reading back their elements, colours and hit tests. The fixture lays one full-size
 * play area under the scene root, the builders hang their elements there, and Child finds them
 * again by name. Actions are passed in as Note callbacks that append to `heard_`, so a test can
 * compare which callbacks ran and in what order. The screenshot fixture reuses all this with a
 * windowed setup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artwork/GameplayVignetteGraphic.h"
#include "artwork/ParchmentButtonGraphic.h"
#include "artwork/RoomIllustrationGraphic.h"
#include "artwork/UiScene.h"
#include "content/AStageDefinition.h"
#include "menus/GameplayMenuPresentation.h"
#include "menus/PauseMenuPresentation.h"
#include "platform/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace qm::test {
namespace {

class MenuPresentationTest : public ::testing::Test {
protected:
    explicit MenuPresentationTest(const UiSceneSetup& setup = UiSceneSetup()) : scene_(setup) {
        FontDescriptor serif;
        serif.asset = "Fonts/Serif";
        definition_.chineseFont = serif;
        definition_.latinFont = serif;
        play_ = &UiScene::Area(scene_.Root(), "16x9 Play Area", {0, 0, 1, 1});
    }

    // The callback keeps a pointer to the fixture, so whatever holds it must not outlive the test;
    // the buttons live in `scene_`, which is a member.
    std::function<void()> Note(std::string what) {
        return [this, what] { heard_.push_back(what); };
    }

    // The first stage's names and actions.
    void BuildPause(bool withClickSound = true) {
        PauseMenuPresentation::Build(
            *play_, definition_, {"Resume", "SaveProgress", "ReturnHome", "Settings", "ExitGame"},
            {Note("resume"), Note("save"), Note("home"), Note("settings"), Note("exit")},
            withClickSound ? Note("click") : nullptr);
    }

    Element& Child(const std::string& path) {
        Element* element = play_->FindElement(path);
        EXPECT_NE(element, nullptr) << path;
        return *element;
    }

    UiScene scene_;
    AStageDefinition definition_;
    Element* play_ = nullptr;
    std::vector<std::string> heard_;
};

// Captions go by position and not by name: the third button is called "Return title" here and
// "ReturnHome" in BuildPause, yet it reads MAIN MENU.
TEST_F(MenuPresentationTest, PausePanelHasItsFiveCaptionsTopToBottomWhateverTheNames) {
    PauseMenuPresentation::Build(
        *play_, definition_, {"Continue", "SaveProgress", "Return title", "Settings", "ExitGame"},
        {Note("a"), Note("b"), Note("c"), Note("d"), Note("e")}, nullptr);
    const char* names[] = {"Continue", "SaveProgress", "Return title", "Settings", "ExitGame"};
    const char* chinese[] = {"继续游戏", "保存进度", "返回主页", "设置", "退出游戏"};
    const char* english[] = {"CONTINUE", "SAVE PROGRESS", "MAIN MENU", "SETTINGS", "EXIT"};
    // Starts at the top edge of the play area, so the first button has something to lie below.
    float above = 1.0f;
    for (int i = 0; i < 5; ++i) {
        Element& button = Child(names[i]);
        EXPECT_LT(button.Transform().AnchorMin().y, above) << "top to bottom";
        above = button.Transform().AnchorMin().y;
        // Rows start at 0.58 and step down by 0.098, which puts the fourth at 0.286 and the last
        // at 0.188.
        EXPECT_NEAR(above, 0.58f - 0.098f * static_cast<float>(i), 1e-6f);
        const auto* label = button.FindElement("Label")->GetBehaviour<Text>();
        EXPECT_EQ(label->GetText(), chinese[i]);
        EXPECT_TRUE(label->Bold());
        EXPECT_EQ(label->FontSize(), 34.0f);
        EXPECT_NE(button.FindElement("Label")->GetBehaviour<Shadow>(), nullptr);
        EXPECT_EQ(button.FindElement("English Label")->GetBehaviour<Text>()->GetText(), english[i]);
        const auto* face = button.GetBehaviour<ParchmentButtonGraphic>();
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->RaycastTarget());
        EXPECT_EQ(button.GetBehaviour<Shadow>()->EffectDistance(), (Vector2{0, -3}));
    }
    const auto* title = Child("Menu Title").GetBehaviour<Text>();
    EXPECT_EQ(title->GetText(), PauseMenuPresentation::Title);
    EXPECT_EQ(title->Alignment(), TextAlignment::Center);
    EXPECT_FALSE(title->WordWrapping());
    EXPECT_EQ(Child("Menu Subtitle").GetBehaviour<Text>()->CharacterSpacing(), 4.0f);
    EXPECT_EQ(Child("Menu dim").GetBehaviour<Image>()->GetColor(),
              (Color{0.045f, 0.035f, 0.025f, 0.68f}));
}

TEST_F(MenuPresentationTest, ButtonsSoundBeforeTheirActionAndTheDimSwallowsTaps) {
    BuildPause();
    scene_.Click(Child("SaveProgress"));
    EXPECT_EQ(heard_, (std::vector<std::string>{"click", "save"}));
    heard_.clear();
    // A point near the corner, away from the buttons: the dim takes the tap and no callback runs.
    scene_.Tap(40, 40);
    EXPECT_EQ(scene_.HitAt(40, 40), &Child("Menu dim"));
    EXPECT_TRUE(heard_.empty());
}

// The null sound arrives as an empty std::function, which would throw if it were called, so the
// button has to leave it out.
TEST_F(MenuPresentationTest, WithoutAClickSoundTheActionAloneRuns) {
    BuildPause(false);
    scene_.Click(Child("ExitGame"));
    EXPECT_EQ(heard_, (std::vector<std::string>{"exit"}));
}

TEST_F(MenuPresentationTest, PressingAParchmentButtonDarkensItsWholeFace) {
    BuildPause();
    Element& button = Child("Resume");
    const auto corners = button.Transform().WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the button.
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    // Down without a matching Up keeps the button pressed while the frames below run.
    scene_.GetEngine().GetInput().InjectPointer(
        {Input::MousePointerId, PointerPhase::Down, centre.x, centre.y});
    // The frames have to outlast the fade of 0.12 checked at the end, or the tint would still be
    // between its normal and pressed colours. A longer fade needs more frames.
    for (int frame = 0; frame < 12; ++frame) {
        scene_.GetEngine().Step(UiScene::Frame);
    }
    // The tint multiplies the mesh as drawn: paper, frames and rings alike.
    EXPECT_EQ(button.GetBehaviour<ParchmentButtonGraphic>()->Tint(),
              (Color{0.84f, 0.79f, 0.68f, 1}));
    EXPECT_EQ(button.GetBehaviour<Button>()->Colors().fadeDuration, 0.12f);
}

TEST_F(MenuPresentationTest, BookIconButtonShowsOnlyItsIcon) {
    GameplayMenuPresentation::Build(*play_, "Menu", Note("toggle"), Note("click"));
    Element& button = Child("Menu");
    // The button sits 38 units from the left and 24 from the top of a 1920 by 1080 layout. Anchors
    // count upwards, hence 1 - 24/1080, about 0.978.
    EXPECT_NEAR(button.Transform().AnchorMin().x, 38.0f / 1920, 1e-6f);
    EXPECT_NEAR(button.Transform().AnchorMax().y, 1 - 24.0f / 1080, 1e-6f);
    // The button's own image is fully transparent but still takes the click, because the icon
    // above it ignores raycasts.
    EXPECT_EQ(button.GetBehaviour<Image>()->GetColor(), (Color{0, 0, 0, 0}));
    const TintColors& tints = button.GetBehaviour<Button>()->Colors();
    EXPECT_EQ(tints.highlighted, (Color{1, 1, 1, 0.08f}));
    EXPECT_EQ(tints.pressed, (Color{1, 1, 1, 0.16f}));
    const auto* icon = button.FindElement("Menu book icon")->GetBehaviour<RawImage>();
    ASSERT_NE(icon->GetTexture(), nullptr);
    EXPECT_EQ(icon->GetTexture()->Name(), "TitleMenu/pause-icon");
    EXPECT_FALSE(icon->RaycastTarget());
    scene_.Click(button);
    EXPECT_EQ(heard_, (std::vector<std::string>{"click", "toggle"}));
}

TEST_F(MenuPresentationTest, VignetteNeverBlocksATap) {
    // Built before the vignette and therefore underneath it. A transparent image still counts as a
    // hit, so HitAt finds it as long as the vignette lets the point through.
    auto& below = UiScene::Area(*play_, "Hotspot", {0, 0, 1, 1}).AddBehaviour<Image>();
    below.SetColor({0, 0, 0, 0});
    GameplayVignetteGraphic& vignette = GameplayMenuPresentation::BuildVignette(*play_);
    EXPECT_EQ(vignette.GetElement().Name(), "Gameplay edge vignette");
    EXPECT_FALSE(vignette.RaycastTarget());
    EXPECT_EQ(scene_.HitAt(20, 20), &below.GetElement());
}

class PauseMenuScreenshotTest : public MenuPresentationTest {
protected:
    PauseMenuScreenshotTest() : MenuPresentationTest(UiSceneSetup::Window()) {
        scene_.GetEngine().DrawOnlyScreenshots(true);
    }
};

TEST_F(PauseMenuScreenshotTest, PauseMenuOverTheRoom) {
    // Without a window there is nothing to capture, so the test stops here.
    ASSERT_TRUE(scene_.Windowed());
    // Built from back to front: room, vignette, menu button, then the pause menu, whose dim has to
    // cover the other three.
    UiScene::Area(*play_, "Temporary Room Illustration", {0, 0, 1, 1})
        .AddBehaviour<RoomIllustrationGraphic>()
        .SetFrame(RoomFrame::Furnished);
    GameplayMenuPresentation::BuildVignette(*play_);
    GameplayMenuPresentation::Build(*play_, "Menu", Note("toggle"), nullptr);
    BuildPause();
    scene_.Screenshot("pause-menu");
}

}  // namespace
}  // namespace qm::test
