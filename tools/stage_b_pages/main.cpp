// Paints the second stage's storyboard pages: stage_b_pages OUTPUT_DIR [RECORD_DIR]
// Beside them it writes PaintedHotspots.json: for every object under one of the game's
// hotspots, the hotspot's rectangle and the box its paint covers, for the tests to compare. In
// RECORD_DIR, when given, goes the record of where each object's look and each written text lies.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>
#include <vector>

#include "ArtRecord.h"
#include "Layers.h"
#include "Materials.h"
#include "PageKit.h"

namespace {

using qm::pages::PageEntry;
namespace S = qm::stageb;

// FNV-1a, so a page looks the same on every build and thread.
std::uint32_t Seed(const std::string& text) {
    std::uint32_t seed = 2166136261u;
    for (const char letter : text) {
        seed = (seed ^ static_cast<unsigned char>(letter)) * 16777619u;
    }
    return seed;
}

struct Painted {
    std::string key;
    S::Px area;
    S::PixelBounds ink;
};

struct PaintedPage {
    std::vector<Painted> hotspots;
    S::PictureRecord record;
};

S::RoomLight OnPage(const S::RoomLight& light, const qm::pages::Camera& camera) {
    S::RoomLight page{light.ambient, {}, {}};
    for (const S::PointLight& lamp : light.lights) {
        page.lights.push_back({lamp.x * camera.zoom + camera.x, lamp.y * camera.zoom + camera.y,
                               lamp.radius * camera.zoom, lamp.colour});
    }
    for (const S::LightPool& pool : light.pools) {
        S::LightPool moved{{}, pool.colour, pool.blur * camera.zoom};
        for (const auto& [x, y] : pool.corners) {
            moved.corners.emplace_back(x * camera.zoom + camera.x, y * camera.zoom + camera.y);
        }
        page.pools.push_back(std::move(moved));
    }
    return page;
}

// A patch's part and the margin painted round it; the rest of its page stays black, which costs
// nothing as JPEG.
S::Px Around(const S::Px& part) {
    constexpr double Margin = 32;
    return S::Inset(part, -Margin, -Margin);
}

// The soft shadow a piece of furniture throws on the wall behind it, away from the brightest
// light of the room.
void WallShadow(cairo_t* cr, const S::Px& box, const S::RoomLight& light) {
    double dx = 0;
    double dy = 0;
    double strongest = 0;
    for (const S::PointLight& lamp : light.lights) {
        if (lamp.colour.a * lamp.radius > strongest) {
            strongest = lamp.colour.a * lamp.radius;
            dx = box.CentreX() - lamp.x;
            dy = box.CentreY() - lamp.y;
        }
    }
    const double length = std::max(1.0, std::hypot(dx, dy));
    const double size = std::max(box.w, box.h);
    S::SoftShadow(
        cr, [&](cairo_t* s) { S::RoundedRect(s, S::Inset(box, box.w * 0.04, 0), size * 0.02); },
        size * 0.05, dx / length * size * 0.06, dy / length * size * 0.03 - size * 0.01, 0.45);
}

PaintedPage PaintPage(const PageEntry& page, const std::filesystem::path& out) {
    const S::ArtCanvas canvas(qm::pages::PageWidth, qm::pages::PageHeight);
    cairo_t* cr = canvas.Cr();
    const qm::pages::Camera& camera = page.camera;
    S::LayeredPicture layers(canvas);
    PaintedPage painted;
    std::map<std::string, Painted> hotspots;
    // Every page is opaque, to be kept as JPEG; the scene covers this but for a stray edge pixel.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    if (page.only) {
        // Only the patch's part is ever seen: little else is painted, all else left black. A
        // margin round it keeps the JPEG's blocks that hold the black clear of the part.
        const S::Px margin = Around(*page.only);
        cairo_rectangle(cr, margin.x, margin.y, margin.w, margin.h);
        cairo_clip(cr);
    }
    const auto paintItems = [&](bool selfLit) {
        cairo_save(cr);
        cairo_translate(cr, camera.x, camera.y);
        cairo_scale(cr, camera.zoom, camera.zoom);
        for (const qm::pages::Item& item : page.room.items) {
            if (S::SelfLit(item.placed) != selfLit) {
                continue;
            }
            if (item.shadow) {
                WallShadow(cr, item.shadowBox.w > 0 ? item.shadowBox : item.placed.at,
                           page.room.light);
            }
            const auto spot = page.spots.find(item.id);
            const S::PixelBounds ink = layers.Paint(item.placed, item.id);
            if (spot != page.spots.end()) {
                Painted& entry = hotspots[spot->second.key];
                entry.key = spot->second.key;
                entry.area = spot->second.area;
                entry.ink.Add(ink);
            }
        }
        cairo_restore(cr);
    };
    cairo_save(cr);
    cairo_translate(cr, camera.x, camera.y);
    cairo_scale(cr, camera.zoom, camera.zoom);
    S::Random scene(Seed(std::to_string(static_cast<int>(page.room.scene))));
    const S::Px visible =
        camera.Unmap({-8, -8, qm::pages::PageWidth + 16.0, qm::pages::PageHeight + 16.0});
    qm::pages::PaintScene(canvas, page.room, visible, scene);
    cairo_restore(cr);
    paintItems(false);
    const S::LightMap light(canvas.Width(), canvas.Height(), OnPage(page.room.light, camera));
    layers.NoteLight([&light](int x, int y) { return light.At(x, y); });
    light.Apply(canvas);
    canvas.Vignette(0.32);
    paintItems(true);
    for (const qm::pages::Glow& glow : page.room.glows) {
        S::Halo(canvas, glow.x * camera.zoom + camera.x, glow.y * camera.zoom + camera.y,
                glow.radius * camera.zoom, glow.colour);
    }
    canvas.Save(out / (page.name + ".png"));
    for (auto& [key, entry] : hotspots) {
        painted.hotspots.push_back(std::move(entry));
    }
    painted.record.picture = "BStage/Pages/" + page.name;
    painted.record.dark = page.room.dark;
    if (!page.only) {
        painted.record.looks = layers.Appearances();
        painted.record.texts = layers.Texts();
    }
    return painted;
}

void WriteHotspots(const std::vector<PageEntry>& pages, const std::vector<PaintedPage>& painted,
                   const std::filesystem::path& file) {
    std::ofstream json(file);
    json << "{\n";
    for (std::size_t page = 0; page < pages.size(); ++page) {
        json << "  \"" << pages[page].name << "\": [";
        const std::vector<Painted>& objects = painted[page].hotspots;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Painted& o = objects[i];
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
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: stage_b_pages OUTPUT_DIR [RECORD_DIR]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::vector<PageEntry> pages = qm::pages::AllPages();
    std::vector<PaintedPage> painted(pages.size());
    std::atomic<std::size_t> next{0};
    const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&] {
            for (std::size_t index = next++; index < pages.size(); index = next++) {
                painted[index] = PaintPage(pages[index], out);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    WriteHotspots(pages, painted, out / "PaintedHotspots.json");
    std::vector<S::PictureRecord> records;
    for (PaintedPage& page : painted) {
        records.push_back(std::move(page.record));
    }
    if (argc == 3) {
        S::WriteArtRecord(argv[2], "Pages", records);
    }
    return 0;
}
