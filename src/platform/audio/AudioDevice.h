#pragma once

#include <string>

namespace qm {

// The process's one audio output, opened through SDL_mixer: signed 16-bit stereo at 48 kHz
// with a fixed number of mixing channels. Closed with the object.
class AudioDevice {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int OutputChannels = 2;
    static constexpr int MixingChannels = 32;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False with the reason in `problem` when no device can be opened (or another engine of
    // this process already holds it).
    bool Open(std::string& problem);
    bool IsOpen() const { return open_; }

private:
    void Close();

    bool open_ = false;
};

}  // namespace qm
