#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/text/FontFaceFile.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/GlyphRasterizer.h"

namespace qm {

struct GlyphRequest {
    std::uint64_t key = 0;
    FontFaceFile face;
    std::uint32_t glyph = 0;
};

// Rasterises glyphs a font asset lacks on a thread of its own, so no frame waits for FreeType.
// The main thread asks, then collects whatever is finished once per layout.
class GlyphWorker {
public:
    GlyphWorker(float pixelSize, int spread);
    GlyphWorker(const GlyphWorker&) = delete;
    GlyphWorker& operator=(const GlyphWorker&) = delete;

    void Request(GlyphRequest request);
    // Swaps the finished glyphs into `finished` (whose old contents are dropped).
    void TakeFinished(std::vector<RasterizedGlyph>& finished);
    // Until every glyph asked for is finished, at most `limit` of real time; false then.
    bool AwaitAll(std::chrono::steady_clock::duration limit);

private:
    void Run(const std::stop_token& stop);

    GlyphRasterizer rasterizer_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<GlyphRequest> requests_;
    std::vector<RasterizedGlyph> finished_;
    std::condition_variable done_;
    bool busy_ = false;
    std::jthread thread_;  // last, so it starts after and stops before everything it uses
};

}  // namespace qm
