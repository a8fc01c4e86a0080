// Decoding one 1920x1080 storyboard page of the generated pack (a JPEG), the work a page costs
// the first time a screen shows it, with the 99th percentile of single decodes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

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
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::shared_ptr<qm::Texture> page = qm::Resources::DecodeImage(*file, "page");
        benchmark::DoNotOptimize(page);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p99_ms"] =
        milliseconds[static_cast<std::size_t>(0.99 * static_cast<double>(milliseconds.size() - 1))];
    state.SetLabel(file->extension().string());
}
BENCHMARK(DecodePage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
