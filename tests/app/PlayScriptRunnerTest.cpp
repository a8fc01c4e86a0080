/*
 * Feeds short text scripts through PlayScript::Parse and PlayScriptRunner into a real Engine, then
 * checks the verdict, the report text and what the UI went through. The first test builds its own
 * engine to see how a wait ends. The others share a fixture whose small canvas has three
 * click-counting buttons and a draggable letter. Scripted keys, pad buttons and sticks act on that
 * canvas, and the tests read the click counts, the drop count and the letter's final place. The
 * engine must be started and the canvas built before a script runs, which SetUp does.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "app/PlayScript.h"
#include "app/PlayScriptRunner.h"
#include "platform/Engine.h"
#include "platform/EngineSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/PointerInfo.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

// Closes the game after a few frames, as a player closing the window would.
class QuitAfterFrames : public EngineSystem {
public:
    QuitAfterFrames(Engine& engine, int frames) : engine_(engine), framesLeft_(frames) {}

    void BeginFrame(double) override {
        // The count drops before it is compared, so 10 quits on the tenth BeginFrame, while 0 goes
        // straight to -1 and on down without matching, which is how the "keeps running" case
        // works.
        if (--framesLeft_ == 0) {
            engine_.Quit();
        }
    }

private:
    Engine& engine_;
    int framesLeft_;
};

struct EndedWait {
    int quitAfterFrames;  // 0: the game keeps running
    const char* reason;
};

TEST(PlayScriptRunnerTest, AWaitThatEndsSaysWhetherItTimedOutOrTheGameQuit) {
    for (const EndedWait& wait :
         {EndedWait{0, "no active element 'Nothing' after 0.5 s"},
          EndedWait{10, "no active element 'Nothing' when the game quit"}}) {
        SCOPED_TRACE(wait.reason);
        // Declared ahead of the engine, so the folder is destroyed after the engine that was given
        // its path.
        test::TemporaryDirectory data;
        EngineOptions options;
        options.dataDirectory = data.Path();
        // Engine time moves by the runner's own frame length, so script seconds do not depend on
        // how fast the test machine is.
        options.fixedStep = PlayScriptRunner::FrameSeconds;
        Engine engine(options);
        QuitAfterFrames quit(engine, wait.quitAfterFrames);
        engine.AddSystem(quit);
        std::string failure;
        ASSERT_TRUE(engine.Start(failure)) << failure;
        // In the quitting case the limit is far longer than ten frames, so the quit has to be what
        // ends the wait.
        const double seconds = wait.quitAfterFrames == 0 ? 0.5 : 30.0;
        // std::to_string writes 0.5 as "0.500000", yet the report must say "0.5 s": the runner has
        // to print the parsed number, not the script's own text.
        const auto script =
            PlayScript::Parse("wait-for Nothing " + std::to_string(seconds), failure);
        ASSERT_TRUE(script) << failure;

        std::ostringstream report;
        // Quitting in the middle of a wait counts as a failed run, just as a timeout does.
        EXPECT_FALSE(PlayScriptRunner(engine, report).Run(*script));
        EXPECT_NE(report.str().find(wait.reason), std::string::npos) << report.str();
    }
}

// Follows the pointer that drags it, as a rug letter does.
class Follower : public UIComponent, public DragHandler {
public:
    void OnBeginDrag(const PointerInfo& /*event*/) override {}
    void OnDrag(const PointerInfo& event) override {
        RectTransform& transform = GetElement().Transform();
        // The delta is added unscaled, so canvas units must match the units the pointer moves in.
        transform.SetAnchoredPosition(transform.AnchoredPosition() + event.delta);
    }
    // Counted rather than flagged, so a drag that ended twice would show up as 2.
    void OnEndDrag(const PointerInfo& /*event*/) override { ++drops; }
    int drops = 0;
};

// A 1280 x 720 screen: three buttons in a row, and a letter to carry.
class PadScriptTest : public ::testing::Test {
protected:
    // Options() runs while the members are still being built and reads data_, so data_ must stay
    // declared before engine_.
    PadScriptTest() : engine_(Options()) {}

    EngineOptions Options() {
        EngineOptions options;
        options.dataDirectory = data_.Path();
        options.fixedStep = PlayScriptRunner::FrameSeconds;
        return options;
    }

    void SetUp() override {
        std::string failure;
        ASSERT_TRUE(engine_.Start(failure)) << failure;
        engine_.GetScreen().SetSize(1280, 720);
        engine_.CreateObject("EventSystem").AddBehaviour<EventSystem>();
        Element& root = engine_.CreateObject<Element>("Canvas");
        root.AddBehaviour<Canvas>();
        for (const char* name : {"First", "Second", "Third"}) {
            // The map's size serves as the column number: 0, 1, 2 give x = 0.1, 0.4, 0.7. It must
            // be read before clicks_[name] below adds this button's entry.
            const float x = 0.1f + 0.3f * static_cast<float>(clicks_.size());
            Image& face = Area(root, name, {x, 0.6f, 0.2f, 0.1f}).AddBehaviour<Image>();
            // The listener keeps this reference. That works because a std::map does not move its
            // entries when later ones are inserted.
            int& clicks = clicks_[name];
            face.GetElement().AddBehaviour<Button>().OnClick().AddListener([&clicks] { ++clicks; });
        }
        Element& letter = root.AddElement("Letter");
        // Both anchors sit on the canvas's bottom-left corner, so the anchored position counts
        // from there and the size delta is the full size, 60 by 60.
        letter.Transform().SetAnchors({0, 0}, {0, 0});
        letter.Transform().SetSizeDelta({60, 60});
        letter.Transform().SetAnchoredPosition({200, 200});
        letter.AddBehaviour<Image>();
        follower_ = &letter.AddBehaviour<Follower>();
    }

    static Element& Area(Element& parent, const char* name, Rect area) {
        Element& element = parent.AddElement(name);
        element.Transform().SetArea(area);
        return element;
    }

    // Parses and runs the text, returning whether the script held and handing back what the runner
    // wrote. A script that does not parse records a test failure and returns false with an empty
    // report. EXPECT is used since ASSERT cannot return from a function with a result.
    bool Run(const std::string& text, std::string& report) {
        std::string failure;
        const auto script = PlayScript::Parse(text, failure);
        EXPECT_TRUE(script) << failure;
        std::ostringstream out;
        const bool held = script && PlayScriptRunner(engine_, out).Run(*script);
        report = out.str();
        return held;
    }

    test::TemporaryDirectory data_;
    Engine engine_;
    std::map<std::string, int> clicks_;
    Follower* follower_ = nullptr;
};

TEST_F(PadScriptTest, KeysAndPadButtonsGoThroughSdlToTheFocus) {
    std::string report;
    // The second "right" moves from First to Second and enter clicks it. Pad a then clicks Third,
    // pad left goes back to Second, and the last pad a clicks it again: 0, 2 and 1.
    ASSERT_TRUE(
        Run("key right\n"  // shows the focus on the first in reading order
            "key right\n"
            "key enter\n"
            "focus Third\n"
            "pad a\n"
            "pad left\n"
            "pad a\n",
            report))
        << report;
    EXPECT_EQ(clicks_["First"], 0);
    EXPECT_EQ(clicks_["Second"], 2);
    EXPECT_EQ(clicks_["Third"], 1);
}

TEST_F(PadScriptTest, PadDragCarriesWithTheStickAndTheRightStickMovesTheCursor) {
    std::string report;
    // First spans x 128 to 384, and Second 512 to 768 at the same height. A start at 256 plus
    // roughly 396 pixels ends near 652, well inside Second. The stick is put back to 0 before the
    // press so that the cursor has stopped.
    ASSERT_TRUE(
        Run("pad-drag Letter 0.5 0.25\n"
            "focus First\n"  // centre (256, 468)
            "stick right 1 0\n"
            "wait 0.9\n"
            "stick right 0 0\n"
            "pad a\n",
            report))
        << report;
    EXPECT_EQ(follower_->drops, 1);
    const Rect letter = follower_->GetElement().Transform().WorldBounds();
    // The script's fractions are of the screen: 0.5 of 1280 is 640 and 0.25 of 720 is 180.
    EXPECT_NEAR(letter.Center().x, 640, 2.0f);
    EXPECT_NEAR(letter.Center().y, 180, 2.0f);
    // 0.6 screen heights a second for 55 frames: about 400 pixels right, over the second.
    EXPECT_EQ(clicks_["Second"], 1) << report;
    // The cursor set out from First, so no click there shows that pad a pressed where the cursor
    // had got to, not where the focus command had put it.
    EXPECT_EQ(clicks_["First"], 0);
}

TEST_F(PadScriptTest, FocusSaysWhenItCannotGetThere) {
    std::string report;
    EXPECT_FALSE(Run("focus Nothing\n", report));
    // Matches just the start of the message, so the test does not depend on how long focus goes on
    // looking.
    EXPECT_NE(report.find("no active element 'Nothing'"), std::string::npos) << report;
}

}  // namespace
}  // namespace qm
