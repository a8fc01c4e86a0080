// Start-up, the opening quote and the narration flow of the first stage.
#include <gtest/gtest.h>

#include "content/CurvedNarrationText.h"
#include "content/NarrationWaitMark.h"
#include "platform/LogCapture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProblemScreen.h"
#include "platform/ui/Text.h"
#include "stage_a/AStageControllerTestGame.h"

namespace qm {
namespace {

using test::AStageTestGame;

// Asks whether the fade element is switched on, not how dark it is, so a fade counts from its
// first nearly clear frame to its last.
bool FadeShowing(AStageTestGame& game) {
    return game.UI().Fade()->GetElement().ActiveSelf();
}

// Frames the controller stays in a transition after the tap that started it.
int TransitionFrames(AStageTestGame& game) {
    // Counts the steps until the controller leaves the transition. The limit of 600 keeps a
    // transition that never ends from hanging the run; the caller then gets 600, which its range
    // check rejects.
    int frames = 0;
    while (game.Controller().IsTransitioning() && frames < 600) {
        game.Step();
        ++frames;
    }
    return frames;
}

// The assertion ends only this helper when the reveal does not finish within StepUntil's default
// 30 seconds; the calling test is marked failed but still runs on.
void WaitForReveal(AStageTestGame& game) {
    ASSERT_TRUE(game.StepUntil([&] { return game.Controller().NarrationRevealFinished(); }));
}

// The stage cannot go on: it says so on the problem screen, in one log line, and fails the run.
TEST(AStageControllerNarrationTest, MissingContentDisablesTheStage) {
    // Each entry takes away one thing the stage needs. The last two reach through the definition,
    // so the loop asserts that it was read before it applies any of them.
    const std::vector<std::function<void(AStageSceneReferences&)>> breakages{
        [](AStageSceneReferences& references) { references.definition.reset(); },
        [](AStageSceneReferences& references) { references.definition->latinFont.reset(); },
        [](AStageSceneReferences& references) { references.definition->chineseFont.reset(); },
    };
    for (const auto& breakage : breakages) {
        test::TemporaryDirectory directory;
        EngineOptions options;
        options.dataDirectory = directory.Path();
        // Declared before the engine so that it is destroyed after it, because the controller
        // living in the engine is handed this session.
        GameSession session;
        Engine engine(options);
        AudioEngine::AddTo(engine);
        // Capture starts once the engine and its audio are set up, so the count of exactly one
        // entry below covers only reading the scene and the controller's start.
        LogCapture log;
        AStageSceneReferences references = AStageScene::Read(engine);
        ASSERT_TRUE(references.definition.has_value());
        breakage(references);
        GameObject& object = engine.CreateObject("AStage Controller");
        auto& controller = object.AddBehaviour<AStageController>(std::move(references), session);
        engine.Step(AStageTestGame::Frame);
        ASSERT_EQ(log.Entries().size(), 1U);
        // A search with rfind from position 0 can match only at the very start, so this checks
        // that the message begins with the text.
        EXPECT_EQ(log.Entries()[0].message.rfind("Cannot go on: ", 0), 0U)
            << log.Entries()[0].message;
        EXPECT_NE(engine.FindObject(ProblemScreen::ObjectName), nullptr);
        EXPECT_TRUE(engine.Failed());
        EXPECT_FALSE(controller.Enabled());
        // The stage must stop before it builds its canvas, not build it and then switch it off.
        EXPECT_EQ(object.FindChild("GameCanvas"), nullptr);
    }
}

TEST(AStageControllerNarrationTest, QuoteRevealsLineByLineAndCannotBeSkipped) {
    AStageTestGame game;
    game.StartNewGame();
    game.Click("ContinueQuote");
    EXPECT_FALSE(game.Progress().quoteSeen) << "a tap never skips the reveal";

    auto* chinese = game.Find("Opening Quote")->GetBehaviour<Text>();
    auto* english = game.Find("English Quote")->GetBehaviour<Text>();
    // End runs on through both languages. The condition may be passed by more than one character
    // in a single step, so the exact value is read again below instead of assuming 15.
    ASSERT_TRUE(
        game.StepUntil([&] { return game.Controller().Title().QuoteNarration().End() >= 15; }));
    const int end = game.Controller().Title().QuoteNarration().End();
    // The Chinese text stays at 13 visible characters while the English one counts from position
    // 14: an end of 15 shows 1 English character, an end of 20 shows 6.
    EXPECT_EQ(chinese->MaxVisibleCharacters(), 13);
    EXPECT_EQ(english->MaxVisibleCharacters(), end - 14);

    game.PassQuote();
    EXPECT_TRUE(game.Progress().quoteSeen);
    EXPECT_FALSE(game.Has("Opening Quote"));
    EXPECT_TRUE(game.Has("Narration 0"));
}

TEST(AStageControllerNarrationTest, RetainedLinesStackAndTheLastOneLeadsToNumbersWithoutAFade) {
    AStageTestGame game;
    game.EnterRoom();
    game.Click("ContinueNarration");
    EXPECT_EQ(game.Progress().narrationIndex, 0) << "tap during the reveal";

    for (int line = 1; line <= 2; ++line) {
        WaitForReveal(game);
        game.Click("ContinueNarration");
        EXPECT_EQ(game.Progress().narrationIndex, line);
        EXPECT_FALSE(game.Controller().IsTransitioning()) << "no dismiss between kept lines";
        EXPECT_TRUE(game.Has("Narration 0"));
        EXPECT_TRUE(game.Has("Narration " + std::to_string(line)));
    }
    WaitForReveal(game);
    game.Click("ContinueNarration");
    // Without this check the loop below could run zero times and the test would pass without
    // having watched any transition.
    ASSERT_TRUE(game.Controller().IsTransitioning());
    bool faded = false;
    while (game.Controller().IsTransitioning()) {
        // Samples the fade on each frame and keeps a hit, since a fade that came and went during
        // the transition would no longer show at its end.
        faded = faded || FadeShowing(game);
        game.Step();
    }
    EXPECT_FALSE(faded);
    EXPECT_EQ(game.Progress().beat, StoryBeat::Numbers);
    EXPECT_TRUE(game.Has("Narration 0"));
}

TEST(AStageControllerNarrationTest, TheLineThatWaitsForATapEndsInAMark) {
    AStageTestGame game;
    game.EnterRoom();
    // Looks the mark up afresh on each call, because after a tap it sits under another line and an
    // old pointer could not be relied on. A missing element gives null, which the tests assert
    // against before they read the alpha.
    const auto mark = [&] {
        Element* element = game.Find(NarrationWaitMark::ElementName);
        return element != nullptr ? element->GetBehaviour<NarrationWaitMark>() : nullptr;
    };
    ASSERT_NE(mark(), nullptr);
    game.Step();
    EXPECT_EQ(mark()->Alpha(), 0.0f) << "the line is still appearing";
    WaitForReveal(game);
    // The reveal has just ended, so the mark gets one more frame to begin to show.
    game.Step();
    EXPECT_GT(mark()->Alpha(), 0.0f);
    EXPECT_EQ(game.Find(NarrationWaitMark::ElementName)->ParentElement()->Name(), "Narration 0");

    game.Controller().ToggleMenu();
    game.Step();
    EXPECT_EQ(mark()->Alpha(), 0.0f) << "the pause menu is over it";
    // The menu is closed before the tap so that the narration gets the click and not the panel
    // above it.
    game.Controller().ToggleMenu();
    game.Click("ContinueNarration");
    game.Step();
    ASSERT_NE(mark(), nullptr);
    EXPECT_EQ(game.Find(NarrationWaitMark::ElementName)->ParentElement()->Name(), "Narration 1")
        << "only the line being read has one";
    EXPECT_EQ(mark()->Alpha(), 0.0f);
}

TEST(AStageControllerNarrationTest, BlackBetweenLinesAndTheNumberLockFadeIn) {
    AStageTestGame game;
    game.EnterRoom();
    game.FinishNarration();
    ASSERT_EQ(game.Progress().beat, StoryBeat::Numbers);

    WaitForReveal(game);
    game.Click("ContinueNarration");
    // A few frames in, the old line must already be dissolving; the black comes after that.
    game.Step(3);
    auto* line = game.UI().CurrentNarration();
    ASSERT_NE(line, nullptr);
    EXPECT_GT(line->DismissProgress(), 0.0f);
    ASSERT_TRUE(game.StepUntil([&] { return FadeShowing(game); }));
    // The wait ends on the first frame the fade is on, so the index has to move on by then and not
    // when the picture returns.
    EXPECT_EQ(game.Progress().narrationIndex, 1);
    game.WaitForTransition();
    EXPECT_FALSE(FadeShowing(game));
    EXPECT_TRUE(game.Has("Narration 1"));

    WaitForReveal(game);
    game.Click("ContinueNarration");
    ASSERT_TRUE(game.StepUntil([&] { return FadeShowing(game); }));
    game.WaitForTransition();
    EXPECT_TRUE(game.Progress().narrationFinished);
    EXPECT_TRUE(game.Has("Room PNG"));
    EXPECT_TRUE(game.Has("Digit0"));
}

TEST(AStageControllerNarrationTest, DismissAndFadesKeepTheirShortestLengths) {
    AStageTestGame::Setup setup;
    // Both lengths are set to zero, so the frames counted below can come only from the
    // controller's own lower limits.
    setup.editDefinition = [](AStageDefinition& definition) {
        definition.narrationDismissSeconds = 0.0f;
        definition.fadeSeconds = 0.0f;
    };
    AStageTestGame game(setup);
    game.EnterRoom();
    game.FinishNarration();
    WaitForReveal(game);
    game.Click("ContinueNarration");
    // 0.2 s of dismiss, then 0.1 s to black and 0.1 s back, at 60 frames a second; the tap's
    // own release frame has already passed.
    EXPECT_NEAR(TransitionFrames(game), 24, 3);
}

TEST(AStageControllerNarrationTest, EscapeAndPanelsDuringAFade) {
    AStageTestGame game;
    game.PressEscape();
    EXPECT_EQ(game.Controller().Panel(), MenuPanel::None) << "Escape on the title";

    game.EnterRoom();
    game.FinishNarration();
    WaitForReveal(game);
    game.Click("ContinueNarration");
    ASSERT_TRUE(game.StepUntil([&] { return FadeShowing(game); }));
    game.PressEscape();
    EXPECT_EQ(game.Controller().Panel(), MenuPanel::None) << "Escape is refused while fading";
    game.GetEngine().SetApplicationPaused(true);
    game.Step();
    EXPECT_EQ(game.Controller().Panel(), MenuPanel::None) << "pausing the app during a fade";
    game.GetEngine().SetApplicationPaused(false);

    // Opens the panel through the menu itself, since both Escape and pausing the application have
    // just been shown not to open it during a fade.
    game.Controller().Menu().ShowPanel(MenuPanel::Pause);
    game.Step();
    const float alpha = game.UI().Fade()->GetColor().a;
    // A fade that kept running would have changed its alpha over this second; an equal value shows
    // that it stands still, and the transition must still be open afterwards.
    game.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(game.UI().Fade()->GetColor().a, alpha) << "the fade waits for the panel";
    EXPECT_TRUE(game.Controller().IsTransitioning());
    game.Controller().Menu().ShowPanel(MenuPanel::None);
    game.WaitForTransition();
    EXPECT_FALSE(FadeShowing(game));
}

}  // namespace
}  // namespace qm
