// Decoding one 1920x1080 storyboard page of the generated pack, the work a page costs the first
// time a screen shows it.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "platform/Resources.h"

namespace {

void DecodePage(benchmark::State& state) {
    const qm::Resources pack({QUILLMERE_DEFAULT_GENERATED_DIR});
    const std::optional<std::filesystem::path> file =
        pack.Resolve("BStage/Pages/101", qm::ResourceKind::Texture);
    if (!file) {
        state.SkipWithError("the generated pack has no BStage/Pages/101");
        return;
    }
    for (auto _ : state) {
        std::shared_ptr<qm::Texture> page = qm::Resources::DecodeImage(*file, "page");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(DecodePage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
