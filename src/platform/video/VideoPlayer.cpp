/*
 * Drives a clip from the main thread as a state machine: Prepare creates the decoder, Update polls
 * its status, advances the clock and presents what is due, and Stop returns to Idle. Whether the
 * clip is playing is kept apart from the state, so Play and Pause also work while the clip is
 * still being prepared. Finish and Fail settle the state before they call a handler, and nothing
 * touches the player's members after that call.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "platform/audio/StreamingAudioSource.h"
#include "platform/video/FileVideoSource.h"
#include "platform/video/VideoDecoder.h"

namespace qm {
namespace {
// Sound goes to the mixer this far ahead of the picture, so it never runs dry between frames.
constexpr double SoundLeadSeconds = 0.1;
}  // namespace

VideoPlayer::VideoPlayer(std::filesystem::path file)
    : VideoPlayer(std::make_unique<FileVideoSource>(std::move(file))) {}

VideoPlayer::VideoPlayer(std::unique_ptr<VideoSource> source)
    : source_(std::move(source)), awaitsDecoder_(Engine::CurrentFramesWaitForWorkers()) {}

// Besides joining the decoding thread, this silences the audio output, which is shared and may
// outlive the player.
VideoPlayer::~VideoPlayer() {
    Stop();
}

void VideoPlayer::SetTargetTexture(std::shared_ptr<Texture> target) {
    if (target) {
        target->SetRenderTarget(true);
    }
    target_ = std::move(target);
}

void VideoPlayer::SetAudioOutput(std::shared_ptr<StreamingAudioSource> output) {
    if (output && (output->SampleRate() != SoundRate || output->Channels() != SoundChannels)) {
        Log::Warning("A video's sound needs a 48000 Hz stereo audio source; it stays silent.");
        output.reset();
    }
    output_ = std::move(output);
    // An earlier Play reached only the previous output, so a new one must be started here.
    if (output_ && IsPlaying()) {
        output_->Play();
    }
}

void VideoPlayer::Prepare() {
    if (state_ == State::Idle) {
        decoder_ = std::make_unique<VideoDecoder>(*source_);
        state_ = State::Preparing;
    }
}

void VideoPlayer::Play() {
    // Prepare acts only in Idle, so an ended or failed clip goes through Stop first, which also
    // rewinds the clock.
    if (state_ == State::Ended || state_ == State::Failed) {
        Stop();
    }
    Prepare();
    playing_ = true;
    if (output_) {
        output_->Play();
    }
}

void VideoPlayer::Pause() {
    playing_ = false;
    if (output_) {
        output_->Pause();
    }
}

void VideoPlayer::Stop() {
    Pause();
    // Joins the decoding thread, so nothing reads the source when a later Prepare opens it again.
    decoder_.reset();
    if (output_) {
        output_->Clear();
    }
    state_ = State::Idle;
    time_ = 0.0;
    info_ = {};
}

bool VideoPlayer::IsPlaying() const {
    return playing_ && (state_ == State::Preparing || state_ == State::Prepared);
}

void VideoPlayer::Update(double unscaledDelta) {
    if (state_ != State::Preparing && state_ != State::Prepared) {
        return;
    }
    DecodingStatus status;
    if ((state_ == State::Preparing && !AwaitDecoder()) || !TakeStatus(status)) {
        // After a false answer Fail has already run and its handler may have destroyed this
        // player, so return without touching a member.
        return;
    }
    if (state_ == State::Preparing && status.prepared) {
        state_ = State::Prepared;
        info_ = status.info;
    }
    if (state_ != State::Prepared) {
        return;
    }
    if (playing_) {
        // A negative delta counts as 0, so the clock cannot run backwards. While paused it stands
        // still, but Present below still runs.
        time_ += std::max(unscaledDelta, 0.0);
    }
    // What the decoder had by now depends on its speed; what it has once awaited does not.
    if (awaitsDecoder_ && (!AwaitDecoder() || !TakeStatus(status))) {
        return;
    }
    Present();
    if (status.finished && !status.damage.empty() && !damageSaid_) {
        Log::Warning(status.damage + "; it plays as far as it goes");
        // Stop leaves this flag set, so a replay does not repeat the warning.
        damageSaid_ = true;
    }
    // Everything due by the end was presented just now.
    if (playing_ && status.finished && time_ >= status.endTime) {
        Finish();
    }
}

bool VideoPlayer::AwaitDecoder() {
    if (!awaitsDecoder_) {
        return true;
    }
    DecodedQueue& queue = decoder_->Queue();
    // At 2.0 s a prepared clip waits with the times 2.0 and 2.1, the same two that Present takes
    // picture and sound by.
    const bool answered =
        state_ == State::Preparing
            ? queue.AwaitPrepared(DecoderWaitLimit)
            : queue.AwaitDecodedPast(time_, time_ + SoundLeadSeconds, DecoderWaitLimit);
    if (!answered) {
        Fail("The decoder of " + source_->Name() + " did not answer within " +
             std::to_string(DecoderWaitLimit.count()) + " s");
    }
    return answered;
}

// False when decoding failed, which is then reported.
bool VideoPlayer::TakeStatus(DecodingStatus& status) {
    status = decoder_->Queue().Status();
    if (status.failed) {
        Fail(status.failure);
        return false;
    }
    return true;
}

void VideoPlayer::Present() {
    DecodedQueue& queue = decoder_->Queue();
    // Taken even without a target, as the sound below is without an output, so the queue keeps
    // emptying.
    if (std::optional<DecodedPicture> picture = queue.TakePictureDueBy(time_)) {
        if (target_) {
            fitter_.Draw(*picture, *target_);
        }
        queue.ReturnBuffer(std::move(picture->rgba));
    }
    for (const SoundChunk& chunk : queue.TakeSoundDueBy(time_ + SoundLeadSeconds)) {
        if (output_) {
            // Push is given a count per channel: 960 interleaved stereo samples make 480.
            output_->Push(chunk.samples.data(), chunk.samples.size() / SoundChannels);
        }
    }
}

void VideoPlayer::Finish() {
    playing_ = false;
    // The output is not paused here, unlike in Fail, so sound pushed ahead can still play out.
    decoder_.reset();
    state_ = State::Ended;
    // A copy: the handler may destroy this player.
    const EndHandler handler = onEnd_;
    if (handler) {
        handler();
    }
}

void VideoPlayer::Fail(const std::string& message) {
    Pause();
    decoder_.reset();
    // Set before the handler runs, so a handler that calls Play restarts the clip from the
    // beginning.
    state_ = State::Failed;
    const ErrorHandler handler = onError_;
    if (handler) {
        handler(message);
    } else {
        Log::Error("Video playback failed: " + message);
    }
}

}  // namespace qm
