/*
 * Passes glyph requests through a queue to one thread and keeps the results until they are
 * collected. One mutex guards both queues and busy_, but is released while a glyph is rasterised,
 * so callers can go on asking and collecting.
 */
#include "platform/text/GlyphWorker.h"
#include "platform/sdl/SdlEventPump.h"

namespace qm {

GlyphWorker::GlyphWorker(float pixelSize, int spread)
    : rasterizer_(pixelSize, spread), thread_([this](const std::stop_token& stop) { Run(stop); }) {}

void GlyphWorker::Request(GlyphRequest request) {
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    wake_.notify_one();
}

void GlyphWorker::TakeFinished(std::vector<RasterizedGlyph>& finished) {
    finished.clear();
    const std::lock_guard lock(mutex_);
    finished.swap(finished_);
}

bool GlyphWorker::AwaitAll(std::chrono::steady_clock::duration limit) {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the glyph being rasterised has already left it.
    return done_.wait_for(lock, limit, [this] { return requests_.empty() && !busy_; });
}

void GlyphWorker::Run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // After a stop request this still returns true while requests remain, so the queue is drained
    // first.
    while (wake_.wait(lock, stop, [this] { return !requests_.empty(); })) {
        const GlyphRequest request = std::move(requests_.front());
        requests_.pop_front();
        busy_ = true;
        lock.unlock();
        SdfGlyph sdf = rasterizer_.Rasterize(request.face, request.glyph);
        lock.lock();
        finished_.push_back({request.key, std::move(sdf)});
        busy_ = false;
        done_.notify_all();
        SdlEventPump::WakeFromWorker();
    }
}

}  // namespace qm
