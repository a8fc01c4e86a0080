// Paints the second stage's storyboard pages: stage_b_pages OUTPUT_DIR
// Beside them it writes PaintedHotspots.json: for every object under one of the game's
// hotspots, the hotspot's rectangle and the box its paint covers, for the tests to compare.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "PageKit.h"

namespace {

using qm::pages::PageEntry;
using qm::pages::Placed;

// FNV-1a, so a page looks the same on every build and thread.
std::uint32_t Seed(const std::string& text, std::uint32_t seed = 2166136261u) {
    for (const char letter : text) {
        // The cast to unsigned char keeps bytes above 127 from sign-extending where char is
        // signed, which would change the hash of non-ASCII text between platforms. The product
        // wraps modulo 2^32 by design.
        seed = (seed ^ static_cast<unsigned char>(letter)) * 16777619u;
    }
    return seed;
}

// Each object draws its own randomness from what it is and where, so it looks the same on
// every page of its view whatever else that page shows.
qm::art::Random RandomFor(const PageEntry& page, const Placed& placed) {
    std::ostringstream key;
    // The spaces keep neighbouring numbers apart: without them 1 then 23 would hash the same as 12
    // then 3. Two things equal in all these fields share one random stream.
    key << static_cast<int>(placed.thing) << ' ' << placed.at.x << ' ' << placed.at.y << ' '
        << placed.at.w << ' ' << placed.at.h << ' ' << placed.variant << ' ' << placed.text;
    // The view's hash is the starting value, so the same object differs between views, while
    // page.name stays out of it and pages of one view agree.
    return qm::art::Random(Seed(key.str(), Seed(page.view)));
}

// Pixel bounds with both edges included: a single pixel at (5, 7) is {5, 7, 5, 7}. The defaults
// put right below left, which marks a box that holds nothing yet.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < left; }
    void Add(const Box& other) {
        // Merging an empty box would drag left and top to 0 through std::min.
        if (other.Empty()) {
            return;
        }
        // The first real box is taken whole, since the default corner at 0, 0 is no real pixel.
        if (Empty()) {
            *this = other;
            return;
        }
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

// Where an object's own paint lies: the pixels it covers at least half, which leaves out its
// soft glow and shadow.
Box InkOf(const PageEntry& page, const Placed& placed) {
    // The object is painted again on a canvas of its own, at page size so its coordinates match
    // the page, and no neighbour's pixels can count.
    qm::art::ArtCanvas alone(qm::pages::PageWidth, qm::pages::PageHeight);
    // A fresh generator from the same seed repeats the strokes that PaintPage drew, so the
    // measured box fits the saved picture.
    qm::art::Random random = RandomFor(page, placed);
    qm::pages::PaintThing(alone, placed, random);
    cairo_surface_t* surface = cairo_get_target(alone.Cr());
    // Cairo needs a flush before its pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Box box;
    for (int y = 0; y < qm::pages::PageHeight; ++y) {
        // Stride is in bytes and may exceed the width times four, so the row is found before the
        // cast to pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < qm::pages::PageWidth; ++x) {
            // The top byte is alpha: 128 of 255 counts as ink, 127 does not.
            if ((row[x] >> 24) >= 128) {
                box.Add({x, y, x, y});
            }
        }
    }
    return box;
}

struct Painted {
    std::string key;
    qm::hotspot::PixelRect area;
    Box ink;
};

// The order of layers matters: scene, ordinary things, lighting, self-lit things, then grain over
// everything. Canvas, generators and map are local, so workers can each run this on a different
// page.
std::vector<Painted> PaintPage(const PageEntry& page, const std::filesystem::path& out) {
    qm::art::ArtCanvas canvas(qm::pages::PageWidth, qm::pages::PageHeight);
    qm::art::Random scene(Seed(page.view));
    qm::pages::PaintScene(canvas, page.scene, scene);
    std::map<std::string, Painted> painted;
    const auto paint = [&](bool selfLit) {
        for (const Placed& placed : page.things) {
            // Each pass keeps the page's own order and skips the other pass's things. Self-lit
            // ones wait until after LightPage so that it doesn't alter them.
            if (qm::pages::SelfLit(placed) != selfLit) {
                continue;
            }
            qm::art::Random random = RandomFor(page, placed);
            qm::pages::PaintThing(canvas, placed, random);
            if (placed.spot.key != nullptr) {
                // Objects that share a hotspot key merge into one entry: inks spanning x 10 to 20
                // and 30 to 40 become 10 to 40. The area is simply overwritten by the latest.
                Painted& entry = painted[placed.spot.key];
                entry.key = placed.spot.key;
                entry.area = placed.spot.area;
                entry.ink.Add(InkOf(page, placed));
            }
        }
    };
    paint(false);
    qm::pages::LightPage(canvas, page);
    paint(true);
    // The offset of 1 gives the grain a different stream from the scene's.
    qm::art::Random grain(Seed(page.view) + 1);
    qm::pages::GrainPage(canvas, grain);
    canvas.Save(out / (page.name + ".png"));
    std::vector<Painted> list;
    // The map yields entries sorted by key, so the record doesn't depend on painting order.
    for (auto& [key, entry] : painted) {
        list.push_back(std::move(entry));
    }
    return list;
}

// painted[i] must belong to pages[i], so both lists need the same length.
void WriteRecord(const std::vector<PageEntry>& pages,
                 const std::vector<std::vector<Painted>>& painted,
                 const std::filesystem::path& file) {
    std::ofstream json(file);
    json << "{\n";
    for (std::size_t page = 0; page < pages.size(); ++page) {
        json << "  \"" << pages[page].name << "\": [";
        const std::vector<Painted>& objects = painted[page];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Painted& o = objects[i];
            // Inclusive edges become position and size: left 10 and right 19 give width 10, and an
            // empty box gives 0 by 0.
            json << (i == 0 ? "\n" : ",\n") << "    {\"hotspot\": \"" << o.key << "\", \"area\": ["
                 << o.area.x << ", " << o.area.y << ", " << o.area.w << ", " << o.area.h
                 << "], \"ink\": [" << o.ink.left << ", " << o.ink.top << ", "
                 << o.ink.right - o.ink.left + 1 << ", " << o.ink.bottom - o.ink.top + 1 << "]}";
        }
        json << (objects.empty() ? "]" : "\n  ]") << (page + 1 < pages.size() ? ",\n" : "\n");
    }
    json << "}\n";
    if (!json) {
        std::cerr << "Could not write " << file << '\n';
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: stage_b_pages OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::vector<PageEntry> pages = qm::pages::AllPages();
    // Sized before any thread starts, so each worker writes its own element without a lock and
    // nothing reallocates.
    std::vector<std::vector<Painted>> painted(pages.size());
    std::atomic<std::size_t> next{0};
    // hardware_concurrency may return 0 when unknown, which becomes one worker; 32 becomes 8.
    const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&] {
            // The atomic increment hands each index to one worker only; a worker stops at the
            // first index past the end.
            for (std::size_t index = next++; index < pages.size(); index = next++) {
                painted[index] = PaintPage(pages[index], out);
            }
        });
    }
    // The joins must come before WriteRecord reads the results and before the captured locals go
    // away.
    for (std::thread& thread : threads) {
        thread.join();
    }
    WriteRecord(pages, painted, out / "PaintedHotspots.json");
    return 0;
}
