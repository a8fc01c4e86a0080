// Laying out one narration line of 60 characters with the shipped serif asset, as the narration
// panel does every frame while a line is typed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "platform/Resources.h"
#include "platform/text/FontAsset.h"
#include "platform/text/TextLayout.h"

namespace {

constexpr const char* NarrationLine =
    "雨停了很久，窗外的灯一盏一盏亮起来。我在旧书桌前坐下，翻开那本没有写完的日记，"
    "纸页里还夹着去年秋天留下的一片小小银杏叶。";

void LayoutNarrationLine(benchmark::State& state) {
    qm::Resources resources({QUILLMERE_DEFAULT_ASSETS_DIR, QUILLMERE_DEFAULT_GENERATED_DIR});
    qm::FontDescriptor serif;
    serif.asset = "Fonts/Serif";
    const std::shared_ptr<qm::FontAsset> font = qm::FontAsset::Get(resources, serif);
    if (!font) {
        state.SkipWithError("the generated pack has no Fonts/Serif");
        return;
    }
    qm::TextLayoutSettings settings;
    settings.text = NarrationLine;
    settings.fontSize = 36.0f;
    settings.rect = {0.0f, 0.0f, 1400.0f, 200.0f};
    settings.marginTop = 3.0f;
    settings.marginBottom = 3.0f;
    qm::TextGeometry geometry;
    // Letters the pack lacks come from the worker first; the benchmark measures steady frames.
    qm::TextLayout::Layout(*font, settings, geometry);
    for (int wait = 0; wait < 1000 && geometry.glyphsPending; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        qm::TextLayout::Layout(*font, settings, geometry);
    }
    for (auto _ : state) {
        qm::TextLayout::Layout(*font, settings, geometry);
        benchmark::DoNotOptimize(geometry.characters.data());
    }
    state.counters["characters"] = static_cast<double>(geometry.characters.size());
}

}  // namespace

BENCHMARK(LayoutNarrationLine)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
