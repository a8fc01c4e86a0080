#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

namespace qm {

class AudioClip;

// Decodes clips on one worker thread in the order they were asked for, so that a sound the
// game will soon play is ready when it does; one thread, so that the frames keep their cores.
class AudioClipLoader {
public:
    struct Loaded {
        std::shared_ptr<AudioClip> clip;
        std::string problem;  // why there is no clip, or what is wrong with the one there is
    };

    AudioClipLoader() = default;
    AudioClipLoader(const AudioClipLoader&) = delete;
    AudioClipLoader& operator=(const AudioClipLoader&) = delete;
    ~AudioClipLoader() = default;

    void Request(const std::string& path, std::filesystem::path file);
    bool Requested(const std::string& path);
    // The clip asked for as `path`: decoded here at once when the worker has not begun it,
    // else waited for.
    Loaded Take(const std::string& path);
    // Until every clip asked for so far is decoded.
    void AwaitRequested();

    static Loaded Load(const std::filesystem::path& file);

private:
    void Run(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable done_;
    std::deque<std::pair<std::string, std::filesystem::path>> queue_;
    std::map<std::string, std::optional<Loaded>> results_;  // empty while it decodes
    std::jthread thread_;                                   // last: stops before the rest goes
};

}  // namespace qm
