/*
 * Queues interleaved 16-bit frames and lets them out at playback speed, either mixed into a device
 * buffer or dropped by the wall clock. Both ways end in Advance, which moves the read position and
 * the played count together. The public methods that touch the queue take the mutex; Available,
 * Sample, SourceSample and Advance expect it to be held already, since it is not recursive.
 */
#include "platform/audio/AudioStream.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm {
namespace {

// Clamping comes before the conversion, so a loud sum such as 40000 becomes 32767 instead of
// wrapping to a negative sample.
std::int16_t Saturate(float value) {
    constexpr float low = std::numeric_limits<std::int16_t>::min();
    constexpr float high = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::lround(std::clamp(value, low, high)));
}

}  // namespace

AudioStream::AudioStream(int sampleRate, int channels)
    : sampleRate_(std::max(1, sampleRate)), channels_(std::max(1, channels)) {}

void AudioStream::Push(const std::int16_t* interleaved, std::size_t frames) {
    const std::lock_guard lock(mutex_);
    samples_.insert(samples_.end(), interleaved, interleaved + frames * channels_);
}

void AudioStream::Clear() {
    const std::lock_guard lock(mutex_);
    samples_.clear();
    readFrame_ = 0;
    phase_ = 0.0;
    played_ = 0;
}

std::size_t AudioStream::QueuedFrames() const {
    const std::lock_guard lock(mutex_);
    return Available();
}

std::uint64_t AudioStream::PlayedFrames() const {
    const std::lock_guard lock(mutex_);
    return played_;
}

void AudioStream::SetPlaying(bool playing, std::chrono::steady_clock::time_point now) {
    const std::lock_guard lock(mutex_);
    playing_ = playing;
    // Restarting the mark keeps the time before this call from counting as playback.
    clockMark_ = now;
}

bool AudioStream::IsPlaying() const {
    const std::lock_guard lock(mutex_);
    return playing_;
}

void AudioStream::SetVolume(float volume) {
    const std::lock_guard lock(mutex_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioStream::MixInto(std::int16_t* output, std::size_t frames, int deviceRate,
                          int deviceChannels) {
    const std::lock_guard lock(mutex_);
    if (!playing_) {
        return;
    }
    // Source frames used per device frame: a 24000 Hz stream on a 48000 Hz device steps by 0.5, so
    // each source frame spans two output frames.
    const double step = static_cast<double>(sampleRate_) / std::max(1, deviceRate);
    // When the queue runs dry the rest of the buffer keeps what was already mixed there.
    for (std::size_t frame = 0; frame < frames && Available() > 0; ++frame) {
        std::int16_t* out = output + frame * deviceChannels;
        for (int channel = 0; channel < deviceChannels; ++channel) {
            out[channel] = Saturate(out[channel] + Sample(channel, deviceChannels) * volume_);
        }
        Advance(step);
    }
}

void AudioStream::ConsumeInRealTime(std::chrono::steady_clock::time_point now) {
    const std::lock_guard lock(mutex_);
    if (playing_) {
        const std::chrono::duration<double> elapsed = now - clockMark_;
        Advance(std::max(0.0, elapsed.count()) * sampleRate_);
    }
    // The mark moves while paused too, so a pause is not played back as a jump on resuming.
    clockMark_ = now;
}

std::size_t AudioStream::Available() const {
    return samples_.size() / channels_ - readFrame_;
}

// Mono spreads to every device channel, a mono device hears the average, and otherwise each
// channel maps to its own; device channels the stream lacks stay silent.
float AudioStream::Sample(int deviceChannel, int deviceChannels) const {
    if (deviceChannels == 1) {
        float sum = 0.0f;
        for (int channel = 0; channel < channels_; ++channel) {
            sum += SourceSample(channel);
        }
        return sum / static_cast<float>(channels_);
    }
    if (channels_ == 1) {
        return SourceSample(0);
    }
    return deviceChannel < channels_ ? SourceSample(deviceChannel) : 0.0f;
}

// Blends the current frame with the next by phase_: samples 100 and 200 at phase 0.25 give 125.
// The last queued frame has no successor and is blended with itself. At least one frame must be
// available.
float AudioStream::SourceSample(int channel) const {
    const std::size_t here = readFrame_ * channels_ + channel;
    const std::size_t next = Available() > 1 ? here + channels_ : here;
    const auto t = static_cast<float>(phase_);
    return static_cast<float>(samples_[here]) * (1.0f - t) + static_cast<float>(samples_[next]) * t;
}

// Whole frames leave the queue and the fraction stays in phase_: 0.75 plus a step of 0.5 takes one
// frame and leaves 0.25.
void AudioStream::Advance(double sourceFrames) {
    phase_ += sourceFrames;
    const double whole = std::floor(phase_);
    phase_ -= whole;
    // Limited to what is queued, so readFrame_ cannot pass the end and played_ counts only real
    // frames.
    const auto taken = std::min(static_cast<std::size_t>(whole), Available());
    readFrame_ += taken;
    played_ += taken;
    if (Available() == 0) {
        // The next frame pushed then starts from its beginning.
        phase_ = 0.0;
    }
    // Drop what was played once it is the larger part, so the buffer stays small.
    if (readFrame_ > 0 && readFrame_ * 2 >= samples_.size() / channels_) {
        samples_.erase(samples_.begin(), samples_.begin() + readFrame_ * channels_);
        readFrame_ = 0;
    }
}

}  // namespace qm
