#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace qm {

// A sound fed sample by sample from outside the mixer, such as a video's sound track. The
// producer pushes interleaved signed 16-bit frames at the source's own rate and channel count
// on the main thread; the mixer converts and mixes them on its thread. Silent when no audio
// device runs, but frames are still consumed at the playback rate so a clock built on
// PlayedFrames() keeps moving.
class StreamingAudioSource {
public:
    StreamingAudioSource(int sampleRate, int channels);
    ~StreamingAudioSource();
    StreamingAudioSource(const StreamingAudioSource&) = delete;
    StreamingAudioSource& operator=(const StreamingAudioSource&) = delete;

    int SampleRate() const;
    int Channels() const;

    void Push(const std::int16_t* interleaved, std::size_t frames);
    void Clear();
    std::size_t QueuedFrames() const;
    // Frames handed to the mixer since creation or the last Clear().
    std::uint64_t PlayedFrames() const;

    void Play();
    void Pause();
    bool IsPlaying() const;
    void SetVolume(float volume);  // 0..1

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace qm
