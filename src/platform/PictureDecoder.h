#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace qm {

struct DecodedImage {
    std::string path;
    std::filesystem::path file;
    int width = 0;
    int height = 0;
    // 3 for a picture without transparency (RGB), else 4 (RGBA); rows from the top.
    int channels = 4;
    // The share of the file's size the pixels were scaled to (1: as the file has them).
    float scale = 1.0f;
    std::vector<std::uint8_t> pixels;
    // Why the file gave no picture; empty when it did.
    std::string failure;
};

// Decodes picture files on worker threads, so no frame waits for a PNG. The main thread asks by
// resource path and collects whatever is finished once a frame.
class PictureDecoder {
public:
    explicit PictureDecoder(int threads);
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;
    ~PictureDecoder();

    // A picture needed now goes before those asked for ahead of time; it is scaled by `scale`
    // (at most 1) once decoded.
    void Request(std::string path, std::filesystem::path file, bool needed, float scale = 1.0f);
    // Moves a waiting request to the front: it has become needed.
    void Hurry(const std::string& path);
    // Forgets a request no worker has started.
    void Cancel(const std::string& path);
    // Moves the finished pictures into `finished` (whose old contents are dropped).
    void TakeFinished(std::vector<DecodedImage>& finished);
    // Until the picture asked for as `path` is finished, at most `limit` of real time; false then.
    bool Await(const std::string& path, std::chrono::steady_clock::duration limit);

    // Decodes a PNG or JPEG file into RGB or RGBA pixels, scaled by `scale` (at most 1) as a GPU
    // samples a picture drawn smaller, bilinearly; safe on any thread.
    static DecodedImage Decode(std::filesystem::path file, float scale = 1.0f);
    // The width and height a PNG or JPEG file declares, without decoding it; 0 by 0 when it is
    // neither or says nothing readable.
    static std::pair<int, int> DeclaredSize(const std::filesystem::path& file);

private:
    void Run(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable done_;
    std::deque<DecodedImage> requests_;
    std::set<std::string> unfinished_;
    std::vector<DecodedImage> finished_;
    std::vector<std::jthread> threads_;  // last, so they start after and stop before the rest
};

}  // namespace qm
