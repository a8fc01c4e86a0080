#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace qm {

// An RGBA picture read back from the frame, rows from the top.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Encodes and writes PNGs: at once (`Write`), or on its own thread (`Post`) so a frame never
// waits for the encoder. Posted pictures are all written before the writer goes away.
class SdlPngWriter {
public:
    SdlPngWriter() = default;
    ~SdlPngWriter();
    SdlPngWriter(const SdlPngWriter&) = delete;
    SdlPngWriter& operator=(const SdlPngWriter&) = delete;

    // False with a warning when the file cannot be written (its folder is not made).
    static bool Write(const FramePixels& frame, const std::filesystem::path& file);
    // Writes on the worker thread, making the folder first.
    void Post(FramePixels frame, std::filesystem::path file);
    // How many posted pictures were written since the last call.
    int TakeSaved();

private:
    struct Job {
        FramePixels frame;
        std::filesystem::path file;
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    int saved_ = 0;
    std::thread worker_;
};

}  // namespace qm
