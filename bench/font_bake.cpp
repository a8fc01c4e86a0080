// Baking the font assets of the content pack: every character of assets/**/*.json and the
// game's sources, with the shipped list of assets, as the build does.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/Resources.h"
#include "platform/text/FontBaker.h"
#include "platform/text/FontCharacterSet.h"

namespace {

// The directory above the assets, from which the sources and the tools folder are reached as well.
const std::filesystem::path SourceRoot =
    std::filesystem::path(QUILLMERE_DEFAULT_ASSETS_DIR).parent_path();

// Extensions must match exactly, with the leading dot and the same case. A root that does not
// exist makes the iterator throw instead of adding nothing.
void AddTree(qm::FontCharacterSet& characters, const std::filesystem::path& root,
             std::initializer_list<const char*> extensions) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        for (const char* extension : extensions) {
            if (entry.is_regular_file() && entry.path().extension() == extension) {
                characters.AddFile(entry.path());
            }
        }
    }
}

void BakeContentFonts(benchmark::State& state) {
    qm::FontCharacterSet characters;
    characters.AddDefaults();
    AddTree(characters, SourceRoot / "assets", {".json"});
    AddTree(characters, SourceRoot / "src", {".cpp", ".h"});
    // Gathered once before the loop, so walking the trees is not part of the measured time.
    const std::vector<char32_t> set = characters.Characters();
    const std::optional<std::string> list =
        qm::Resources::ReadFile(SourceRoot / "tools/fontbake/FontAssets.json");
    if (!list) {
        state.SkipWithError("tools/fontbake/FontAssets.json is missing");
        return;
    }
    // Malformed JSON throws here, before a round is timed.
    const std::vector<qm::FontBakeJob> jobs =
        qm::FontBaker::ReadJobs(nlohmann::ordered_json::parse(*list));
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() / "quillmere-bench-font-bake";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(output);  // else the baker keeps the unchanged assets
        state.ResumeTiming();
        for (const qm::FontBakeJob& job : jobs) {
            // A baker is made for each job inside the timed part, so its construction counts too.
            qm::FontBaker(job.font, job.options).Bake(set, output);
        }
    }
    std::filesystem::remove_all(output);
    state.counters["characters"] = static_cast<double>(set.size());
}

}  // namespace

// The fixed three rounds stop the library from choosing its own, larger count for a slow bake.
// Wall-clock time also covers waiting on files, which CPU time would leave out.
BENCHMARK(BakeContentFonts)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_MAIN();
