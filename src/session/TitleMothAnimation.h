#pragma once

#include <functional>
#include <memory>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "session/TitleMothAnimationSettings.h"

namespace qm {

class CanvasGroup;
class RawImage;

// Plays the moth flip-book in front of the title once per game session, holding the menu
// until it ends. Its progress lives in the session, so a rebuilt title resumes where it was and
// a title shown after gameplay holds the last frame.
class TitleMothAnimation : public Behaviour {
public:
    // How far the session's flip-book got; the game session keeps one.
    struct Session {
        bool introComplete = false;
        bool introSoundStarted = false;
        int sessionFrame = 0;
        float frameTime = 0.0f;
    };

    // `session` outlives the animation.
    void Initialize(RawImage& image, CanvasGroup& controls,
                    std::shared_ptr<const TitleMothAnimationSettings> settings, Session& session,
                    bool skipIntro, std::function<void()> introStarted);

    bool Playing() const { return playing_; }
    int FrameIndex() const { return frameIndex_; }

    // The second stage calls this as it starts: later titles skip the intro.
    static void MarkGameplayEntered(Session& session) { session.introComplete = true; }

protected:
    double NextUpdateDue() const override { return playing_ ? DueNow : DueNever; }
    void Update() override;

private:
    int FrameCount() const;
    int LastFrame() const;
    void Show(int frame);
    void Advance();
    void SetMenuEnabled(bool enabled) const;

    Session* session_ = nullptr;
    Handle<RawImage> image_;
    Handle<CanvasGroup> controls_;
    std::shared_ptr<const TitleMothAnimationSettings> settings_;
    bool firstUpdate_ = true;
    std::function<void()> onIntroStarted_;
    bool playing_ = false;
    int frameIndex_ = 0;
};

}  // namespace qm
