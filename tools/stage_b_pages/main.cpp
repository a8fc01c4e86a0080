// Paints the second stage's storyboard pages: stage_b_pages OUTPUT_DIR
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <thread>
#include <vector>

#include "PageKit.h"

namespace {

void PaintPage(const qm::pages::PageEntry& page, const std::filesystem::path& out) {
    qm::art::ArtCanvas canvas(qm::pages::PageWidth, qm::pages::PageHeight);
    // Seeded by the name (FNV-1a), so a page looks the same on every build and thread.
    std::uint32_t seed = 2166136261u;
    for (const char letter : page.name) {
        seed = (seed ^ static_cast<unsigned char>(letter)) * 16777619u;
    }
    qm::art::Random random(seed);
    qm::pages::PaintScene(canvas, page.scene, random);
    for (const qm::pages::Placed& placed : page.things) {
        qm::pages::PaintThing(canvas, placed, random);
    }
    qm::pages::FinishPage(canvas, page, random);
    canvas.Save(out / (page.name + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: stage_b_pages OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::vector<qm::pages::PageEntry> pages = qm::pages::AllPages();
    std::atomic<std::size_t> next{0};
    const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&] {
            for (std::size_t index = next++; index < pages.size(); index = next++) {
                PaintPage(pages[index], out);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return 0;
}
