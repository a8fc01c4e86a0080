/*
 * Plays the ending movie on a RawImage as a sequence that others can await. Play finds the clip,
 * builds the player and waits twice: until the clip is prepared and its first texture is in place,
 * then until the film is over. In between, Update drives the player each frame, and its callbacks
 * set finished_, the flag that both waits look at. EndCredits can cut the film once the credits
 * run by starting a fade, which Update carries out and closes with the same flag. An error sets it
 * too, so a clip that fails does not hold up the ending.
 */
#include "stage_b/EndingVideoPlayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "content/RecordJson.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ResourceKind.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/Wait.h"
#include "platform/audio/StreamingAudioSource.h"
#include "platform/ui/Element.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "platform/video/FileVideoSource.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSource.h"

namespace qm {
namespace {

constexpr const char* FrameName = "Ending movie frame";
// Even a clip that is ready at once waits this long, so the black ending screen is seen first.
constexpr double MinimumWaitSeconds = 1.5;
// Counted from the call of Play in real time, not from the moment the player starts to prepare.
constexpr double PreparationTimeoutSeconds = 20.0;

struct CreditsTiming {
    // Negative means that no start of the credits is known, and EndCredits then refuses to cut the
    // film.
    float creditsStartSeconds = -1.0f;
    float filmSeconds = 0.0f;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("creditsStartSeconds", self.creditsStartSeconds);
        visit("filmSeconds", self.filmSeconds);
    }
};

std::vector<std::uint8_t> OpaqueBlack(int width, int height) {
    // Four bytes a pixel. The width is widened before multiplying, so a large size does not
    // overflow an int. A picture of 2 by 1 has 8 bytes, with the alpha at 3 and 7.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4U, 0);
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) {
        pixels[alpha] = 255;
    }
    return pixels;
}

}  // namespace

EndingVideoPlayer::EndingVideoPlayer()
    : EndingVideoPlayer([](const std::filesystem::path& clip) -> std::unique_ptr<VideoSource> {
          return std::make_unique<FileVideoSource>(clip);
      }) {}

EndingVideoPlayer::EndingVideoPlayer(SourceOpener openSource)
    : openSource_(std::move(openSource)) {}

EndingVideoPlayer::~EndingVideoPlayer() = default;

// The special clip is chosen only if it is there. The default is returned untested; Play reports
// it if it cannot be found.
std::string EndingVideoPlayer::ClipFor(const Resources& resources, bool wingsSpread) {
    return wingsSpread && resources.Exists(WingsClip, ResourceKind::Video) ? WingsClip
                                                                           : DefaultClip;
}

bool EndingVideoPlayer::EndCredits() {
    // Refused before the credits, while paused, after the end and during a fade already running,
    // so a second tap does not start the fade afresh. True means that this very call began it.
    if (!player_ || finished_ || EndingEarly() || creditsStart_ < 0.0 || !player_->IsPlaying() ||
        player_->Time() < creditsStart_) {
        return false;
    }
    fadeLeft_ = CreditsFadeSeconds;
    return true;
}

Sequence EndingVideoPlayer::Play(Handle<RawImage> surface, std::function<void()> onStarted) {
    // The awaiting sequence may belong to another behaviour and outlive this one.
    const Handle<EndingVideoPlayer> self(this);
    const double requestTime = GetEngine().RealtimeSinceStartup();
    const std::optional<std::filesystem::path> clip =
        GetEngine().GetResources().Resolve(clip_, ResourceKind::Video);
    if (!clip) {
        Log::Error("Missing ending movie: " + clip_);
        co_return;
    }
    surface_ = surface;
    ReadCreditsStart();
    CreatePlayer(*clip);
    // The test does work as well: PreparationOver shows the clip once it is ready and raises the
    // timeout. A null player means the behaviour is gone, and the wait has to end then.
    const wait::Until prepared{[self, surface, requestTime] {
        EndingVideoPlayer* player = self.Get();
        return player == nullptr || player->PreparationOver(surface, requestTime);
    }};
    co_await prepared;
    // The handle is tested first, because after a wait the object may no longer exist and
    // finished_ could not be read. A set flag here means that preparing failed.
    if (!self || finished_) {
        co_return;
    }
    StartPlayback(surface, onStarted);
    const wait::Until ended{[self] {
        const EndingVideoPlayer* player = self.Get();
        return player == nullptr || player->finished_;
    }};
    co_await ended;
}

// A designer's film without this file plays to its end like any other: no tap can cut it.
void EndingVideoPlayer::ReadCreditsStart() {
    const std::optional<std::filesystem::path> file =
        GetEngine().GetResources().Resolve(CreditsFacts, ResourceKind::Json);
    if (!file) {
        return;
    }
    std::string error;
    const std::optional<CreditsTiming> timing = RecordJson::ReadFile<CreditsTiming>(*file, error);
    // An unreadable file is only a warning: creditsStart_ keeps its earlier value and the film
    // still plays.
    if (!timing) {
        Log::Warning("Could not read when the ending's credits start, " + file->string() + ": " +
                     error);
        return;
    }
    creditsStart_ = timing->creditsStartSeconds;
}

void EndingVideoPlayer::CreatePlayer(const std::filesystem::path& clip) {
    player_ = std::make_unique<VideoPlayer>(openSource_(clip));
    // Attached before preparing, whether the clip has sound or not: the player hands out the
    // first sound in the same update that reveals the track count, and a source attached later
    // would miss it and run ahead of the picture for the whole film.
    audio_ =
        std::make_shared<StreamingAudioSource>(VideoPlayer::SoundRate, VideoPlayer::SoundChannels);
    audio_->SetVolume(1.0f);
    player_->SetAudioOutput(audio_);
    // Both callbacks are set before Prepare, so an error during preparation is heard. They hold a
    // bare `this`, which is why OnDestroyed clears them.
    player_->OnEnd([this] { OnFinished(); });
    player_->OnError([this](const std::string& message) { OnError(message); });
    player_->Prepare();
}

bool EndingVideoPlayer::PreparationOver(const Handle<RawImage>& surface, double requestTime) {
    if (finished_) {
        return true;
    }
    if (!player_->IsPrepared()) {
        // OnError sets finished_, so this call still returns false and the next one ends the wait.
        if (SecondsSince(requestTime) > PreparationTimeoutSeconds) {
            OnError("Preparation timed out");
        }
        return false;
    }
    // An empty frame_ marks the first call after preparation, which keeps texture and fitter from
    // being made again on later calls. A clip ready after 0.4 seconds is set up at once but starts
    // only at 1.5.
    if (!frame_) {
        ShowClipOn(surface);
    }
    return SecondsSince(requestTime) >= MinimumWaitSeconds;
}

// The clip's size and sound tracks are known only once it is prepared.
void EndingVideoPlayer::ShowClipOn(const Handle<RawImage>& surface) {
    const int width = player_->Width();
    const int height = player_->Height();
    // A zero-filled texture would be transparent, not the black the screen shows meanwhile.
    frame_ = std::make_shared<Texture>(width, height, OpaqueBlack(width, height), FrameName);
    player_->SetTargetTexture(frame_);
    // The sound output was attached on trust before the tracks were known; a silent clip has no
    // use for it, so it is let go here.
    if (player_->AudioTrackCount() == 0) {
        player_->SetAudioOutput(nullptr);
        audio_.reset();
    }
    if (!surface) {
        return;
    }
    surface->SetTexture(frame_);
    auto& fitter = surface->GetElement().AddBehaviour<RatioFitter>();
    fitter.SetMode(AspectMode::FitInParent);
    fitter.SetAspectRatio(static_cast<float>(width) / static_cast<float>(height));
}

void EndingVideoPlayer::StartPlayback(const Handle<RawImage>& surface,
                                      const std::function<void()>& onStarted) {
    // The image is switched on only now, and onStarted runs before the film does, so the caller
    // can prepare the screen before the first picture moves.
    if (surface) {
        surface->SetEnabled(true);
    }
    if (onStarted) {
        onStarted();
    }
    player_->Play();
}

double EndingVideoPlayer::SecondsSince(double time) const {
    return GetEngine().RealtimeSinceStartup() - time;
}

void EndingVideoPlayer::Update() {
    if (player_) {
        player_->Update(GetEngine().UnscaledDeltaTime());
    }
    // Runs after the player's update: if the film reached its end in that step, finished_ is set
    // and the fade is dropped. Unscaled time keeps both independent of the game's time scale.
    if (EndingEarly() && !finished_) {
        FadeOut(GetEngine().UnscaledDeltaTime());
    }
}

// Picture and sound go down together; at black the film stops and the ending goes on.
void EndingVideoPlayer::FadeOut(double delta) {
    // Clamped at zero so the level never turns negative. If the fade took 2 seconds, a first step
    // of 0.5 would leave a level of 0.75.
    fadeLeft_ = std::max(0.0, fadeLeft_ - delta);
    const float level = static_cast<float>(fadeLeft_ / CreditsFadeSeconds);
    if (audio_) {
        audio_->SetVolume(level);
    }
    if (surface_) {
        surface_->SetColor({level, level, level, 1.0f});
    }
    if (fadeLeft_ <= 0.0) {
        player_->Stop();
        OnFinished();
    }
}

void EndingVideoPlayer::OnApplicationPause(bool paused) {
    if (!player_ || finished_) {
        return;
    }
    if (paused) {
        // Remembers whether the film was running, so that coming back does not start one that is
        // still preparing or waiting.
        resumeAfterPause_ = player_->IsPlaying();
        if (resumeAfterPause_) {
            player_->Pause();
        }
    } else if (resumeAfterPause_) {
        resumeAfterPause_ = false;
        player_->Play();
    }
}

void EndingVideoPlayer::OnDestroyed() {
    if (player_) {
        // The callbacks go first, so that stopping cannot call into an object being destroyed. The
        // player then lets go of the texture before frame_ is released.
        player_->OnEnd({});
        player_->OnError({});
        player_->Stop();
        player_->SetTargetTexture(nullptr);
    }
    frame_.reset();
}

void EndingVideoPlayer::OnFinished() {
    finished_ = true;
}

void EndingVideoPlayer::OnError(const std::string& message) {
    Log::Error("Ending movie playback failed: " + message);
    finished_ = true;
}

}  // namespace qm
