/*
 * Decodes requested clips on a background thread and hands each result over once. A request sits
 * in queue_ until Run picks it up, while its entry in results_, empty at first, marks it as
 * pending and later holds the clip. Take removes what it hands over, so the same path can be
 * requested anew. mutex_ guards both containers; wake_ tells the worker of new requests, and done_
 * tells waiting callers of finished ones.
 */
#include "platform/audio/AudioClipLoader.h"

#include <SDL.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace qm {

void AudioClipLoader::Request(const std::string& path, std::filesystem::path file) {
    {
        const std::scoped_lock lock(mutex_);
        if (results_.contains(path)) {
            return;
        }
        results_[path];
        queue_.emplace_back(path, std::move(file));
        if (!thread_.joinable()) {
            thread_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
        }
    }
    wake_.notify_one();
}

bool AudioClipLoader::Requested(const std::string& path) {
    const std::scoped_lock lock(mutex_);
    return results_.contains(path);
}

AudioClipLoader::Loaded AudioClipLoader::Take(const std::string& path) {
    std::unique_lock lock(mutex_);
    const auto queued = std::find_if(queue_.begin(), queue_.end(),
                                     [&](const auto& request) { return request.first == path; });
    // Not begun yet: removing the request from both containers keeps the worker from decoding it
    // too, and the lock is released so that decoding here does not hold the worker up.
    if (queued != queue_.end()) {
        const std::filesystem::path file = queued->second;
        queue_.erase(queued);
        results_.erase(path);
        lock.unlock();
        return Load(file);
    }
    // A missing entry also ends the wait, since a path never requested, or taken by another caller
    // meanwhile, would get no result.
    done_.wait(lock, [&] { return !results_.contains(path) || results_[path].has_value(); });
    const auto found = results_.find(path);
    if (found == results_.end()) {
        return {};
    }
    Loaded loaded = std::move(*found->second);
    results_.erase(found);
    return loaded;
}

void AudioClipLoader::AwaitRequested() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] {
        return queue_.empty() &&
               std::all_of(results_.begin(), results_.end(),
                           [](const auto& result) { return result.second.has_value(); });
    });
}

AudioClipLoader::Loaded AudioClipLoader::Load(const std::filesystem::path& file) {
    Loaded loaded;
    loaded.clip = AudioClip::Load(file, loaded.problem);
    return loaded;
}

void AudioClipLoader::Run(const std::stop_token& stop) {
    for (;;) {
        std::pair<std::string, std::filesystem::path> request;
        {
            std::unique_lock lock(mutex_);
            // A stop request ends the waiting, but false comes back only for an empty queue, so
            // what is still queued gets decoded first.
            if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) {
                SDL_TLSCleanup();  // the error texts SDL kept for this thread
                return;
            }
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        // Decoded without the lock, so that Request and Requested do not block for a whole decode.
        Loaded loaded = Load(request.second);
        {
            const std::scoped_lock lock(mutex_);
            results_[request.first] = std::move(loaded);
        }
        done_.notify_all();
    }
}

}  // namespace qm
