/*
 * Turns RGBA frames into PNG files, either directly in Write or through a queue that one worker
 * thread empties by calling Write itself. Post and the worker share the queue, the stop flag and
 * the saved count, all guarded by the mutex. After each job the worker wakes the frame loop, which
 * can then fetch the count with TakeSaved.
 */
#include "platform/sdl/SdlPngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/sdl/SdlEventPump.h"

namespace qm {

SdlPngWriter::~SdlPngWriter() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool SdlPngWriter::Write(const FramePixels& frame, const std::filesystem::path& file) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning(std::string("Could not take a screenshot: ") + SDL_GetError());
        return false;
    }
    // Copied row by row because a surface's pitch may be larger than width * 4. The frame must
    // hold width * height * 4 bytes.
    const auto rowBytes = static_cast<std::size_t>(frame.width) * 4U;
    for (int row = 0; row < frame.height; ++row) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(row) * surface->pitch,
                    frame.rgba.data() + rowBytes * static_cast<std::size_t>(row), rowBytes);
    }
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) {
        Log::Warning("Could not write screenshot " + file.string() + ": " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

void SdlPngWriter::Post(FramePixels frame, std::filesystem::path file) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(frame), std::move(file)});
        // The thread starts with the first picture, so a writer that never posts has none.
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { Work(); });
        }
    }
    wake_.notify_one();
}

void SdlPngWriter::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Waking with nothing queued means stopping, so pictures still queued at shutdown are
        // written first.
        if (jobs_.empty()) {
            // A failed write left SDL's error text in storage of this thread, which SDL did
            // not start and so does not free.
            SDL_TLSCleanup();
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Encoding runs unlocked, so Post and TakeSaved do not wait for it.
        lock.unlock();
        // The player's screenshots go into a folder of their own, made with the first.
        std::error_code ignored;
        std::filesystem::create_directories(job.file.parent_path(), ignored);
        const bool saved = Write(job.frame, job.file);
        lock.lock();
        saved_ += saved ? 1 : 0;
        SdlEventPump::WakeFromWorker();  // the notice that says so
    }
}

int SdlPngWriter::TakeSaved() {
    const std::lock_guard lock(mutex_);
    return std::exchange(saved_, 0);
}

}  // namespace qm
