/*
 * Tests the held hint that outlines what can be pressed on a stage screen. The rectangles are
 * gathered twice, once from the hint's own outline elements and once by walking the viewport for
 * live buttons, then both lists are put in one order and compared. Input is injected into the
 * engine and followed by a stepped frame before anything is read. A second fixture runs the same
 * helpers in a real window and reads pixels back from screenshots, to prove that the outline
 * reaches the picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "content/RecordJson.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/render/UIRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "session/HotspotHint.h"
#include "session/StageMenu.h"
#include "stage_b/BStageControllerTestGame.h"
#include "stage_b/BStageUI.h"

namespace qm {
namespace {

// Whole pixels, so layout's rounding noise does not reorder equal rectangles.
bool Before(const Rect& a, const Rect& b) {
    // Compared in turn: x, then y, then width. Left edges at 9.8 and 10.2 both round to 10, so y
    // decides between them.
    const auto key = [](const Rect& r) {
        return std::make_tuple(std::lround(r.x), std::lround(r.y), std::lround(r.width));
    };
    return key(a) < key(b);
}

class BStageHotspotHintTest : public test::BStageTestGame {
protected:
    // Jumps to a screen by writing the record, then reports the change and runs a frame, so that
    // rectangles read afterwards belong to the new screen.
    void Show(BScreen screen) {
        Progress().introComplete = true;
        Progress().screen = screen;
        Controller().Changed();
        Step();
    }

    // Valid once the stage is loaded, as the canvas is looked up by name in the running engine.
    Element& Canvas() const {
        return *dynamic_cast<Element*>(engine_->FindObject("B Stage Canvas"));
    }
    HotspotHint& Hint() const { return *Canvas().GetBehaviour<HotspotHint>(); }

    // The key stays down over later frames until the opposite call, so a test can show, read and
    // shoot while it is held.
    void HoldSpace(bool held) {
        held ? engine_->GetInput().InjectKeyDown(Key::Hint)
             : engine_->GetInput().InjectKeyUp(Key::Hint);
        Step();
    }

    // The rectangles of the drawn outlines, as the screen shows them.
    std::vector<Rect> DrawnOutlines() const {
        std::vector<Rect> drawn;
        // With no layer the list stays empty, which reads the same as a layer whose outlines are
        // all inactive.
        if (Element* layer = Canvas().FindElement(HotspotHint::LayerName)) {
            for (const auto& child : layer->Children()) {
                const auto* outline = dynamic_cast<const Element*>(child.get());
                if (outline->Name() == HotspotHint::OutlineName && outline->ActiveSelf()) {
                    drawn.push_back(outline->Transform().WorldBounds());
                }
            }
        }
        std::sort(drawn.begin(), drawn.end(), Before);
        return drawn;
    }

    // Every hotspot and button the screen has, but the page-wide ones: the one that clears a
    // selection and the ending's tap on its film.
    std::vector<Rect> Hotspots() const {
        // Gathered from the buttons themselves and not from the hint, so the two lists can
        // disagree. The sort matches the one in DrawnOutlines().
        std::vector<Rect> found;
        CollectButtons(*Controller().UI()->Viewport(), found);
        std::sort(found.begin(), found.end(), Before);
        return found;
    }

    // An inactive element ends the walk for its whole subtree. A button left out by name or
    // because it can't be pressed still has its children searched.
    static void CollectButtons(const Element& element, std::vector<Rect>& found) {
        if (!element.ActiveSelf()) {
            return;
        }
        const Button* button = element.GetBehaviour<Button>();
        if (button != nullptr && button->IsInteractable() && element.Name() != "deselect" &&
            element.Name() != BStageUI::EndingTapName) {
            found.push_back(element.Transform().WorldBounds());
        }
        for (const auto& child : element.Children()) {
            if (const auto* childElement = dynamic_cast<const Element*>(child.get())) {
                CollectButtons(*childElement, found);
            }
        }
    }
};

void ExpectSameRects(const std::vector<Rect>& drawn, const std::vector<Rect>& expected,
                     const std::string& screen) {
    // Must come before the loop, which indexes both lists by the length of the first. A mismatch
    // leaves this helper, while the calling test goes on to its next screen.
    ASSERT_EQ(drawn.size(), expected.size()) << screen;
    for (std::size_t index = 0; index < drawn.size(); ++index) {
        EXPECT_NEAR(drawn[index].x, expected[index].x, 0.5f) << screen << " #" << index;
        EXPECT_NEAR(drawn[index].y, expected[index].y, 0.5f) << screen << " #" << index;
        EXPECT_NEAR(drawn[index].width, expected[index].width, 0.5f) << screen << " #" << index;
        EXPECT_NEAR(drawn[index].height, expected[index].height, 0.5f) << screen << " #" << index;
    }
}

TEST_F(BStageHotspotHintTest, OutlinesCoverExactlyTheHotspotsOfEveryScreen) {
    Launch();
    for (std::int32_t value = 0; value < BScreenCount; ++value) {
        const auto screen = static_cast<BScreen>(value);
        Show(screen);
        HoldSpace(true);
        const std::string name = "screen " + std::to_string(value);
        // The ending holds the film alone: nothing on it is a hotspot.
        EXPECT_EQ(Hotspots().empty(), screen == BScreen::Ending) << name;
        ExpectSameRects(DrawnOutlines(), Hotspots(), name);
        HoldSpace(false);
        EXPECT_TRUE(DrawnOutlines().empty()) << name << ": released, the hint goes";
    }
}

TEST_F(BStageHotspotHintTest, ShowsOnlyWhileHeldAndWhereTheStageAllowsIt) {
    Launch();
    Show(BScreen::Bedroom);
    // The record's whole text, so that the last check notices a change in whatever fields it
    // writes out.
    const std::string before = RecordJson::Text(Progress());
    const std::size_t hotspots = Hotspots().size();

    // Both fingers on a hotspot: lifting them must not tap it.
    const Vector2 door = Hotspots().front().Center();
    // The pointer ids 3 and 4 stand for two separate fingers, the second 4 units to the right of
    // the first.
    engine_->GetInput().InjectPointer({3, PointerPhase::Down, door.x, door.y});
    Step();
    EXPECT_TRUE(DrawnOutlines().empty()) << "one finger is a tap, not the hint";
    engine_->GetInput().InjectPointer({4, PointerPhase::Down, door.x + 4.0f, door.y});
    Step();
    EXPECT_EQ(DrawnOutlines().size(), hotspots) << "two fingers show it";
    engine_->GetInput().InjectPointer({4, PointerPhase::Up, door.x + 4.0f, door.y});
    engine_->GetInput().InjectPointer({3, PointerPhase::Up, door.x, door.y});
    // A second of frames gives a tap that acts late the time to change the screen before the
    // check.
    StepFor(1.0);
    EXPECT_TRUE(DrawnOutlines().empty());
    EXPECT_EQ(Progress().screen, BScreen::Bedroom) << "the gesture tapped nothing";

    Controller().ToggleMenu();
    HoldSpace(true);
    EXPECT_TRUE(DrawnOutlines().empty()) << "never over a menu";
    HoldSpace(false);
    // Closes the menu again, so that the next check fails to show outlines because of the setting
    // and not the menu.
    Controller().ToggleMenu();
    Step();

    Controller().Menu().ToggleHotspotHint();
    HoldSpace(true);
    EXPECT_TRUE(DrawnOutlines().empty()) << "the setting turns it off";
    HoldSpace(false);
    // The fallback of -1 tells a stored 0 from a setting that was not written at all.
    EXPECT_EQ(engine_->Prefs().GetFloat(StageMenu::HotspotHintKey, -1.0f), 0.0f);
    // Back on, as the final check expects the full count of outlines again.
    Controller().Menu().ToggleHotspotHint();

    HoldSpace(true);
    EXPECT_EQ(DrawnOutlines().size(), hotspots);
    EXPECT_EQ(RecordJson::Text(Progress()), before) << "looking changes no record";
}

TEST_F(BStageHotspotHintTest, ThePointerIsAHandOverAHotspotOnly) {
    Launch();
    Show(BScreen::Bedroom);
    const Rect hotspot = Hotspots().front();
    // A move with no press before it, so the shape comes from hovering alone.
    Driver().Pointer(PointerPhase::Move, hotspot.Center());
    Step();
    EXPECT_EQ(engine_->GetScreen().Pointer(), PointerShape::Hand);
    const Rect page = Controller().UI()->Viewport()->Transform().WorldBounds();
    // Halfway across the page and 2 units in from its edge. The check means something only as long
    // as the bedroom has no hotspot there.
    const Vector2 bare{page.x + page.width * 0.5f, page.y + 2.0f};
    Driver().Pointer(PointerPhase::Move, bare);
    Step();
    EXPECT_EQ(engine_->GetScreen().Pointer(), PointerShape::Arrow)
        << "the page's own catch-all is no hotspot";
}

// The hint drawn in an offscreen window at 1280 x 720; the pictures stay in
// build/dev/test-artifacts/BStageHint/ for people to look at.
class BStageHotspotHintWindowTest : public BStageHotspotHintTest {
protected:
    // Replaces the engine that Launch() would otherwise start: Launch() finds engine_ set and goes
    // straight to loading the scene, so both scenes have to be registered here.
    void SetUp() override {
        EngineOptions options;
        options.headless = false;
        options.dataDirectory = data_.Path();
        options.windowWidth = 1280;
        options.windowHeight = 720;
        engine_ = std::make_unique<Engine>(options);
        AudioEngine::AddTo(*engine_);
        std::string failure;
        ASSERT_TRUE(engine_->Start(failure)) << failure;
        UIRenderer::AddTo(*engine_);
        engine_->DrawOnlyScreenshots(true);
        BStageScene::Register(*engine_, session_);
        engine_->Scenes().Register(BStageController::TitleScene, [](Engine&) {});
    }

    // Asks for the picture first and then steps the frame that writes it, so the file can be
    // decoded on return. A binary at build/dev/bin/tests puts its pictures under
    // build/dev/test-artifacts. A second shot of the same name replaces the first.
    std::shared_ptr<Texture> Shoot(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::path(QUILLMERE_BINARY).parent_path().parent_path() / "test-artifacts" /
            "BStageHint";
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / (name + ".png");
        engine_->RequestScreenshot(file);
        Step();
        return Resources::DecodeImage(file, name);
    }

    // The pixel under a point of the screen (y from the bottom) as red, green, blue.
    static std::array<int, 3> At(const Texture& shot, Vector2 point) {
        const auto x = static_cast<std::size_t>(point.x);
        // Rows count from the top while y counts from the bottom: in a shot 720 high, y 0.5 falls
        // in row 719 and y 719 in row 0.
        const auto row = static_cast<std::size_t>(shot.Height() - 1 - static_cast<int>(point.y));
        // Four bytes a pixel: row 1, x 2 in a shot 1280 wide starts at (1280 + 2) * 4 = 5128.
        const std::size_t at = (row * static_cast<std::size_t>(shot.Width()) + x) * 4U;
        const auto& pixels = shot.Pixels();
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
};

TEST_F(BStageHotspotHintWindowTest, TheOutlineIsDrawnOnTheHotspotsEdge) {
    Launch();
    const std::pair<const char*, BScreen> screens[] = {{"bedroom", BScreen::Bedroom},
                                                       {"living", BScreen::Living1},
                                                       {"sink", BScreen::Sink},
                                                       {"study", BScreen::Study}};
    // This round checks only that a picture could be written and read back; the colours are
    // measured on the bedroom below.
    for (const auto& [name, screen] : screens) {
        Show(screen);
        HoldSpace(true);
        ASSERT_NE(Shoot(name), nullptr) << name;
        HoldSpace(false);
    }
    Show(BScreen::Bedroom);
    const Rect hotspot = Hotspots().front();
    // One unit inside the left edge at half height, where the outline should run.
    const Vector2 edge{hotspot.x + 1.0f, hotspot.Center().y};
    // The same screen without the key held, to compare the same pixel with and without the hint.
    const std::shared_ptr<Texture> plain = Shoot("bedroom-without");
    HoldSpace(true);
    const std::shared_ptr<Texture> hinted = Shoot("bedroom");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(hinted, nullptr);
    const auto [red, green, blue] = At(*hinted, edge);
    // Bright red and green show a light outline, and the difference from the plain shot shows that
    // the page itself is not what made the pixel bright.
    EXPECT_GT(red, 200);
    EXPECT_GT(green, 190);
    EXPECT_NE(At(*plain, edge), At(*hinted, edge));
}

}  // namespace
}  // namespace qm
