// The first stage's hotspot hint in an offscreen window, kept as PNGs for people to look at:
// build/dev/test-artifacts/AStageHint/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/ui/Element.h"
#include "session/HotspotHint.h"
#include "stage_a/AStageControllerTestGame.h"
#include "stage_a/DragLetter.h"

namespace qm {
namespace {

// The test game with a window, so that frames can be captured, and with access to the hint and the
// draggable letters.
class WindowedGame : public test::AStageTestGame {
public:
    // Windowed() is static because it runs before the base class is constructed.
    WindowedGame() : AStageTestGame(Windowed()) { GetEngine().DrawOnlyScreenshots(true); }

    HotspotHint& Hint() {
        return *GetEngine().FindObject("GameCanvas")->GetBehaviour<HotspotHint>();
    }

    // No release is injected, here or later in the test, so the key is still held when the rug is
    // opened.
    void HoldSpace() {
        GetEngine().GetInput().InjectKeyDown(Key::Hint);
        Step();
    }

    // The request is served by the step that follows it. Decoding the PNG then proves that a
    // readable picture was written, not merely a file.
    void Shoot(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::path(QUILLMERE_BINARY).parent_path().parent_path() / "test-artifacts" /
            "AStageHint";
        std::filesystem::create_directories(folder);
        GetEngine().RequestScreenshot(folder / (name + ".png"));
        Step();
        EXPECT_NE(Resources::DecodeImage(folder / (name + ".png"), name), nullptr) << name;
    }

    // The screen rectangles of the letter pieces a drag can move.
    std::vector<Rect> Letters() {
        std::vector<Rect> letters;
        Collect(*UI().Content(), letters);
        return letters;
    }

private:
    static Setup Windowed() {
        Setup setup;
        setup.headless = false;
        setup.fixedStep = 1.0 / 60.0;
        return setup;
    }

    // Walks the tree depth first. An inactive element hides its whole subtree, while a disabled
    // DragLetter is left out but its children are still searched.
    static void Collect(const Element& node, std::vector<Rect>& letters) {
        if (!node.ActiveSelf()) {
            return;
        }
        const DragLetter* letter = node.GetBehaviour<DragLetter>();
        if (letter != nullptr && letter->IsActiveAndEnabled()) {
            letters.push_back(node.Transform().WorldBounds());
        }
        for (const auto& child : node.Children()) {
            if (const auto* element = dynamic_cast<const Element*>(child.get())) {
                Collect(*element, letters);
            }
        }
    }
};

// Jumps straight to the Rug beat, then lets three seconds pass before the room is shot and two
// more after the puzzle is opened.
TEST(HotspotHintScreenshotTest, TheRoomsHotspotsAndTheLetterPiecesAreOutlined) {
    WindowedGame game;
    game.EnterRoom();
    game.JumpToBeat(StoryBeat::Rug);
    game.StepSeconds(3.0);
    game.HoldSpace();
    EXPECT_TRUE(game.Hint().Showing()) << "the room has hotspots";
    game.Shoot("room");

    game.Click("RugHotspot");
    game.StepSeconds(2.0);
    // Every piece is outlined, even one whose middle is a hollow a tap passes through.
    const std::vector<Rect>& outlined = game.Hint().Outlined();
    const std::vector<Rect> letters = game.Letters();
    EXPECT_EQ(letters.size(), 3U);
    for (const Rect& letter : letters) {
        // The comparison is exact, so the hint has to outline the same world bounds that Letters()
        // collects. Other outlines may be present too.
        EXPECT_NE(std::find(outlined.begin(), outlined.end(), letter), outlined.end())
            << "the letter at " << letter.x << ", " << letter.y;
    }
    game.Shoot("rug");
}

}  // namespace
}  // namespace qm
