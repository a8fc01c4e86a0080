// Run-time rasterisation of 100 Chinese glyphs the baked assets lack: from the layout that first
// asks for them until a layout shows them all, the worker thread doing the work meanwhile.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "platform/Resources.h"
#include "platform/text/FontAsset.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"

namespace {

// Extension A ideographs: the serif face has them and no text of the game uses them.
std::string RareIdeographs(qm::FontAsset& font, int count) {
    std::u32string text;
    for (char32_t code = 0x3400; static_cast<int>(text.size()) < count && code < 0x4DC0; ++code) {
        if (font.Faces().FaceFor(code, qm::FontFaces::ScriptOf(code)) == 0) {
            text += code;
        }
    }
    return qm::Utf8::Encode(text);
}

void RasterizeMissingGlyphs(benchmark::State& state) {
    qm::Resources resources({QUILLMERE_DEFAULT_ASSETS_DIR, QUILLMERE_DEFAULT_GENERATED_DIR});
    qm::FontDescriptor serif;
    serif.asset = "Fonts/Serif";
    qm::TextLayoutSettings settings;
    settings.fontSize = 36.0f;
    settings.rect = {0.0f, 0.0f, 1920.0f, 1080.0f};
    qm::TextGeometry geometry;
    for (auto _ : state) {
        state.PauseTiming();
        qm::FontAsset::ClearCache();  // a fresh asset, without last round's glyphs
        const std::shared_ptr<qm::FontAsset> font = qm::FontAsset::Get(resources, serif);
        if (!font) {
            state.SkipWithError("the generated pack has no Fonts/Serif");
            return;
        }
        settings.text = RareIdeographs(*font, 100);
        state.ResumeTiming();
        qm::TextLayout::Layout(*font, settings, geometry);
        while (geometry.glyphsPending) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            qm::TextLayout::Layout(*font, settings, geometry);
        }
    }
}

}  // namespace

BENCHMARK(RasterizeMissingGlyphs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_MAIN();
