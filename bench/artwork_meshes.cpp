// Rebuilding the procedural meshes when the toolkit marks them dirty (a resize, a new room
// frame), and bending a 60-letter narration line, as happens every frame while it is typed.

#include <benchmark/benchmark.h>

#include "artwork/GameplayVignetteGraphic.h"
#include "artwork/RoomIllustrationGraphic.h"
#include "content/CurvedNarrationText.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"

namespace {

// The engine is declared before the canvas because members are initialised in declaration order
// and the engine creates the canvas. Add hands out references into this scene, so they must not be
// used once it is gone.
struct Scene {
    qm::Engine engine{qm::EngineOptions{}};
    qm::Element& canvas = engine.CreateObject<qm::Element>("Canvas");

    Scene() { canvas.AddBehaviour<qm::Canvas>(); }

    template <typename Graphic>
    Graphic& Add() {
        qm::Element& element = canvas.AddElement("Graphic");
        element.Transform().SetArea({0.0f, 0.0f, 1.0f, 1.0f});
        return element.AddBehaviour<Graphic>();
    }
};

template <typename Graphic>
void Rebuild(benchmark::State& state, Graphic& graphic) {
    for (auto _ : state) {
        // Dirtying the vertices before Mesh() is read keeps the loop from timing an unchanged mesh
        // handed back again.
        graphic.SetVerticesDirty();
        benchmark::DoNotOptimize(graphic.Mesh().vertices.data());
    }
}

void RoomIllustrationComplete(benchmark::State& state) {
    Scene scene;
    auto& room = scene.Add<qm::RoomIllustrationGraphic>();
    room.SetFrame(qm::RoomFrame::Complete);
    Rebuild(state, room);
}
BENCHMARK(RoomIllustrationComplete);

void GameplayVignette(benchmark::State& state) {
    Scene scene;
    Rebuild(state, scene.Add<qm::GameplayVignetteGraphic>());
}
BENCHMARK(GameplayVignette);

void BendNarrationLine(benchmark::State& state) {
    Scene scene;
    auto& text = scene.Add<qm::CurvedNarrationText>();
    text.SetCurve(14.0f);
    text.SetDismiss(0.4f);
    qm::TextGeometry laidOut;
    laidOut.rect = {-700.0f, -100.0f, 1400.0f, 200.0f};
    laidOut.meshes.resize(1);
    constexpr int Letters = 60;
    for (int i = 0; i < Letters; ++i) {
        // Letters are 22 wide and start 23 apart: the first at -690, the last (i = 59) at 667,
        // ending at 689, so the line stays inside the 1400 units that begin at -700.
        const float x = -690.0f + 23.0f * static_cast<float>(i);
        // i * 4 is where this letter's corners begin, as four positions are appended per letter:
        // letter 2 starts at 8.
        laidOut.characters.push_back({U'字', true, i, 0, i * 4, 0});
        laidOut.meshes[0].positions.insert(
            laidOut.meshes[0].positions.end(),
            {{x, -18, 0}, {x, 18, 0}, {x + 22, 18, 0}, {x + 22, -18, 0}});
        laidOut.meshes[0].colors.insert(laidOut.meshes[0].colors.end(), 4, qm::Color32{});
    }
    qm::TextGeometry geometry = laidOut;
    for (auto _ : state) {
        // Each round starts from the straight line, or a handler that moves positions in place
        // would bend a bent line further. This copy is part of the measured time.
        geometry.meshes[0].positions = laidOut.meshes[0].positions;
        text.GeometryGenerated().Invoke(geometry);
        benchmark::DoNotOptimize(geometry.meshes[0].positions.data());
    }
}
BENCHMARK(BendNarrationLine);

}  // namespace

BENCHMARK_MAIN();
