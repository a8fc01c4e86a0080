// Frames of the real game in a 1280x720 window whose picture changed, each with its draw, its
// copy onto the window and the swap: what bench_floor_frames's four blended layers are set
// beside. "whole" draws every such frame whole, as a renderer without damage tracking does.
// Run under a display (scripts/with-display, SDL_VIDEODRIVER=x11) or SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "content/SentenceNarration.h"
#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "platform/render/UIRenderer.h"
#include "platform/text/FontAsset.h"
#include "session/GameSession.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageScene.h"

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

class WindowedGame {
public:
    bool Start(benchmark::State& state, const std::string& scene) {
        // A fresh session and font cache, as a new process starts with.
        renderer_ = nullptr;
        engine_.reset();
        session_ = std::make_unique<qm::GameSession>();
        qm::FontAsset::ClearCache();
        qm::EngineOptions options;
        options.headless = false;
        options.windowWidth = 1280;
        options.windowHeight = 720;
        options.dataDirectory = std::filesystem::temp_directory_path() / "quillmere-bench";
        engine_ = std::make_unique<qm::Engine>(options);
        qm::AudioEngine::AddTo(*engine_);
        std::string failure;
        if (!engine_->Start(failure)) {
            state.SkipWithError(failure.c_str());
            return false;
        }
        renderer_ = qm::UIRenderer::AddTo(*engine_);
        qm::GameScenes::Register(*engine_, *session_);
        engine_->Scenes().LoadNow(scene);
        Settle();
        return true;
    }

    // Until the pictures on screen have arrived and are on the GPU.
    void Settle() {
        for (int frame = 0; frame < 600 && engine_->GetResources().NeededPicturesDecoding();
             ++frame) {
            engine_->Step(FrameSeconds);
        }
        for (int frame = 0; frame < 10; ++frame) {
            engine_->Step(FrameSeconds);
        }
    }

    // Steps frames until one is presented, for at most a second; how long that one took.
    double ChangedFrameSeconds(bool whole) {
        for (int frame = 0; frame < 60; ++frame) {
            const std::uint64_t presented = engine_->Stats().FramesPresented();
            if (whole) {
                renderer_->ForgetScreen();
            }
            const auto start = std::chrono::steady_clock::now();
            engine_->Step(FrameSeconds);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            if (engine_->Stats().FramesPresented() != presented) {
                return took.count();
            }
        }
        return -1.0;
    }

    qm::Engine& GetEngine() { return *engine_; }

private:
    std::unique_ptr<qm::GameSession> session_;
    std::unique_ptr<qm::Engine> engine_;
    qm::UIRenderer* renderer_ = nullptr;
};

// Times changed frames while `keepChanging` restarts what changes them.
template <typename Restart>
void MeasureChangedFrames(benchmark::State& state, WindowedGame& game, Restart keepChanging) {
    const bool whole = state.range(0) != 0;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        keepChanging();
        const double seconds = game.ChangedFrameSeconds(whole);
        if (seconds < 0.0) {
            state.SkipWithError("no frame changed for a second");
            return;
        }
        state.SetIterationTime(seconds);
        milliseconds.push_back(seconds * 1000.0);
    }
    state.counters["p50_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
    state.SetLabel(whole ? "whole" : "changed part");
}

// The cabinet's opening narration being typed over its page.
void NarrationTyping(benchmark::State& state) {
    WindowedGame game;
    if (!game.Start(state, qm::BStageScene::Name)) {
        return;
    }
    auto* controller = game.GetEngine()
                           .FindObject(qm::BStageScene::ControllerObject)
                           ->GetBehaviour<qm::BStageController>();
    controller->Act("cabinet");
    game.Settle();
    if (!controller->NarrationActive()) {
        state.SkipWithError("the cabinet's narration did not start");
        return;
    }
    qm::SentenceNarration& narration = *controller->Narration();
    const qm::SentenceNarration fromTheStart = narration;
    // The first sentence types for ten frames, then is read: start over before that.
    int frames = 0;
    MeasureChangedFrames(state, game, [&narration, &fromTheStart, &frames] {
        if (++frames % 8 == 0) {
            narration = fromTheStart;
        }
    });
}
BENCHMARK(NarrationTyping)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);

// The title while its moth flies in (about thirty changed frames).
void TitleMoth(benchmark::State& state) {
    WindowedGame game;
    if (!game.Start(state, qm::GameScenes::FirstScene)) {
        return;
    }
    MeasureChangedFrames(state, game, [] {});
}
BENCHMARK(TitleMoth)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(25);

}  // namespace

BENCHMARK_MAIN();
