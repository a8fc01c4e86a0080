// Decoding the second stage's 1920x1080 pages of the generated pack (JPEG) as a picture worker
// does the first time a screen shows one: read, decode and brought to the window's level (whole
// for a 1920x1080 window, two thirds for 1280x720, a third for 640x360), every page in turn,
// with the 99th percentile of single decodes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/PictureDecoder.h"
#include "platform/Resources.h"

namespace {

std::vector<std::filesystem::path> Pages() {
    std::vector<std::filesystem::path> pages;
    const std::filesystem::path folder =
        std::filesystem::path(QUILLMERE_DEFAULT_GENERATED_DIR) / "BStage" / "Pages";
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".jpg") {
                pages.push_back(entry.path());
            }
        }
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

void DecodePage(benchmark::State& state) {
    const std::vector<std::filesystem::path> pages = Pages();
    if (pages.empty()) {
        state.SkipWithError("the generated pack has no JPEG pages under BStage/Pages");
        return;
    }
    const float level = qm::Resources::PictureLevelFor(static_cast<int>(state.range(0)),
                                                       static_cast<int>(state.range(1)));
    std::vector<double> milliseconds;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        qm::DecodedImage page = qm::PictureDecoder::Decode(pages[next], level);
        benchmark::DoNotOptimize(page.pixels.data());
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (!page.failure.empty()) {
            state.SkipWithError(page.failure.c_str());
            return;
        }
        next = (next + 1) % pages.size();
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p99_ms"] =
        milliseconds[static_cast<std::size_t>(0.99 * static_cast<double>(milliseconds.size() - 1))];
    state.counters["pages"] = static_cast<double>(pages.size());
}
BENCHMARK(DecodePage)
    ->ArgNames({"window_width", "window_height"})
    ->Args({1920, 1080})
    ->Args({1280, 720})
    ->Args({640, 360})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
