#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"

namespace qm {

class RawImage;
class Resources;
class StreamingAudioSource;
class Texture;
class VideoPlayer;
class VideoSource;

// Plays the closing film once on the ending screen's surface, with its sound on a plain audio
// source, and always ends: at the end of the film, on an error, when the clip is missing, or
// when it never gets ready.
class EndingVideoPlayer : public Behaviour {
public:
    using SourceOpener =
        std::function<std::unique_ptr<VideoSource>(const std::filesystem::path& clip)>;

    EndingVideoPlayer();
    // Reads the clip through the given source instead of the file itself.
    explicit EndingVideoPlayer(SourceOpener openSource);
    ~EndingVideoPlayer() override;

    static constexpr const char* DefaultClip = "BStage/Ending";
    static constexpr const char* WingsClip = "BStage/EndingWings";
    // When the credits start, written beside the film by the tool that made it.
    static constexpr const char* CreditsFacts = "BStage/EndingCredits";
    static constexpr double CreditsFadeSeconds = 0.6;

    // The film of the record's ending: the second ending once the moth's wings were spread and
    // its clip is there, else the default.
    static std::string ClipFor(const Resources& resources, bool wingsSpread);
    // Which clip Play loads; the default unless set before Play.
    void SetClip(std::string clip) { clip_ = std::move(clip); }
    const std::string& Clip() const { return clip_; }
    // A tap on the ending screen. During the credits it ends the film with a short fade of
    // picture and sound; before them, or when the film's credits time is unknown, it does
    // nothing. True when the tap was taken.
    bool EndCredits();

    // Ends when the film has ended or failed. The surface stays disabled until the picture
    // starts; onStarted (may be empty) is called at that moment.
    Sequence Play(Handle<RawImage> surface, std::function<void()> onStarted);

    const VideoPlayer* Player() const { return player_.get(); }
    const std::shared_ptr<Texture>& Frame() const { return frame_; }
    const std::shared_ptr<StreamingAudioSource>& AudioSource() const { return audio_; }
    bool Finished() const { return finished_; }
    bool EndingEarly() const { return fadeLeft_ >= 0.0; }

protected:
    double NextUpdateDue() const override { return player_ && !finished_ ? DueNow : DueNever; }
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroyed() override;

private:
    void CreatePlayer(const std::filesystem::path& clip);
    bool PreparationOver(const Handle<RawImage>& surface, double requestTime);
    void ShowClipOn(const Handle<RawImage>& surface);
    void StartPlayback(const Handle<RawImage>& surface, const std::function<void()>& onStarted);
    double SecondsSince(double time) const;

    void ReadCreditsStart();
    void FadeOut(double delta);
    void OnFinished();
    void OnError(const std::string& message);

    std::string clip_ = DefaultClip;
    Handle<RawImage> surface_;
    double creditsStart_ = -1.0;  // unknown: the film cannot be ended early
    double fadeLeft_ = -1.0;      // seconds of the closing fade; negative while none runs

    std::unique_ptr<VideoPlayer> player_;
    std::shared_ptr<Texture> frame_;
    bool finished_ = false;
    bool resumeAfterPause_ = false;
    std::shared_ptr<StreamingAudioSource> audio_;
    SourceOpener openSource_;
};

}  // namespace qm
