#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/video/DecodedMedia.h"
#include "platform/video/DecodingStatus.h"
#include "platform/video/PictureFitter.h"

namespace qm {

class StreamingAudioSource;
class Texture;
class VideoDecoder;
class VideoSource;

// Plays one clip into a target texture, with its first sound track into an audio source.
// Opening and decoding run on a thread of the player's own, so no frame waits for them; the
// rest runs on the main thread. The owner calls Update once a frame with the frame's unscaled
// delta: that is the player's clock, and the only place where the prepared state changes and
// the end and error handlers are called. Headless runs work the same, the target's CPU pixels
// being the output. On a fixed step the clock says nothing about how long decoding takes, so
// each update there waits for the decoder to have everything due (at most DecoderWaitLimit of
// real time, then the clip fails): every run then shows the same pictures on the same frames.
class VideoPlayer {
public:
    using EndHandler = std::function<void()>;
    using ErrorHandler = std::function<void(const std::string& message)>;

    // The format an audio output must have.
    static constexpr int SoundRate = VideoSoundRate;
    static constexpr int SoundChannels = VideoSoundChannels;

    static constexpr std::chrono::seconds DecoderWaitLimit{30};

    explicit VideoPlayer(std::filesystem::path file);
    explicit VideoPlayer(std::unique_ptr<VideoSource> source);
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Pictures are fitted inside the target, aspect kept, with black bars; null clears it.
    void SetTargetTexture(std::shared_ptr<Texture> target);
    // Sound track 0 goes here; it must be SoundRate Hz with SoundChannels channels.
    void SetAudioOutput(std::shared_ptr<StreamingAudioSource> output);
    // Empty handlers unsubscribe. An error nobody handles goes to the log.
    void OnEnd(EndHandler handler) { onEnd_ = std::move(handler); }
    void OnError(ErrorHandler handler) { onError_ = std::move(handler); }

    // Starts opening and decoding ahead. Prepared once the first picture is decoded.
    void Prepare();
    bool IsPrepared() const { return state_ == State::Prepared || state_ == State::Ended; }
    // Prepares first when needed; the clock starts once prepared. After the end or an error,
    // plays again from the start.
    void Play();
    // Stops the clock and the sound; Play resumes from the same point.
    void Pause();
    // Back to the start, unprepared; the decoding thread is stopped and joined.
    void Stop();
    bool IsPlaying() const;

    void Update(double unscaledDelta);

    // Whether updates wait for the decoder; by default, when the running engine has a fixed
    // step.
    void SetAwaitsDecoder(bool awaits) { awaitsDecoder_ = awaits; }
    bool AwaitsDecoder() const { return awaitsDecoder_; }

    // Seconds into the clip.
    double Time() const { return time_; }
    // The clip's own size and number of sound tracks, once prepared; 0 before.
    int Width() const { return info_.width; }
    int Height() const { return info_.height; }
    int AudioTrackCount() const { return info_.audioTrackCount; }

private:
    enum class State { Idle, Preparing, Prepared, Ended, Failed };

    // False once the clip has failed, the decoder's answer having not come in time included.
    bool AwaitDecoder();
    bool TakeStatus(DecodingStatus& status);
    void Present();
    void Finish();
    void Fail(const std::string& message);

    std::unique_ptr<VideoSource> source_;
    std::unique_ptr<VideoDecoder> decoder_;  // after the source, which it reads
    std::shared_ptr<Texture> target_;
    std::shared_ptr<StreamingAudioSource> output_;
    PictureFitter fitter_;
    EndHandler onEnd_;
    ErrorHandler onError_;
    State state_ = State::Idle;
    bool playing_ = false;
    bool awaitsDecoder_ = false;
    bool damageSaid_ = false;
    double time_ = 0.0;
    ClipInfo info_;
};

}  // namespace qm
