#include "platform/video/DecodedQueue.h"

namespace qm {

bool DecodedQueue::PushPicture(DecodedPicture picture, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    if (!room_.wait(lock, stop, [this] { return pictures_.size() < PictureLimit; })) {
        return false;
    }
    pictures_.push_back(std::move(picture));
    status_.prepared = true;
    return true;
}

bool DecodedQueue::PushSound(SoundChunk chunk, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // Before the first picture sound may run ahead freely, or a clip whose picture starts
    // late would never become prepared.
    const auto hasRoom = [this] {
        return !status_.prepared || QueuedSoundSeconds() < SoundLimitSeconds;
    };
    if (!room_.wait(lock, stop, hasRoom)) {
        return false;
    }
    queuedSoundSamples_ += chunk.samples.size();
    sound_.push_back(std::move(chunk));
    return true;
}

void DecodedQueue::Describe(const ClipInfo& info) {
    const std::lock_guard lock(mutex_);
    status_.info = info;
}

void DecodedQueue::Finish(double endTime) {
    const std::lock_guard lock(mutex_);
    status_.finished = true;
    status_.endTime = endTime;
}

void DecodedQueue::Fail(std::string failure) {
    const std::lock_guard lock(mutex_);
    status_.failed = true;
    status_.failure = std::move(failure);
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

double DecodedQueue::QueuedSoundSeconds() const {
    return static_cast<double>(queuedSoundSamples_) / VideoSoundChannels / VideoSoundRate;
}

}  // namespace qm
