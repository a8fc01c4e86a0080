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

    // Ends when the film has ended or failed. The surface stays disabled until the picture
    // starts; onStarted (may be empty) is called at that moment.
    Sequence Play(Handle<RawImage> surface, std::function<void()> onStarted);

    const VideoPlayer* Player() const { return player_.get(); }
    const std::shared_ptr<Texture>& Frame() const { return frame_; }
    const std::shared_ptr<StreamingAudioSource>& AudioSource() const { return audio_; }
    bool Finished() const { return finished_; }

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

    void OnFinished();
    void OnError(const std::string& message);

    std::unique_ptr<VideoPlayer> player_;
    std::shared_ptr<Texture> frame_;
    bool finished_ = false;
    bool resumeAfterPause_ = false;
    std::shared_ptr<StreamingAudioSource> audio_;
    SourceOpener openSource_;
};

}  // namespace qm
