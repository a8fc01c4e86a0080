/*
 * Wraps an AudioStream for the producer's side and registers it with the stream mixer from
 * construction to destruction. Calls that depend on how far playback has come go through Synced,
 * which first catches the queue up with the wall clock when no device is running.
 */
#include "platform/audio/StreamingAudioSource.h"

#include "platform/audio/AudioStream.h"
#include "platform/audio/AudioStreamMixer.h"

namespace qm {

struct StreamingAudioSource::State {
    State(int sampleRate, int channels) : stream(sampleRate, channels) {}

    // Without a device nothing drains the queue, so the wall clock does.
    AudioStream& Synced() {
        if (!AudioStreamMixer::Running()) {
            stream.ConsumeInRealTime(std::chrono::steady_clock::now());
        }
        return stream;
    }

    AudioStream stream;
};

StreamingAudioSource::StreamingAudioSource(int sampleRate, int channels)
    : state_(std::make_shared<State>(sampleRate, channels)) {
    AudioStreamMixer::Add(state_->stream);
}

// The stream is unregistered before state_ lets go of it, because the mixer holds only a bare
// pointer.
StreamingAudioSource::~StreamingAudioSource() {
    AudioStreamMixer::Remove(state_->stream);
}

int StreamingAudioSource::SampleRate() const {
    return state_->stream.SampleRate();
}

int StreamingAudioSource::Channels() const {
    return state_->stream.Channels();
}

void StreamingAudioSource::Push(const std::int16_t* interleaved, std::size_t frames) {
    // Catching up before the push charges the elapsed time to the older frames, not to the new
    // ones.
    state_->Synced().Push(interleaved, frames);
}

void StreamingAudioSource::Clear() {
    // No catching up is needed, as the queue and the played count are both reset.
    state_->stream.Clear();
}

std::size_t StreamingAudioSource::QueuedFrames() const {
    return state_->Synced().QueuedFrames();
}

std::uint64_t StreamingAudioSource::PlayedFrames() const {
    return state_->Synced().PlayedFrames();
}

void StreamingAudioSource::Play() {
    state_->Synced().SetPlaying(true, std::chrono::steady_clock::now());
}

void StreamingAudioSource::Pause() {
    // Frames due up to this moment are consumed first, while the stream still counts as playing.
    state_->Synced().SetPlaying(false, std::chrono::steady_clock::now());
}

bool StreamingAudioSource::IsPlaying() const {
    return state_->stream.IsPlaying();
}

void StreamingAudioSource::SetVolume(float volume) {
    state_->stream.SetVolume(volume);
}

}  // namespace qm
