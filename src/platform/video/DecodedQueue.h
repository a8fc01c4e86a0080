#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

#include "platform/video/DecodedMedia.h"
#include "platform/video/DecodingStatus.h"

namespace qm {

// The bounded hand-over between the decoding thread and the main thread. The decoder waits
// while it is ahead by the limits below; the main thread never waits, it takes what is due.
class DecodedQueue {
public:
    static constexpr std::size_t PictureLimit = 6;
    static constexpr double SoundLimitSeconds = 2.0;

    // Decoding thread. A push waits for room and returns false once `stop` is requested.
    bool PushPicture(DecodedPicture picture, std::stop_token stop);
    bool PushSound(SoundChunk chunk, std::stop_token stop);
    void Describe(const ClipInfo& info);
    void Finish(double endTime);
    void Fail(std::string failure);
    // A pixel buffer the main thread is done with, or an empty one.
    std::vector<std::uint8_t> TakeSpareBuffer();

    // Main thread.
    DecodingStatus Status() const;
    // The latest picture due by `time`; earlier ones are dropped, as a late frame would be.
    std::optional<DecodedPicture> TakePictureDueBy(double time);
    std::vector<SoundChunk> TakeSoundDueBy(double time);
    // Pixels of a picture already shown, for the decoder to fill again: a full-HD frame is
    // 8 MB, and allocating and freeing one every frame shows in frame times.
    void ReturnBuffer(std::vector<std::uint8_t> buffer);

private:
    double QueuedSoundSeconds() const;
    void KeepSpare(std::vector<std::uint8_t> buffer);  // with the lock held

    mutable std::mutex mutex_;
    std::condition_variable_any room_;
    std::deque<DecodedPicture> pictures_;
    std::deque<SoundChunk> sound_;
    std::vector<std::vector<std::uint8_t>> spareBuffers_;
    std::size_t queuedSoundSamples_ = 0;
    DecodingStatus status_;
};

}  // namespace qm
