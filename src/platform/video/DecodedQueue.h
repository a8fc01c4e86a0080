#pragma once

#include <chrono>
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
// while it is ahead by the limits below; the main thread takes what is due and waits only
// when asked to, for runs whose clock says nothing about how long decoding takes.
class DecodedQueue {
public:
    static constexpr std::size_t PictureLimit = 6;
    static constexpr double SoundLimitSeconds = 2.0;

    // Decoding thread. A push waits for room and returns false once `stop` is requested.
    bool PushPicture(DecodedPicture picture, std::stop_token stop);
    bool PushSound(SoundChunk chunk, std::stop_token stop);
    void Describe(const ClipInfo& info);
    // `damage`: why the clip ended sooner than it should have (a file cut short), or empty.
    void Finish(double endTime, std::string damage);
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

    // Main thread, waiting at most `limit` of real time; false when that passed first. Each
    // returns at a point that depends only on the clip and on what was taken so far, never on
    // how fast the decoder ran: so runs on a fixed step see the same pictures every time.
    // Until the first picture is queued, or decoding has ended or failed.
    bool AwaitPrepared(std::chrono::steady_clock::duration limit);
    // Until what is due by `pictureTime` and `soundTime` is all queued: a later picture (and
    // sound) is waiting, decoding has ended or failed, or the decoder waits for room.
    bool AwaitDecodedPast(double pictureTime, double soundTime,
                          std::chrono::steady_clock::duration limit);

private:
    double QueuedSoundSeconds() const;
    void KeepSpare(std::vector<std::uint8_t> buffer);  // with the lock held
    enum class Push { None, Picture, Sound };
    // With the lock held.
    bool HasRoom(Push push) const;
    // Decoding thread: waits for room, marked as waiting for it meanwhile.
    bool WaitForRoom(std::unique_lock<std::mutex>& lock, std::stop_token stop, Push push);
    bool DecodedPast(double pictureTime, double soundTime) const;

    mutable std::mutex mutex_;
    std::condition_variable_any room_;
    std::condition_variable progress_;  // anything pushed, ended, or the decoder waiting
    Push waitingPush_ = Push::None;
    double queuedSoundEnd_ = 0.0;
    std::deque<DecodedPicture> pictures_;
    std::deque<SoundChunk> sound_;
    std::vector<std::vector<std::uint8_t>> spareBuffers_;
    std::size_t queuedSoundSamples_ = 0;
    DecodingStatus status_;
};

}  // namespace qm
