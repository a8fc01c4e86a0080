// Layout and batching of a 300-element screen, the size of the busiest menus.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Texture.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"

namespace {

constexpr int Panels = 30;
constexpr int ElementsPerPanel = 9;  // with the panels: 300 elements

// One engine with a camera, a canvas and a content tree that can be replaced. The raw pointers
// refer to objects made by engine_, so they hold only while it lives, and content_ points to a
// different element after each Rebuild.
class Screen300 {
public:
    Screen300() : engine_(Options()) {
        engine_.GetScreen().SetSize(1920, 1080);
        auto& camera = engine_.CreateObject("UI Camera").AddBehaviour<qm::Camera>();
        root_ = &engine_.CreateObject<qm::Element>("GameCanvas");
        canvas_ = &root_->AddBehaviour<qm::Canvas>();
        canvas_->SetRenderMode(qm::CanvasRenderMode::ScreenSpaceCamera);
        canvas_->SetWorldCamera(&camera);
        // Two separate textures, so that the pictures do not all share one. They have a size but
        // are given no pixels, and they must exist before Build, which hands them to the raw
        // images.
        pages_[0] = std::make_shared<qm::Texture>(64, 64, std::vector<std::uint8_t>{}, "a");
        pages_[1] = std::make_shared<qm::Texture>(64, 64, std::vector<std::uint8_t>{}, "b");
        Build();
    }

    // Static because the constructor calls it to initialise engine_, when the other members do not
    // exist yet.
    static qm::EngineOptions Options() {
        qm::EngineOptions options;
        options.dataDirectory = std::filesystem::temp_directory_path() / "quillmere-bench";
        return options;
    }

    // Panels in a grid, each with a clipped board of boxes and pictures, some turned.
    void Build() {
        content_ = &root_->AddElement("Current Frame");
        content_->Transform().SetArea({0, 0, 1, 1});
        for (int panel = 0; panel < Panels; ++panel) {
            qm::Element& frame = content_->AddElement("Panel " + std::to_string(panel));
            // Six columns by five rows, in fractions of the parent: panel 13 is in column 1, row
            // 2, so it starts at x = 1/6, y = 0.4.
            frame.Transform().SetArea({static_cast<float>(panel % 6) / 6.0f,
                                       static_cast<float>(panel / 6) / 5.0f, 1.0f / 6, 0.2f});
            frame.AddBehaviour<qm::CanvasGroup>().SetAlpha(0.9f);
            // Panels 0, 3, 6 and so on up to 27 get a mask, ten of the thirty, so the batcher
            // meets both masked and unmasked content.
            if (panel % 3 == 0) {
                frame.AddBehaviour<qm::RectMask>();
            }
            for (int item = 0; item < ElementsPerPanel; ++item) {
                qm::Element& element = frame.AddElement("Item " + std::to_string(item));
                // A three by three grid whose boxes fill 0.3 of the panel in cells of 1/3, which
                // leaves a small gap between neighbours.
                element.Transform().SetArea({static_cast<float>(item % 3) / 3.0f,
                                             static_cast<float>(item / 3) / 3.0f, 0.3f, 0.3f});
                // Item 4 is the middle of the grid, so each panel has exactly one turned element.
                element.Transform().SetRotationDegrees(item == 4 ? 15.0f : 0.0f);
                if (item % 2 == 0) {
                    element.AddBehaviour<qm::Image>().SetColor({0.9f, 0.8f, 0.7f, 1});
                } else {
                    // Odd items are the pictures: 1 and 5 take the first texture, 3 and 7 the
                    // second, so the texture changes from one picture to the next.
                    element.AddBehaviour<qm::RawImage>().SetTexture(pages_[item % 4 == 1 ? 0 : 1]);
                }
            }
        }
    }

    // The old tree is switched off first because Destroy leaves it to be freed by a later engine
    // step; until then it must not be laid out or drawn beside the new one. References obtained
    // from Content() before this call go stale.
    void Rebuild() {
        content_->SetActive(false);
        content_->Destroy();
        Build();
    }

    qm::Engine& GetEngine() { return engine_; }
    qm::Canvas& GetCanvas() { return *canvas_; }
    qm::Element& Content() { return *content_; }

private:
    qm::Engine engine_;
    qm::Element* root_ = nullptr;
    qm::Canvas* canvas_ = nullptr;
    qm::Element* content_ = nullptr;
    std::shared_ptr<qm::Texture> pages_[2];
};

// A rotation or resize: every rectangle under the canvas is laid out again.
void LayoutAfterResize(benchmark::State& state) {
    Screen300 screen;
    int step = 0;
    for (auto _ : state) {
        // The width alternates between 2400 and 1920, starting with 2400, so it differs from the
        // previous one in every round and the layout has real work to do.
        screen.GetEngine().GetScreen().SetSize(1920 + (++step % 2) * 480, 1080);
        screen.GetCanvas().ForceLayout();
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(LayoutAfterResize);

// The renderer's per-frame work on the CPU when nothing changed: walk, transform, batch.
void BatchSteadyFrame(benchmark::State& state) {
    Screen300 screen;
    qm::DrawListBuilder builder;
    qm::DrawList list;
    // A first build outside the loop takes the initial layout and the growth of the lists, leaving
    // only steady frames to time.
    builder.Build(screen.GetEngine(), list);
    for (auto _ : state) {
        builder.Build(screen.GetEngine(), list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["batches"] = static_cast<double>(list.batches.size());
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BatchSteadyFrame);

// What a tap costs: the tree destroyed and built again, laid out and batched, then freed.
void RebuildLayoutAndBatch(benchmark::State& state) {
    Screen300 screen;
    qm::DrawListBuilder builder;
    qm::DrawList list;
    for (auto _ : state) {
        screen.Rebuild();
        builder.Build(screen.GetEngine(), list);
        // The step belongs in the loop: without it the destroyed trees would pile up from round to
        // round.
        screen.GetEngine().Step(1.0 / 60.0);  // frees the old tree
    }
}
BENCHMARK(RebuildLayoutAndBatch);

}  // namespace

BENCHMARK_MAIN();
