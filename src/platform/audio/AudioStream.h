#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace qm {

// The queue behind a StreamingAudioSource. Frames are pushed on the main thread at the
// stream's own rate and channel count; the mixer's thread takes them out resampled (linear)
// and converted to the device's channels. Without a device, ConsumeInRealTime lets them go
// at the playback rate instead.
class AudioStream {
public:
    AudioStream(int sampleRate, int channels);

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }

    void Push(const std::int16_t* interleaved, std::size_t frames);
    void Clear();
    std::size_t QueuedFrames() const;
    std::uint64_t PlayedFrames() const;

    void SetPlaying(bool playing, std::chrono::steady_clock::time_point now);
    bool IsPlaying() const;
    void SetVolume(float volume);

    // Mixer thread: adds up to `frames` frames into `output` (interleaved device frames),
    // saturating, and takes the source frames they used out of the queue.
    void MixInto(std::int16_t* output, std::size_t frames, int deviceRate, int deviceChannels);
    // No device: takes out the frames that would have played since the last call.
    void ConsumeInRealTime(std::chrono::steady_clock::time_point now);

private:
    std::size_t Available() const;
    float Sample(int deviceChannel, int deviceChannels) const;
    float SourceSample(int channel) const;
    void Advance(double sourceFrames);

    const int sampleRate_;
    const int channels_;
    mutable std::mutex mutex_;
    std::vector<std::int16_t> samples_;
    std::size_t readFrame_ = 0;
    double phase_ = 0.0;  // between readFrame_ and the next frame, 0..1
    std::uint64_t played_ = 0;
    bool playing_ = false;
    float volume_ = 1.0f;
    std::chrono::steady_clock::time_point clockMark_;
};

}  // namespace qm
