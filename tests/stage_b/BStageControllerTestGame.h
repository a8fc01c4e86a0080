#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "session/GameSession.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageScene.h"
#include "stage_b/BStageUI.h"
#include "support/ShortFilms.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace qm::test {

// A headless engine on the real assets with a manual clock, the "BStage" scene registered and
// a stand-in title scene, so leaving the stage can be seen in the load history.
class BStageTestGame : public ::testing::Test {
public:
    static constexpr double Frame = UiDriver::Frame;

protected:
    void TearDown() override {
        driver_.reset();
        engine_.reset();
    }

    // A one-second clip in place of each 80-second film, and frames that wait for its decoder
    // as a fixed-step run's do: the film then ends after its length of game time, however
    // loaded the machine is. For tests of what the ending does, not of the film.
    void UseShortFilm() {
        films_.emplace();
        framesAwaitWorkers_ = true;
    }

    void StartEngine(std::vector<std::string> arguments = {},
                     const std::filesystem::path& assets = {}) {
        EngineOptions options;
        options.headless = true;
        options.assetsDirectory = assets;
        if (films_) {
            options.resourcesOverlay = films_->Path();
        }
        if (framesAwaitWorkers_) {
            options.fixedStep = Frame;
        }
        options.dataDirectory = data_.Path();
        options.arguments = std::move(arguments);
        engine_ = std::make_unique<Engine>(options);
        // The test steps the clock by hand: sounds last their length in game time, however
        // long a loaded machine takes over a frame.
        AudioEngine::AddTo(*engine_).SetFollowsGameClock(true);
        std::string failure;
        ASSERT_TRUE(engine_->Start(failure)) << failure;
        BStageScene::Register(*engine_, session_);
        engine_->Scenes().Register(BStageController::TitleScene, [](Engine&) {});
    }

    // Loads the stage and runs its first frame.
    BStageController& Launch(std::vector<std::string> arguments = {}) {
        if (!engine_) {
            StartEngine(std::move(arguments));
        }
        engine_->Scenes().LoadNow(BStageScene::Name);
        Step();
        return Controller();
    }

    BStageController& Controller() const {
        GameObject* object = engine_->FindObject(BStageScene::ControllerObject);
        return *object->GetBehaviour<BStageController>();
    }
    BStageProgress& Progress() const { return *Controller().Progress(); }

    // The shared driver on the engine of the moment (a fixture may start its own engine).
    UiDriver& Driver() {
        if (!driver_ || &driver_->GetEngine() != engine_.get()) {
            driver_.emplace(*engine_);
        }
        return *driver_;
    }

    void Step(int frames = 1) { Driver().Step(frames); }
    void StepFor(double seconds) { Driver().StepSeconds(seconds); }
    // Frames until the condition holds; false when it never did within the time.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds) {
        return Driver().StepUntil(done, maxSeconds);
    }

    bool LeftForTitle() const {
        const auto& history = engine_->Scenes().LoadHistory();
        return !history.empty() && history.back() == BStageController::TitleScene;
    }

    // How many sounds of the event play on the controller's object now.
    std::size_t Playing(const std::string& event) const {
        AudioEngine& audio = engine_->Audio();
        return audio.PlayingCount(audio.Event(event), &Controller().Object());
    }

    // Collects an item the way the game does, selecting it.
    void Give(BItem item) {
        Progress().Add(item);
        Progress().selectedItem = static_cast<std::int32_t>(item);
    }

    TemporaryDirectory data_;
    std::optional<ShortFilms> films_;
    // Frames wait for the pictures and the film they need, as a fixed-step run's do.
    bool framesAwaitWorkers_ = false;
    // Outlives the engine, as main's does.
    GameSession session_;
    std::unique_ptr<Engine> engine_;
    std::optional<UiDriver> driver_;
};

}  // namespace qm::test
