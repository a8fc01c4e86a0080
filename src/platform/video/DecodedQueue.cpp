/*
 * Hands pictures and sound from a decoding thread to the main thread through two deques guarded by
 * one mutex. A push sleeps on room_ while its own queue is full, and taking something due wakes
 * it; the Await calls sleep on progress_ until a push, the end, a failure or a waiting decoder
 * lets them return. Pixel buffers travel the other way, through a short list of spares.
 */
#include "platform/video/DecodedQueue.h"

namespace qm {

bool DecodedQueue::HasRoom(Push push) const {
    switch (push) {
        case Push::Picture:
            return pictures_.size() < PictureLimit;
        // Checked before the push, so the last chunk may overshoot the limit: 2 s is 192,000
        // samples (2 x 48,000 x 2 channels), and at 191,999 a chunk of any length still enters.
        case Push::Sound:
            // Before the first picture sound may run ahead freely, or a clip whose picture
            // starts late would never become prepared.
            return !status_.prepared || QueuedSoundSeconds() < SoundLimitSeconds;
        case Push::None:
            break;
    }
    return true;
}

bool DecodedQueue::WaitForRoom(std::unique_lock<std::mutex>& lock, std::stop_token stop,
                               Push push) {
    if (HasRoom(push)) {
        return true;
    }
    // Set and announced before sleeping: a main thread in AwaitDecodedPast must learn that nothing
    // more will come until it takes something, or both threads would wait for each other.
    waitingPush_ = push;
    progress_.notify_all();
    // A stop request ends the wait too, and the result is then HasRoom's answer: false means the
    // queue was still full when the stop came.
    const bool room = room_.wait(lock, stop, [this, push] { return HasRoom(push); });
    waitingPush_ = Push::None;
    return room;
}

bool DecodedQueue::PushPicture(DecodedPicture picture, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    if (!WaitForRoom(lock, stop, Push::Picture)) {
        return false;
    }
    pictures_.push_back(std::move(picture));
    status_.prepared = true;
    progress_.notify_all();
    return true;
}

bool DecodedQueue::PushSound(SoundChunk chunk, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    if (!WaitForRoom(lock, stop, Push::Sound)) {
        return false;
    }
    queuedSoundSamples_ += chunk.samples.size();
    // A chunk at 1.0 s with 9,600 samples ends at 1.1 s. Taking the chunk leaves this value alone,
    // so it tells how far sound was decoded, not what is still queued.
    queuedSoundEnd_ = chunk.time + static_cast<double>(chunk.samples.size()) / VideoSoundChannels /
                                       VideoSoundRate;
    sound_.push_back(std::move(chunk));
    progress_.notify_all();
    return true;
}

void DecodedQueue::Describe(const ClipInfo& info) {
    const std::lock_guard lock(mutex_);
    status_.info = info;
}

void DecodedQueue::Finish(double endTime, std::string damage) {
    const std::lock_guard lock(mutex_);
    status_.finished = true;
    status_.endTime = endTime;
    status_.damage = std::move(damage);
    progress_.notify_all();
}

void DecodedQueue::Fail(std::string failure) {
    const std::lock_guard lock(mutex_);
    status_.failed = true;
    status_.failure = std::move(failure);
    progress_.notify_all();
}

std::vector<std::uint8_t> DecodedQueue::TakeSpareBuffer() {
    const std::lock_guard lock(mutex_);
    if (spareBuffers_.empty()) {
        return {};
    }
    std::vector<std::uint8_t> buffer = std::move(spareBuffers_.back());
    spareBuffers_.pop_back();
    return buffer;
}

DecodingStatus DecodedQueue::Status() const {
    const std::lock_guard lock(mutex_);
    return status_;
}

std::optional<DecodedPicture> DecodedQueue::TakePictureDueBy(double time) {
    std::optional<DecodedPicture> due;
    {
        const std::lock_guard lock(mutex_);
        // Relies on pictures being pushed in time order. With 0.00, 0.04 and 0.08 queued and a
        // time of 0.05, the first becomes a spare buffer, the second is returned and the third
        // stays.
        while (!pictures_.empty() && pictures_.front().time <= time) {
            if (due) {
                KeepSpare(std::move(due->rgba));
            }
            due = std::move(pictures_.front());
            pictures_.pop_front();
        }
    }
    if (due) {
        room_.notify_all();
    }
    return due;
}

std::vector<SoundChunk> DecodedQueue::TakeSoundDueBy(double time) {
    std::vector<SoundChunk> due;
    {
        const std::lock_guard lock(mutex_);
        // A chunk is due by its start, even if it ends later. Unlike pictures none is dropped,
        // since a gap would be heard.
        while (!sound_.empty() && sound_.front().time <= time) {
            queuedSoundSamples_ -= sound_.front().samples.size();
            due.push_back(std::move(sound_.front()));
            sound_.pop_front();
        }
    }
    if (!due.empty()) {
        room_.notify_all();
    }
    return due;
}

void DecodedQueue::ReturnBuffer(std::vector<std::uint8_t> buffer) {
    const std::lock_guard lock(mutex_);
    KeepSpare(std::move(buffer));
}

void DecodedQueue::KeepSpare(std::vector<std::uint8_t> buffer) {
    // Never more than could be in flight at once.
    if (spareBuffers_.size() < PictureLimit) {
        spareBuffers_.push_back(std::move(buffer));
    }
}

bool DecodedQueue::AwaitPrepared(std::chrono::steady_clock::duration limit) {
    std::unique_lock lock(mutex_);
    return progress_.wait_for(
        lock, limit, [this] { return status_.prepared || status_.finished || status_.failed; });
}

bool DecodedQueue::AwaitDecodedPast(double pictureTime, double soundTime,
                                    std::chrono::steady_clock::duration limit) {
    std::unique_lock lock(mutex_);
    return progress_.wait_for(lock, limit, [&] { return DecodedPast(pictureTime, soundTime); });
}

bool DecodedQueue::DecodedPast(double pictureTime, double soundTime) const {
    // A decoder that still has no room cannot move on before something is taken.
    const bool stuck = waitingPush_ != Push::None && !HasRoom(waitingPush_);
    if (status_.finished || status_.failed || stuck) {
        return true;
    }
    // Strictly later: a picture at exactly pictureTime does not yet show that the next one lies
    // beyond it.
    const bool pictureAfter = !pictures_.empty() && pictures_.back().time > pictureTime;
    const bool soundAfter = status_.info.audioTrackCount == 0 || queuedSoundEnd_ > soundTime;
    return pictureAfter && soundAfter;
}

double DecodedQueue::QueuedSoundSeconds() const {
    return static_cast<double>(queuedSoundSamples_) / VideoSoundChannels / VideoSoundRate;
}

}  // namespace qm
