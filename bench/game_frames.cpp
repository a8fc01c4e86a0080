// Whole frames of the real game on a headless engine with the real assets: start-up to the
// first title frame, a still title, a frame of the cabinet's typed narration and a full rebuild
// of the busiest second-stage screen. A frame is the engine's step and the draw list the
// renderer would upload: all of its work but the GL calls.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "content/SentenceNarration.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/text/FontAsset.h"
#include "session/BStageProgress.h"
#include "session/GameSession.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageScene.h"

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

std::size_t CountObjects(const qm::GameObject& object) {
    std::size_t count = 1;
    for (const auto& child : object.Children()) {
        count += CountObjects(*child);
    }
    return count;
}

// The game as main() starts it, headless at 1920x1080 with a fixed step.
class HeadlessGame {
public:
    // Opens the scene and runs its first frame; false, with the benchmark skipped, when the
    // engine cannot start.
    bool Start(benchmark::State& state, const std::string& scene) {
        // A fresh session and font cache, as a new process starts with.
        engine_.reset();
        session_ = std::make_unique<qm::GameSession>();
        qm::FontAsset::ClearCache();
        qm::EngineOptions options;
        options.fixedStep = FrameSeconds;
        options.windowWidth = 1920;
        options.windowHeight = 1080;
        options.dataDirectory = std::filesystem::temp_directory_path() / "quillmere-bench";
        engine_ = std::make_unique<qm::Engine>(options);
        std::string failure;
        if (!engine_->Start(failure)) {
            state.SkipWithError(failure.c_str());
            return false;
        }
        qm::GameScenes::Register(*engine_, *session_);
        engine_->Scenes().LoadNow(scene);
        Frame();
        return true;
    }

    void Frame() {
        engine_->Step(FrameSeconds);
        builder_.Build(*engine_, list_);
    }

    // The second stage's controller after its first frame; none when the engine cannot start.
    qm::BStageController* StartSecondStage(benchmark::State& state) {
        if (!Start(state, qm::BStageScene::Name)) {
            return nullptr;
        }
        qm::GameObject* object = engine_->FindObject(qm::BStageScene::ControllerObject);
        return object->GetBehaviour<qm::BStageController>();
    }

    std::size_t ObjectCount() const {
        std::size_t count = 0;
        for (const auto& root : engine_->Roots()) {
            count += CountObjects(*root);
        }
        return count;
    }

    const qm::GameSession& Session() const { return *session_; }

private:
    std::unique_ptr<qm::GameSession> session_;
    std::unique_ptr<qm::Engine> engine_;
    qm::DrawListBuilder builder_;
    qm::DrawList list_;
};

void FirstTitleFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto game = std::make_unique<HeadlessGame>();
        if (!game->Start(state, qm::GameScenes::FirstScene)) {
            return;
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstTitleFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The title after its moth has flown: nothing on screen changes.
void StillTitleFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!game.Start(state, qm::GameScenes::FirstScene)) {
        return;
    }
    for (int frame = 0; frame < 60 * 30; ++frame) {
        if (game.Session().moth.introComplete) {
            break;
        }
        game.Frame();
    }
    if (!game.Session().moth.introComplete) {
        state.SkipWithError("the title's moth never finished");
        return;
    }
    game.Frame();
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(StillTitleFrame)->Unit(benchmark::kMicrosecond);

// The cabinet's opening narration being typed; it starts over whenever it has all shown.
void NarrationRevealFrame(benchmark::State& state) {
    HeadlessGame game;
    qm::BStageController* controller = game.StartSecondStage(state);
    if (controller == nullptr) {
        return;
    }
    controller->Act("cabinet");
    game.Frame();
    if (!controller->NarrationActive()) {
        state.SkipWithError("the cabinet's narration did not start");
        return;
    }
    qm::SentenceNarration& narration = *controller->Narration();
    const qm::SentenceNarration fromTheStart = narration;
    for (auto _ : state) {
        if (narration.IsComplete()) {
            state.PauseTiming();
            narration = fromTheStart;
            state.ResumeTiming();
        }
        game.Frame();
    }
}
BENCHMARK(NarrationRevealFrame)->Unit(benchmark::kMicrosecond);

// The screen with the most objects, every item in hand, thrown away and drawn again by the
// controller, with the frame that lays it out and frees the old tree.
void BusiestScreenRebuild(benchmark::State& state) {
    HeadlessGame game;
    qm::BStageController* controller = game.StartSecondStage(state);
    if (controller == nullptr) {
        return;
    }
    for (std::int32_t item = 0; item < qm::BItemCount; ++item) {
        controller->Progress()->Add(static_cast<qm::BItem>(item));
    }
    qm::BScreen busiest = qm::BScreen::Cabinet;
    std::size_t most = 0;
    for (std::int32_t index = 0; index < qm::BScreenCount; ++index) {
        const auto screen = static_cast<qm::BScreen>(index);
        if (screen == qm::BScreen::Ending) {
            continue;  // starts the film
        }
        controller->Open(screen, qm::BScreen::Cabinet);
        game.Frame();
        if (game.ObjectCount() > most) {
            most = game.ObjectCount();
            busiest = screen;
        }
    }
    controller->Open(busiest, qm::BScreen::Cabinet);
    game.Frame();
    for (auto _ : state) {
        controller->Changed();
        game.Frame();
    }
    state.SetLabel("screen " + std::to_string(static_cast<int>(busiest)) + ", " +
                   std::to_string(most) + " objects");
}
BENCHMARK(BusiestScreenRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
