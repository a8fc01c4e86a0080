#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/AStageDefinition.h"
#include "menus/StoryboardLabelCover.h"
#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "platform/render/UIRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "session/GameSession.h"
#include "stage_a/AStageController.h"
#include "stage_a/AStageScene.h"
#include "stage_a/AStageUI.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace qm::test {

// The real first stage on a headless engine (or an offscreen window) with the real assets and
// a temporary data directory. Players' actions go through the shared driver and the event
// system, so a covered or inactive button does not get the click.
class AStageTestGame {
public:
    static constexpr double Frame = UiDriver::Frame;

    struct Setup {
        std::vector<std::string> arguments;
        std::filesystem::path dataDirectory;  // empty: a fresh temporary one
        // Changes the shipped definition before the controller sees it.
        std::function<void(AStageDefinition&)> editDefinition;
        bool headless = true;
        // A window's pictures arrive in later frames unless the step is fixed.
        std::optional<double> fixedStep;
        int width = 1920;
        int height = 1080;
    };

    AStageTestGame() : AStageTestGame(Setup{}) {}
    explicit AStageTestGame(Setup setup) : engine_(Options(setup)) {
        StoryboardLabelCover::Reset();
        AudioEngine::AddTo(engine_);
        std::string failure;
        EXPECT_TRUE(engine_.Start(failure)) << failure;
        renderer_ = UIRenderer::AddTo(engine_);
        engine_.GetScreen().SetSize(setup.width, setup.height);
        engine_.GetScreen().SetSafeArea(
            {0.0f, 0.0f, static_cast<float>(setup.width), static_cast<float>(setup.height)});
        AStageScene::Register(engine_, session_);
        if (setup.editDefinition) {
            const auto edit = setup.editDefinition;
            engine_.Scenes().Register(AStageScene::Name, [this, edit](Engine& engine) {
                AStageSceneReferences references = AStageScene::Read(engine);
                edit(*references.definition);
                engine.CreateObject("AStage Controller")
                    .AddBehaviour<AStageController>(std::move(references), session_);
            });
        }
        engine_.Scenes().LoadNow(AStageScene::Name);
        Step();
    }
    AStageTestGame(const AStageTestGame&) = delete;
    AStageTestGame& operator=(const AStageTestGame&) = delete;

    Engine& GetEngine() { return engine_; }
    GameSession& Session() { return session_; }
    TitleController& Title() { return Controller().Title(); }
    // Null headless.
    UIRenderer* Renderer() { return renderer_; }
    const std::filesystem::path& DataDirectory() const { return dataDirectory_; }

    AStageController& Controller() {
        GameObject* object = engine_.FindObject("AStage Controller");
        EXPECT_NE(object, nullptr);
        return *object->GetBehaviour<AStageController>();
    }
    AStageProgress& Progress() { return Controller().Progress(); }
    AStageUI& UI() { return *Controller().UI(); }

    // The first active element of that name under the play area, in drawing order.
    Element* Find(std::string_view name) {
        Element* content = UI().Content();
        if (content == nullptr) {
            return nullptr;
        }
        return FindActive(*content->Parent(), name);
    }
    bool Has(std::string_view name) { return Find(name) != nullptr; }

    Vector2 Centre(std::string_view name) {
        Element* element = Find(name);
        EXPECT_NE(element, nullptr) << "no element " << name;
        if (element == nullptr) {
            return {};
        }
        const auto corners = element->Transform().WorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }

    void Step(int frames = 1) { driver_.Step(frames); }
    void StepSeconds(double seconds) { driver_.StepSeconds(seconds); }
    // Steps until the condition holds; false when it did not within the time.
    bool StepUntil(const std::function<bool()>& condition, double seconds = 30.0) {
        return driver_.StepUntil(condition, seconds);
    }

    void Pointer(PointerPhase phase, Vector2 at, std::int64_t id = Input::MousePointerId) {
        driver_.Pointer(phase, at, id);
    }
    void TapAt(Vector2 at, std::int64_t id = Input::MousePointerId) { driver_.TapAt(at, id); }
    void Click(std::string_view name) {
        Element* element = Find(name);
        ASSERT_NE(element, nullptr)
            << "no element " << name << " to click at beat " << static_cast<int>(Progress().beat)
            << " line " << Progress().narrationIndex << " in " << Describe();
        driver_.Click(*element);
    }
    void Drag(Vector2 from, Vector2 to, std::int64_t id = Input::MousePointerId) {
        driver_.Drag(from, to, id);
    }
    // The play area's children and theirs, for failure messages.
    std::string Describe() {
        std::string names;
        for (const auto& child : UI().Content()->Parent()->Children()) {
            names += child->Name() + (child->ActiveSelf() ? "" : "(off)") + " [";
            for (const auto& grandchild : child->Children()) {
                names += grandchild->Name() + (grandchild->ActiveSelf() ? "" : "(off)") + ", ";
            }
            names += "] ";
        }
        return names;
    }
    void PressEscape() { driver_.PressEscape(); }

    // Until the title's moth intro has flown and its menu takes taps.
    void WaitForTheMoth() {
        ASSERT_TRUE(StepUntil([this] { return session_.moth.introComplete; }, 10.0));
    }
    // Waits out the title's moth intro, then starts a new game.
    void StartNewGame() {
        WaitForTheMoth();
        Click("NewGame");
    }
    // Lets the quote finish and taps past it.
    void PassQuote() {
        ASSERT_TRUE(
            StepUntil([this] { return Controller().Title().QuoteNarration().IsComplete(); }));
        Click("ContinueQuote");
    }
    // From the title to the room's first line.
    void EnterRoom() {
        StartNewGame();
        PassQuote();
    }
    // Puts the live record at the start of a beat, as the beat before would have left it.
    void JumpToBeat(StoryBeat beat) {
        Progress().beat = beat;
        Progress().narrationIndex = 0;
        Progress().narrationFinished = false;
        Controller().ClosePuzzle();
    }
    // Taps through the current beat's stage-entry narration until the puzzle shows.
    void FinishNarration() {
        const StoryBeat beat = Progress().beat;
        const auto over = [&] { return Progress().beat != beat || Progress().narrationFinished; };
        for (int tap = 0; tap < 20; ++tap) {
            ASSERT_TRUE(StepUntil([this] {
                return Controller().NarrationRevealFinished() && !Controller().IsTransitioning();
            }));
            if (over()) {
                return;
            }
            Click("ContinueNarration");
        }
    }
    void WaitForTransition() {
        ASSERT_TRUE(StepUntil([this] { return !Controller().IsTransitioning(); }));
    }

private:
    EngineOptions Options(const Setup& setup) {
        if (setup.dataDirectory.empty()) {
            temporary_.emplace();
            dataDirectory_ = temporary_->Path();
        } else {
            dataDirectory_ = setup.dataDirectory;
        }
        EngineOptions options;
        options.headless = setup.headless;
        options.fixedStep = setup.fixedStep;
        options.dataDirectory = dataDirectory_;
        options.arguments = setup.arguments;
        options.windowWidth = setup.width;
        options.windowHeight = setup.height;
        return options;
    }

    static Element* FindActive(GameObject& root, std::string_view name) {
        for (const auto& child : root.Children()) {
            if (child->IsDestroyed() || !child->ActiveSelf()) {
                continue;
            }
            auto* element = dynamic_cast<Element*>(child.get());
            if (element != nullptr && element->Name() == name) {
                return element;
            }
            if (Element* deeper = FindActive(*child, name)) {
                return deeper;
            }
        }
        return nullptr;
    }

    std::optional<TemporaryDirectory> temporary_;
    std::filesystem::path dataDirectory_;
    // Outlives the engine, as main's does.
    GameSession session_;
    Engine engine_;
    UIRenderer* renderer_ = nullptr;
    UiDriver driver_{engine_};
};

}  // namespace qm::test
